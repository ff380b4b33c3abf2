/*
 * Keeps two lists, the hands that have joined and those now on their targets, and decides the
 * outcome once the second has caught up with the first. Update runs the clock and raises
 * currentSpeed, which the hands read for their steps; they report back through Seek and Unseek.
 * Seek is the one way into Decide, which compares elapsedTime with timeToSuccess and goes on to
 * Succeed or Fail. Both pass their delays to the level controller and invoke an event that makes
 * the hands let go.
 */
#include "game/levelitem/Level54HandController.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/controller/MainController.h"
#include "game/levelcontroller/Level54Controller.h"
#include "game/levelitem/Level54Boy.h"
#include "game/levelitem/Level54Camera.h"
#include "game/levelitem/Level54Hand.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level54HandController>("Level54HandController")
                      .Field("onSuccess", &Level54HandController::onSuccess)
                      .Field("onFailed", &Level54HandController::onFailed)
                      .Field("controller", &Level54HandController::controller)
                      .Field("cam", &Level54HandController::cam)
                      .Field("boy", &Level54HandController::boy)
                      .Field("elapsedTime", &Level54HandController::elapsedTime)
                      .Field("timeToSuccess", &Level54HandController::timeToSuccess)
                      .Field("startSpeed", &Level54HandController::startSpeed)
                      .Field("currentSpeed", &Level54HandController::currentSpeed)
                      .Field("mutiple", &Level54HandController::mutiple)
                      .Field("timeToSpeedUp", &Level54HandController::timeToSpeedUp)
                      .Field("timer", &Level54HandController::timer)
                      .Field("seekCount", &Level54HandController::seekCount)
                      .Field("isAllSeeked", &Level54HandController::isAllSeeked)
                      .Handler("Seek", &Level54HandController::Seek)
                      .Handler("Unseek", &Level54HandController::Unseek)
                      .Handler("SpeedUp", &Level54HandController::SpeedUp);

Level54Hand* HandOn(engine::GameObject* object, const char* what) {
    Level54Hand* hand = object ? object->GetComponent<Level54Hand>() : nullptr;
    if (!hand) engine::LogWarning(std::string("[Level54HandController] ") + what + " needs the hand's object; ignored");
    return hand;
}

}  // namespace

void Level54HandController::Start() {
    engine::Audio::Play("Noise");
    currentSpeed = startSpeed;
}

void Level54HandController::Update() {
    const float dt = engine::Time::deltaTime;
    timer += dt;
    elapsedTime += dt;
    if (timer >= timeToSpeedUp) {
        // Any overshoot is dropped, and a frame brings at most one timed speed-up: with
        // timeToSpeedUp 1, a timer of 1.02 goes back to 0, not 0.02.
        timer = 0;
        SpeedUp();
    }
}

// The factor compounds: from 0.1 with mutiple 1.5 the speeds are 0.15, then 0.225. The default of
// 1 leaves the speed unchanged.
void Level54HandController::SpeedUp() { currentSpeed *= mutiple; }

void Level54HandController::Join(Level54Hand& hand) {
    if (std::find(hands_.begin(), hands_.end(), &hand) == hands_.end()) hands_.emplace_back(&hand);
}

int Level54HandController::HandCount() const {
    // Handles that have gone empty are left out, so a lost hand does not raise the number needed.
    return int(std::count_if(hands_.begin(), hands_.end(), [](const auto& h) { return bool(h); }));
}

bool Level54HandController::IsCounted(const Level54Hand& hand) const {
    return std::find(arrived_.begin(), arrived_.end(), &hand) != arrived_.end();
}

void Level54HandController::Recount() {
    // Empty handles go first so that seekCount covers only live hands; it is taken from the list's
    // size, not stepped up and down.
    std::erase_if(arrived_, [](const auto& h) { return !h; });
    seekCount = int32_t(arrived_.size());
}

// The test for a positive HandCount matters when an event reports a hand before any has joined: 1
// arrival against 0 joined would otherwise decide at once.
void Level54HandController::Seek(engine::GameObject* object) {
    Level54Hand* hand = HandOn(object, "Seek");
    if (!hand || IsCounted(*hand)) return;
    arrived_.emplace_back(hand);
    Recount();
    // Only the first time every hand is in decides; later arrivals change nothing.
    if (!isAllSeeked && HandCount() > 0 && seekCount >= HandCount()) Decide();
}

void Level54HandController::Unseek(engine::GameObject* object) {
    Level54Hand* hand = HandOn(object, "Unseek");
    if (!hand || !IsCounted(*hand)) return;
    std::erase_if(arrived_, [hand](const auto& h) { return h.Get() == hand; });
    Recount();
}

void Level54HandController::Decide() {
    // Set before anything else, so that an arrival reported while the outcome plays cannot decide
    // again.
    isAllSeeked = true;
    if (Level54Boy* b = boy.Get()) b->TurnBlack();
    engine::Audio::Play("U2_Finish", 1, kFinishDelay, 0);
    engine::Audio::Stop("Noise", kNoiseFade);
    // Reaching the limit exactly is enough: with timeToSuccess 45, 45.0 succeeds and 44.9 fails.
    if (elapsedTime >= timeToSuccess) Succeed();
    else Fail();
}

void Level54HandController::Succeed() {
    if (Level54Camera* c = cam.Get()) c->Zoom();
    if (Level54Boy* b = boy.Get()) {
        b->After(kRedEyeAt, [b] { b->ShowRedEye(); });
    }
    if (Level54Controller* c = controller.Get()) {
        c->PlayBlackScreen(kSuccessBlackTime, kSuccessBlackAt);
        c->Pass(kMenuAt);
    }
    engine::Audio::Play("4-11BackgroundMusic");
    onSuccess.Invoke();
}

void Level54HandController::Fail() {
    if (Level54Controller* c = controller.Get()) {
        c->PlayBlackScreen(kFailBlackTime, kFailBlackAt);
        c->ReloadScene(kReloadAt);
    }
    onFailed.Invoke();
}

}  // namespace Amberlane::Level
