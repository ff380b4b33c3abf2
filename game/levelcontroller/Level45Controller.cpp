/*
 * Moves the level through three grounds and times the moths between the cuts. status says which
 * ground comes next: Ground1SonClick sets it to 1 and OnCut2Click to 2, each then plays the black
 * screen, and OnBlackScreenStep swaps the grounds and lifts the screen again. In between,
 * SetCotton counts the tufts; the seventh starts ShowGeese, whose end brings GooseDone, which
 * enables the collider for the second cut.
 */
#include "game/levelcontroller/Level45Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/controller/MainController.h"
#include "game/function/BlackScreen.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level45Controller> Registration() {
    engine::Register<Level45Controller> r("Level45Controller");
    LevelInfomationFields(r)
        .Field("goose", &Level45Controller::goose)
        .Field("minGooseTime", &Level45Controller::minGooseTime)
        .Field("maxGooseTime", &Level45Controller::maxGooseTime)
        .Field("ground1", &Level45Controller::ground1)
        .Field("ground2", &Level45Controller::ground2)
        .Field("ground3", &Level45Controller::ground3)
        .Field("doanim", &Level45Controller::doanim)
        .Field("cut2obj", &Level45Controller::cut2obj)
        .Field("cut1Ren", &Level45Controller::cut1Ren)
        .Field("cut3Sprite", &Level45Controller::cut3Sprite)
        .Field("holeMask", &Level45Controller::holeMask)
        .Field("cut2Collider", &Level45Controller::cut2Collider)
        .Field("status", &Level45Controller::status)
        .Field("cottonCount", &Level45Controller::cottonCount)
        .Handler("Ground1SonClick", &Level45Controller::Ground1SonClick)
        .Handler("OnBlackScreenStep", &Level45Controller::OnBlackScreenStep)
        .Handler("OnCut1Click", &Level45Controller::OnCut1Click)
        .Handler("OnCut2Click", &Level45Controller::OnCut2Click)
        .Handler("OnPlayBlackScreen", &Level45Controller::OnPlayBlackScreen)
        .Handler("SetGround", &Level45Controller::SetGround)
        .Handler("GooseDone", &Level45Controller::GooseDone);
    return r;
}
const auto kReg = Registration();

constexpr const char* kTransitions = "Transitions";
constexpr float kCoveredTime = 1;        // seconds
constexpr float kSwarmDelay = 1;
constexpr float kGooseDoneDelay = 5;
constexpr float kAfterSecondCut = 1;

void Swap(const engine::Handle<engine::GameObject>& from, const engine::Handle<engine::GameObject>& to) {
    if (engine::GameObject* f = from.Get()) f->SetActive(false);
    if (engine::GameObject* t = to.Get()) t->SetActive(true);
}


}  // namespace

void Level45Controller::Ground1SonClick() {
    // A second tap while the screen covers would start the transition over.
    if (status != 0) return;
    status = 1;
    OnPlayBlackScreen();
}

void Level45Controller::OnPlayBlackScreen() { engine::Tweens::PlayForward(kTransitions); }

void Level45Controller::OnBlackScreenStep() {
    if (engine::GameObject* mask = holeMask.Get()) mask->transform().SetPosition({0, 0, 0});
    // status was raised before the screen began to cover, so SetGround can pick the swap from it:
    // 1 goes from ground1 to ground2, 2 from ground2 to ground3.
    SetGround();
    StartSequence(Function::LiftBlackScreen(kCoveredTime, kTransitions));
}

void Level45Controller::SetGround() {
    switch (status) {
        case 1: Swap(ground1, ground2); break;
        case 2: Swap(ground2, ground3); break;
        default: break;
    }
}

void Level45Controller::SetCotton() {
    ++cottonCount;
    // Equality, not at least, starts the sequence on the seventh tuft and at no later count.
    if (cottonCount == kCottons) StartSequence(ShowGeese());
}

engine::Sequence Level45Controller::ShowGeese() {
    co_await engine::Wait(kSwarmDelay);
    engine::Audio::Play("U1_Moth");
    // The size is taken once because each pass erases an entry. Comparing n with the shrinking
    // list would stop about halfway: with six entries, after three.
    const size_t count = goose.size();
    for (size_t n = 0; n < count && !goose.empty(); ++n) {
        // The index has to stay below the current size: with three left, 0 to 2.
        const int at = engine::Random::Range(0, int(goose.size()));
        if (engine::GameObject* g = goose[size_t(at)].Get()) g->SetActive(true);
        // Taking the entry out keeps a moth from being picked twice; an entry whose object is gone
        // still uses up its pause.
        goose.erase(goose.begin() + at);
        co_await engine::Wait(engine::Random::Range(minGooseTime, maxGooseTime));
    }
    After(kGooseDoneDelay, [this] { GooseDone(); });  // dropped if the level is gone by then
}

void Level45Controller::GooseDone() {
    if (engine::BoxCollider2D* c = cut2Collider.Get()) c->SetEnabled(true);
}

void Level45Controller::OnCut1Click() {
    if (engine::GameObject* o = cut2obj.Get()) o->SetActive(true);
}

void Level45Controller::OnCut2Click() {
    if (status != 1) return;
    if (engine::SpriteRenderer* r = cut1Ren.Get()) r->SetSprite(cut3Sprite.path);
    if (engine::GameObject* o = cut2obj.Get()) o->SetActive(false);
    // Set before the one-second wait, so another tap in that time stops at the check above and the
    // screen plays once.
    status = 2;
    After(kAfterSecondCut, [this] { OnPlayBlackScreen(); });
}

}  // namespace Amberlane::Level
