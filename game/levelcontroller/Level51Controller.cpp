/*
 * Drives three grounds from scene callbacks, input and a delayed timer. While ground1 is active,
 * Update puts the detector under a new press; SetTarget collects flowers in clickflowerList, and
 * ColliderClick empties that list into the basket or lets the flowers go. A finished ground goes
 * through FinishGround, which blocks touches and after a delay calls SetStatus; that raises status
 * and starts the curtain. OnTransitionGround then swaps the grounds according to status, so status
 * has to be raised first, and OnTransitionDone lifts the block.
 */
#include "game/levelcontroller/Level51Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/controller/InputController.h"
#include "game/controller/MainController.h"
#include "game/levelitem/Level51Items.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level51Controller> Registration() {
    engine::Register<Level51Controller> r("Level51Controller");
    LevelInfomationFields(r)
        .Field("ground1", &Level51Controller::ground1)
        .Field("ground2", &Level51Controller::ground2)
        .Field("ground3", &Level51Controller::ground3)
        .Field("dontTouchWall", &Level51Controller::dontTouchWall)
        .Field("detectCollider", &Level51Controller::detectCollider)
        .Field("basketFlower", &Level51Controller::basketFlower)
        .Field("transitionDoanim", &Level51Controller::transitionDoanim)
        .Field("status", &Level51Controller::status)
        .Field("basketFlowerIndex", &Level51Controller::basketFlowerIndex)
        .Field("isPass", &Level51Controller::isPass)
        .Field("cam", &Level51Controller::cam)
        .Handler("ColliderClick", &Level51Controller::ColliderClick)
        .Handler("PlayTransitionAnimation", &Level51Controller::PlayTransitionAnimation)
        .Handler("OnTransitionGround", &Level51Controller::OnTransitionGround)
        .Handler("OnTransitionDone", &Level51Controller::OnTransitionDone)
        .Handler("OnGround2Done", &Level51Controller::OnGround2Done)
        .Handler("SetStatus", &Level51Controller::SetStatus);
    return r;
}
// Initialising this constant runs Registration() once during static initialisation, so nothing has
// to call it explicitly.
const auto kReg = Registration();

constexpr const char* kBasket = "Basket";
constexpr const char* kPickSound = "U1_Grass_Put_Pick";
constexpr float kPickVolume = 0.3f;
constexpr float kNextGroundDelay = 1.25f;  // seconds from a finished ground to the curtain
constexpr float kPassDelay = 5.5f;
constexpr float kPointerDepth = 10;  // world units in front of the camera: the ground plane

}  // namespace

void Level51Controller::Start() {
    LevelInfomation::Start();
    if (!cam) cam = engine::Camera::main();
}

// The depth of 10 goes in as z for the conversion, and the result is flattened to z 0. The camera
// is looked up again when the handle is empty; without one, the raw screen coordinates come back
// instead of world units.
engine::Vec3 Level51Controller::PointerWorld() {
    const engine::Vec3 screen = Controller::InputController::instance().InputPosition();
    if (!cam) cam = engine::Camera::main();
    engine::Camera* camera = cam.Get();
    if (!camera) return {screen.x, screen.y, 0};
    const engine::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, kPointerDepth});
    return {p.x, p.y, 0};
}

void Level51Controller::Update() {
    // Only the meadow's flowers look for it; elsewhere a left-over detector would take presses.
    const engine::GameObject* meadow = ground1.Get();
    if (!meadow || !meadow->activeInHierarchy()) return;
    if (!Controller::InputController::instance().LeftDownForAnyDirection()) return;
    engine::GameObject* detector = detectCollider.Get();
    if (!detector) return;
    detector->SetActive(true);
    detector->transform().SetPosition(PointerWorld());
}

void Level51Controller::SetTarget(Level51Flower* target) {
    // A flower already marked as clicked is refused, so one flower cannot enter the list twice and
    // fill two basket places.
    if (!target || target->isClick()) return;
    clickflowerList.emplace_back(target);
    engine::Audio::Play(kPickSound, kPickVolume);
    target->offset = PointerWorld();
    target->SetClick(true);
}

// Ends the carry: the detector goes off, then the name decides. Any name other than "Basket"
// counts as letting go.
void Level51Controller::ColliderClick(const std::string& clickName) {
    SetActive(detectCollider, false);
    if (clickName == kBasket) SetBasketFlower();
    else ResetFlower();
}

void Level51Controller::SetBasketFlower() {
    // Needed after the last flower too: the index then still equals the basket's size, and an
    // empty-handed press would finish the ground a second time.
    if (clickflowerList.empty()) return;
    for (const auto& flower : clickflowerList) {
        Level51Flower* f = flower.Get();
        if (!f) continue;
        engine::Destroy(&f->gameObject());
        // Entries are shown in order: with 5 entries, index 3 and two flowers carried, entries 3
        // and 4 appear, the index becomes 5 and the ground finishes. A handle whose flower is gone
        // is skipped and does not move the index.
        if (size_t(basketFlowerIndex) < basketFlower.size()) SetActive(basketFlower[size_t(basketFlowerIndex)], true);
        ++basketFlowerIndex;
    }
    clickflowerList.clear();
    engine::Audio::Play(kPickSound, kPickVolume);
    if (basketFlowerIndex == int32_t(basketFlower.size())) FinishGround();
}

void Level51Controller::ResetFlower() {
    for (const auto& flower : clickflowerList)
        if (Level51Flower* f = flower.Get()) f->SetClick(false);
    clickflowerList.clear();
}

void Level51Controller::FinishGround() {
    SetActive(dontTouchWall, true);
    // Owned by this controller: a player who leaves the level meanwhile takes the call along.
    Controller::MainController::Get().Timer([this] { SetStatus(); }, kNextGroundDelay, this);
}

void Level51Controller::SetStatus() {
    SetActive(dontTouchWall, true);
    // Raised before the curtain starts, so its callback sees the ground to open: from the default
    // 1, the first call gives 2, which opens ground2.
    ++status;
    PlayTransitionAnimation();
}

void Level51Controller::PlayTransitionAnimation() {
    if (engine::TweenAnimation* t = transitionDoanim.Get()) t->DORestart();
}

void Level51Controller::OnTransitionGround() {
    switch (status) {
        case 1: SetActive(ground1, true); break;
        case 2:
            SetActive(ground1, false);
            SetActive(detectCollider, false);
            SetActive(ground2, true);
            break;
        case 3:
            SetActive(ground2, false);
            SetActive(ground3, true);
            if (!isPass) {
                // Set before the pass, so a transition replayed at status 3 does not pass the
                // level again.
                isPass = true;
                OnLevelPass(kPassDelay);
            }
            break;
        default: break;
    }
}

void Level51Controller::OnTransitionDone() { SetActive(dontTouchWall, false); }

void Level51Controller::OnGround2Done() {
    // The bowl's and the stick's closing tweens both end here.
    if (ground2Done_) return;
    // Two calls would raise status from 2 to 4. With both timers firing before the curtain's
    // callback, the switch would fall to default and ground3 would stay closed.
    ground2Done_ = true;
    FinishGround();
}

}  // namespace Amberlane::Level
