/*
 * Moves the level from stage to stage behind a black screen. A change begins with a full set of
 * outlines in Check or with the timed fish script, and both go through PlayBlackScreen. The stage
 * is swapped in BlackScreenComplete, once the forward play has ended, and the same call plays the
 * screen back. isBlacking_ is up between those two points, and status holds the number of the
 * stage on show.
 */
#include "game/levelcontroller/Level30Controller.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;

engine::Register<Level30Controller> Registration() {
    engine::Register<Level30Controller> r("Level30Controller");
    LevelInfomationFields(r)
        .Field("status1Item", &Level30Controller::status1Item)
        .Field("status2Item", &Level30Controller::status2Item)
        .Field("status1Open", &Level30Controller::status1Open)
        .Field("status2Open", &Level30Controller::status2Open)
        .Field("status3Open", &Level30Controller::status3Open)
        .Field("status4Open", &Level30Controller::status4Open)
        .Field("bigItems", &Level30Controller::bigItems)
        .Field("blackScreenDoanim", &Level30Controller::blackScreenDoanim)
        .Field("limitDistance", &Level30Controller::limitDistance)
        .Field("boyAnim", &Level30Controller::boyAnim)
        .Field("status3Anim", &Level30Controller::status3Anim)
        .Field("status", &Level30Controller::status)
        .Field("stepCount", &Level30Controller::stepCount)
        .Field("isStep", &Level30Controller::isStep)
        .Handler("BlackScreenComplete", &Level30Controller::BlackScreenComplete)
        .Handler("OnFishComplete", &Level30Controller::OnFishComplete);
    return r;
}
const auto kReg = Registration();

constexpr float kBigScale = 1.5f;
constexpr float kPassDelay = 4.0f;
constexpr float kRunDelay = 3.5f;    // after the fish has come alive
constexpr float kBlackDelay = 9.0f;  // likewise
const int kOnPlay = engine::Animator::StringToHash("OnPlay");
const int kOnRun = engine::Animator::StringToHash("OnRun");

}  // namespace

// Null outside stages 1 and 2, so a check made in a later stage ends in Check and starts no
// change.
const std::vector<engine::Handle<engine::SpriteRenderer>>* Level30Controller::Outlines() const {
    if (status == 1) return &status1Item;
    if (status == 2) return &status2Item;
    return nullptr;
}

// Gives up at the first outline that is missing or still disabled. An empty list has to be turned
// away first, or the loop would find nothing unfilled and count the board as finished.
void Level30Controller::Check() {
    const auto* outlines = Outlines();
    if (!outlines || outlines->empty()) return;
    for (const auto& outline : *outlines) {
        const engine::SpriteRenderer* r = outline.Get();
        if (!r || !r->enabled()) return;
    }
    PlayBlackScreen();
}

void Level30Controller::PlayBlackScreen() {
    // One stage, one change: a second finished check while the screen darkens is ignored.
    if (isBlacking_) return;
    isBlacking_ = true;
    if (engine::TweenAnimation* black = blackScreenDoanim.Get()) black->DOPlayForward();
}

// The match is by address, so stage must be one of the four members itself. A copy of a handle
// would match none of them and hide all four stages.
void Level30Controller::ShowOnly(const engine::Handle<GameObject>& stage) {
    for (const auto* s : {&status1Open, &status2Open, &status3Open, &status4Open})
        if (GameObject* o = s->Get()) o->SetActive(s == &stage);
}

void Level30Controller::BlackScreenComplete() {
    // A call with no darkening under way, such as one from the end of the backward play, must not
    // advance status.
    if (!isBlacking_) return;
    isBlacking_ = false;
    // The switch runs on the old stage while status already holds the new one: finishing stage 1
    // gives s = 1 and status = 2, and opens status2Open.
    const int32_t s = status++;
    switch (s) {
        case 0: ShowOnly(status1Open); break;
        case 1: ShowOnly(status2Open); break;
        case 2: ShowOnly(status3Open); break;
        case 3:
            ShowOnly(status4Open);
            for (const auto& item : bigItems)
                if (GameObject* o = item.Get()) o->transform().SetLocalScale({kBigScale, kBigScale, 1});
            if (engine::Animator* boy = boyAnim.Get()) boy->SetTrigger(kOnPlay);
            if (!isPass_) {
                isPass_ = true;
                OnLevelPass(kPassDelay);
            }
            break;
        default: break;
    }
    if (engine::TweenAnimation* black = blackScreenDoanim.Get()) black->DOPlayBackwards();
}

void Level30Controller::OnFishComplete() {
    if (isFishRunning_) return;
    isFishRunning_ = true;
    StartSequence(FishRunsOff());
}

engine::Sequence Level30Controller::FishRunsOff() {
    co_await engine::Wait(kRunDelay);
    if (engine::Animator* fish = status3Anim.Get()) fish->SetTrigger(kOnRun);
    // Both delays count from the start of the script: 3.5 s have gone by here, so 5.5 s remain of
    // the 9.
    co_await engine::Wait(kBlackDelay - kRunDelay);
    PlayBlackScreen();
}

}  // namespace Amberlane::Level
