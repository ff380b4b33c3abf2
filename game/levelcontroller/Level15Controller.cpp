/*
 * Switches between the stages and runs the slider and dial puzzle of ground1. MoveGround picks a
 * stage and starts the black screen, and OnChangeGround then shows it. Start scrambles the puzzle
 * with isRandom set, which keeps CheckGround1PassStatus from counting until the dials have
 * settled. Once both sliders and both dials are inside their windows, Link moves them to their
 * exact places and Scare plays the ending and shows the last stage. UpdateCameraCollider
 * separately opens the way on when every camera part is active.
 */
#include "game/levelcontroller/Level15Controller.h"

#include <cmath>
#include <tuple>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/function/Level_Circle_Drag.h"
#include "game/utility/EulerAngle.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

const bool kMoveStatusNames = engine::RegisterEnum<Lv15MoveStatus>(
    {{"left", 0}, {"right", 1}, {"up", 2}, {"down", 3}, {"topLeft", 4}, {"bottomRight", 5}});

engine::Register<Level15Controller> Registration() {
    engine::Register<Level15Controller> r("Level15Controller");
    LevelInfomationFields(r)
        .Field("currentGroundStatus", &Level15Controller::currentGroundStatus)
        .Field("ground", &Level15Controller::ground)
        .Field("ground1", &Level15Controller::ground1)
        .Field("ground2", &Level15Controller::ground2)
        .Field("backButton", &Level15Controller::backButton)
        .Field("blackScreenAnim", &Level15Controller::blackScreenAnim)
        .Field("cameraStatus", &Level15Controller::cameraStatus)
        .Field("cameraColliderStatusPos", &Level15Controller::cameraColliderStatusPos)
        .Field("cameraCollider", &Level15Controller::cameraCollider)
        .Field("cameraCollider2", &Level15Controller::cameraCollider2)
        .Field("camearaObj", &Level15Controller::camearaObj)
        .Field("NextCollider", &Level15Controller::NextCollider)
        .Field("littleCircleCollider", &Level15Controller::littleCircleCollider)
        .Field("bigCircleCollider", &Level15Controller::bigCircleCollider)
        .Field("littleCircle", &Level15Controller::littleCircle)
        .Field("bigCircle", &Level15Controller::bigCircle)
        .Field("leftSlider", &Level15Controller::leftSlider)
        .Field("rightSlider", &Level15Controller::rightSlider)
        .Field("scareFish", &Level15Controller::scareFish)
        .Field("blackGround", &Level15Controller::blackGround)
        .Field("isRandom", &Level15Controller::isRandom)
        .Field("onceClick", &Level15Controller::onceClick)
        .Field("isGround1Pass", &Level15Controller::isGround1Pass)
        .Handler("OnNextGround", &Level15Controller::OnNextGround)
        .Handler("OnBackGround", &Level15Controller::OnBackGround)
        .Handler("OnChangeGround", &Level15Controller::OnChangeGround)
        .Handler("CheckGround1PassStatus", &Level15Controller::CheckGround1PassStatus);
    return r;
}
const auto kReg = Registration();

// The scramble at the start.
constexpr float kLittleScramble = 150, kBigScramble = 90;  // degrees
constexpr float kDialScrambleTime = 1.0f;
constexpr float kLeftScramble = -4.15f, kRightScramble = 4.15f;  // local y
constexpr float kSliderScrambleTime = 0.25f;
// The windows, in world y and quaternion z.
constexpr float kLeftLow = 2.25f, kLeftHigh = 2.55f;
// Both slider windows are 0.3 high and tested in world y, so moving a parent of the sliders shifts
// them against these numbers.
constexpr float kRightLow = -0.84f, kRightHigh = -0.54f;
// For a turn about z alone, quaternion z is the sine of half the angle, so 0.045 is a turn of
// about 5.2 degrees.
constexpr float kDialWindow = 0.045f;
// The link: where everything settles.
constexpr float kLeftFocus = 2.39f, kRightFocus = -0.67f;
// Both lie well inside the dial window: 0.379 degrees gives a z of about 0.0033.
constexpr float kLittleFocus = -0.342f, kBigFocus = 0.379f;  // degrees
constexpr float kLinkTime = 1.5f;
constexpr float kScareTime = 1.1f;
constexpr float kBlackTime = 2.0f;
constexpr float kPassDelay = 5.0f;

// Gives null both for a missing object and for a missing component, so callers need one test.
template <class T> T* ComponentOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

void EnableCollider(const engine::Handle<engine::GameObject>& object, bool on) {
    if (auto* c = ComponentOf<engine::Collider2D>(object)) c->SetEnabled(on);
}

}  // namespace

float Level15Controller::DialQuaternionZ(const engine::GameObject& dial) {
    return Utility::DialTurn(dial.transform().rotation());
}

void Level15Controller::Start() {
    LevelInfomation::Start();
    StartSequence(Scramble());
}

engine::Sequence Level15Controller::Scramble() {
    // Set before any dial event goes out, since those events may lead to the pass check.
    isRandom = true;
    // The dials turn with their grab areas, so the pieces they drive scatter and the player
    // sees the turn to undo; every step is handed to the pieces.
    for (auto [area, image, angle] : {std::tuple{littleCircleCollider, littleCircle, kLittleScramble},
                                      std::tuple{bigCircleCollider, bigCircle, kBigScramble}}) {
        if (engine::GameObject* a = area.Get()) engine::Tween::LocalRotate(a->transform(), angle, kDialScrambleTime);
        // The tween runs on after this loop, so its callback reaches the controller through a
        // handle and tests it first.
        engine::Handle<Level15Controller> self(this);
        if (engine::GameObject* i = image.Get())
            engine::Tween::LocalRotate(i->transform(), angle, kDialScrambleTime).OnUpdate([self] {
                if (self) self->InvokeDials();
            });
    }
    InvokeDials();
    if (engine::GameObject* left = leftSlider.Get())
        engine::Tween::LocalMoveY(left->transform(), kLeftScramble, kSliderScrambleTime);
    if (engine::GameObject* right = rightSlider.Get())
        engine::Tween::LocalMoveY(right->transform(), kRightScramble, kSliderScrambleTime);
    co_await engine::Wait(kSliderScrambleTime);
    co_await engine::NextFrame();  // the sliders report their last step
    // The stage goes at about 0.25 s, when the sliders are done; the dials have another 0.75 s to
    // turn.
    SetActive(ground1, false);
    // The dials are still on their way: no sound and no pass until they are done.
    co_await engine::Wait(kDialScrambleTime - kSliderScrambleTime);
    co_await engine::NextFrame();
    isRandom = false;
}

// The tweens turn the transforms directly instead of through a drag, so the change events are
// raised by hand.
void Level15Controller::InvokeDials() {
    for (const auto* area : {&littleCircleCollider, &bigCircleCollider})
        if (auto* dial = ComponentOf<Function::Level_Circle_Drag>(*area)) dial->onValueChange.Invoke();
}

void Level15Controller::OnNextGround() { MoveGround(+1); }
void Level15Controller::OnBackGround() { MoveGround(-1); }

void Level15Controller::MoveGround(int32_t step) {
    // onceClick holds from an accepted tap until OnChangeGround; without it a second tap behind
    // the black screen would skip a stage.
    if (onceClick) return;
    // There is no stage before the first or after the last.
    const int32_t next = currentGroundStatus + step;
    // Tested before onceClick is set, so a refused step, such as back from stage 0 to -1, doesn't
    // lock the buttons.
    if (next < 0 || next > kLastGround) return;
    onceClick = true;
    // The index changes at once, but the objects switch only when OnChangeGround calls ShowGround.
    currentGroundStatus = next;
    if (engine::TweenAnimation* black = blackScreenAnim.Get()) black->DORestart();
}

void Level15Controller::OnChangeGround() {
    onceClick = false;
    ShowGround();
}

// Also called by Scare, without the black screen tween, so it relies on nothing but the index.
void Level15Controller::ShowGround() {
    if (currentGroundStatus < 0 || currentGroundStatus > kLastGround) return;
    SetActive(backButton, currentGroundStatus != 2);
    SetActive(ground, currentGroundStatus == 0);
    SetActive(ground1, currentGroundStatus == 1);
    SetActive(ground2, currentGroundStatus == 2);
}

void Level15Controller::UpdateCameraCollider() {
    // A status past the end of the list leaves the collider where it is.
    if (engine::GameObject* c = cameraCollider.Get(); c && size_t(cameraStatus) < cameraColliderStatusPos.size())
        c->transform().SetLocalPosition(cameraColliderStatusPos[size_t(cameraStatus)]);
    if (cameraStatus == kLastCameraStatus) SetActive(cameraCollider2, true);
    engine::Audio::Play("U1_Connect");
    // One missing or inactive part ends the call here. Only with all of them active does the next
    // collider open and the camera's two close; an empty list counts as complete.
    for (const auto& part : camearaObj)
        if (!part || !part->activeSelf()) return;
    SetActive(NextCollider, true);
    SetActive(cameraCollider, false);
    SetActive(cameraCollider2, false);
}

void Level15Controller::CheckGround1PassStatus() {
    if (!isGround1Pass && !isRandom) engine::Audio::Play("U1_Camera");
    // The scramble never counts: only the player's own move can bring the picture in.
    if (isGround1Pass || isRandom) return;
    engine::GameObject* left = leftSlider.Get();
    engine::GameObject* right = rightSlider.Get();
    engine::GameObject* little = littleCircle.Get();
    engine::GameObject* big = bigCircle.Get();
    if (!left || !right || !little || !big) return;
    const float leftY = left->transform().position().y;
    const float rightY = right->transform().position().y;
    // The bounds are strict. Sliders at 2.40 and -0.70 with both dials at 0.02 pass; a left slider
    // at exactly 2.25 doesn't.
    if (leftY > kLeftLow && leftY < kLeftHigh && rightY > kRightLow && rightY < kRightHigh &&
        DialQuaternionZ(*little) < kDialWindow && DialQuaternionZ(*big) < kDialWindow) {
        // Set before Link, whose tween raises the dial events again; a check they cause must not
        // link twice.
        isGround1Pass = true;
        Link();
    }
}

// Uses the sliders and dials without testing them, so call it only after the null check in
// CheckGround1PassStatus.
void Level15Controller::Link() {
    engine::Tween::LocalMoveY(leftSlider->transform(), kLeftFocus, kLinkTime);
    engine::Tween::LocalMoveY(rightSlider->transform(), kRightFocus, kLinkTime);
    engine::Handle<Level15Controller> self(this);
    // The ending hangs on this tween alone; the four pieces share one duration and so arrive
    // together.
    engine::Tween::LocalRotate(littleCircle->transform(), kLittleFocus, kLinkTime).OnComplete([self] {
        if (self) self->StartSequence(self->Scare());
    });
    // One hook is enough, because InvokeDials reports both dials on every step.
    engine::Tween::LocalRotate(bigCircle->transform(), kBigFocus, kLinkTime).OnUpdate([self] {
        if (self) self->InvokeDials();
    });
    // Switched off so that the player can't drag against the tweens. The sliders carry their own
    // colliders, while the dials are grabbed through separate areas.
    EnableCollider(leftSlider, false);
    EnableCollider(rightSlider, false);
    EnableCollider(littleCircleCollider, false);
    EnableCollider(bigCircleCollider, false);
}

// The fish starts at 0 s, the black cover comes at 1.1 s and the last stage replaces it at 3.1 s.
engine::Sequence Level15Controller::Scare() {
    if (engine::TweenAnimation* fish = scareFish.Get()) fish->DOPlayById("Scare");
    co_await engine::Wait(kScareTime);
    SetActive(blackGround, true);
    // Asked for before the wait, so its delay of 5 runs alongside the 2 s of black and outlasts
    // them.
    OnLevelPass(kPassDelay);
    co_await engine::Wait(kBlackTime);
    // Set directly, bypassing MoveGround and its lock. The stage is switched before the black
    // cover is lifted, so the change isn't seen.
    currentGroundStatus = kLastGround;
    ShowGround();
    SetActive(blackGround, false);
}

}  // namespace Amberlane::Level
