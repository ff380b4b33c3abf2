/*
 * Runs the row of catches, one fish at a time. status is both the number of catches and the index
 * of the current fish, ball and collider; AddStatus moves it on and either starts the next ball or
 * passes the level, while OnRestart takes it back to the first. Once passed_ is set, AddStatus,
 * OnRestart and OnPass return at once.
 */
#include "game/levelcontroller/Level41Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelitem/Level41Items.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level41Controller> Registration() {
    engine::Register<Level41Controller> r("Level41Controller");
    LevelInfomationFields(r)
        .Field("lv41Fish", &Level41Controller::lv41Fish)
        .Field("lv41Ball", &Level41Controller::lv41Ball)
        .Field("fishCollider", &Level41Controller::fishCollider)
        .Field("status", &Level41Controller::status)
        .Handler("AddStatus", &Level41Controller::AddStatus)
        .Handler("OnPass", &Level41Controller::OnPass)
        .Handler("OnSetBall", &Level41Controller::OnSetBall)
        .Handler("OnRestart", &Level41Controller::OnRestart);
    return r;
}
const auto kReg = Registration();

constexpr int kCatches = 6;
constexpr float kPassDelay = 4;         // seconds
constexpr float kFishHeadDelay = 1.5f;  // seconds

}  // namespace

void Level41Controller::Start() {
    LevelInfomation::Start();
    OnSetBall();
}

// An index outside the list gives null, so callers need only one test.
Level41Ball* Level41Controller::Ball(int i) const {
    return i >= 0 && size_t(i) < lv41Ball.size() ? lv41Ball[size_t(i)].Get() : nullptr;
}

void Level41Controller::SetFishCollider(int i, bool on) {
    if (i < 0 || size_t(i) >= fishCollider.size()) return;
    if (engine::Collider2D* c = fishCollider[size_t(i)].Get()) c->SetEnabled(on);
}

void Level41Controller::OnSetBall() {
    if (Level41Ball* ball = Ball(status)) ball->OnStart();
    SetFishCollider(status, true);
}

void Level41Controller::AddStatus() {
    if (passed_) return;
    engine::Audio::Play("U1_PaDa");
    ++status;
    // With kCatches at 6, the last catch takes status from 5 to 6 and passes; 1 to 5 start the
    // ball of that entry.
    if (status >= kCatches) OnPass();
    else OnSetBall();
}

void Level41Controller::OnRestart() {
    if (passed_) return;
    status = 0;
    for (int i = 0; i < int(lv41Fish.size()); ++i) {
        if (Level41Fish* fish = lv41Fish[size_t(i)].Get()) fish->Reset();
        if (Level41Ball* ball = Ball(i)) ball->OnPause();
        // AddStatus doesn't turn earlier colliders off, so each goes off here before OnSetBall
        // turns on the first.
        SetFishCollider(i, false);
    }
    OnSetBall();
}

void Level41Controller::OnPass() {
    if (passed_) return;
    passed_ = true;
    OnLevelPass(kPassDelay);
    for (const auto& f : lv41Fish)
        if (Level41Fish* fish = f.Get()) fish->OnPlayEndAnimtion();
    engine::Audio::Play("U1_FishHead", 1, kFishHeadDelay);
}

}  // namespace Amberlane::Level
