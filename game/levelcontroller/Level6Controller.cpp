/*
 * Feeds each tap to two separate checks. The window in clickList decides whether the level is
 * solved, while the run in correctList and correctCount only drives the lights. Pass then latches,
 * raises the wall, requests the level pass and starts the closing sequence, which must fit into
 * the pass delay.
 */
#include "game/levelcontroller/Level6Controller.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level6Controller> Registration() {
    engine::Register<Level6Controller> r("Level6Controller");
    LevelInfomationFields(r)
        .Field("topToDownClickSequence", &Level6Controller::topToDownClickSequence)
        .Field("maxClickCount", &Level6Controller::maxClickCount)
        .Field("lv6Goose", &Level6Controller::lv6Goose)
        .Field("passWall", &Level6Controller::passWall)
        .Field("gooseAnim", &Level6Controller::gooseAnim)
        .Field("tummyAnim", &Level6Controller::tummyAnim)
        .Field("doAnim", &Level6Controller::doAnim)
        .Field("lightAnim", &Level6Controller::lightAnim)
        .Field("clickList", &Level6Controller::clickList)
        .Field("correctList", &Level6Controller::correctList)
        .Field("correctCount", &Level6Controller::correctCount)
        .Handler("OnLeftClick", &Level6Controller::OnLeftClick)
        .Handler("OnRightClick", &Level6Controller::OnRightClick);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 4;      // the goose fades and the door closes first
constexpr float kFadeStart = 0.5f;   // seconds
constexpr float kGooseFade = 1.3f;   // seconds, after a further kFadeStart

}  // namespace

// The head turns on every tap, right or wrong, since the trigger does not depend on OnClick's
// result.
void Level6Controller::OnLeftClick() {
    OnClick(kLeft);
    if (engine::Animator* anim = gooseAnim.Get()) anim->SetTrigger("IsLeft");
}

void Level6Controller::OnRightClick() {
    OnClick(kRight);
    if (engine::Animator* anim = gooseAnim.Get()) anim->SetTrigger("IsRight");
}

void Level6Controller::OnClick(int32_t value) {
    // A sliding window of the last maxClickCount taps.
    clickList.push_back(value);
    if (int32_t(clickList.size()) > maxClickCount) clickList.erase(clickList.begin());

    correctList.push_back(value);
    // Counts the positions where window and answer agree. For the answer 0 0 1, taps 0 0 0 1 leave
    // 0 0 1 in the window and solve the level, although the third tap broke the run and the lights
    // are out.
    int32_t matching = 0;
    for (size_t i = 0; i < clickList.size() && i < topToDownClickSequence.size(); ++i)
        matching += clickList[i] == topToDownClickSequence[i] ? 1 : 0;

    // correctCount is both the length of the run and the index of the step expected next. Once the
    // run is complete no step is left, so a further tap counts as wrong.
    const bool nextIsRight = correctCount < int32_t(topToDownClickSequence.size()) &&
                             correctList.back() == topToDownClickSequence[size_t(correctCount)];
    if (nextIsRight) {
        if (correctCount < int32_t(lightAnim.size()))
            if (engine::Animator* light = lightAnim[size_t(correctCount)].Get()) light->SetBool("IsCorrect", true);
        ++correctCount;
    } else {
        // The wrong tap does not start a run of its own.
        for (const auto& l : lightAnim)
            if (engine::Animator* light = l.Get()) light->SetBool("IsCorrect", false);
        correctCount = 0;
        correctList.clear();
    }

    // maxClickCount has to equal the answer's length: a larger value can never be matched, and
    // with 3 for a four-step answer the first three steps would already pass.
    if (matching == maxClickCount) Pass();
}

void Level6Controller::Pass() {
    // The wall takes the next taps, but one already on its way must not pass again.
    if (isPass_) return;
    isPass_ = true;
    if (engine::GameObject* wall = passWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
    StartSequence(PassSequence());
}

engine::Sequence Level6Controller::PassSequence() {
    co_await engine::Wait(kFadeStart);
    engine::Tweens::Play("GoosManFadeOut");
    engine::Tweens::Play("Man");
    if (Level6Goose* goose = lv6Goose.Get()) {
        engine::Handle<Level6Goose> g(goose);
        // The callbacks hold a handle, not the pointer, so a goose destroyed during the fade is
        // simply no longer written to.
        engine::Tween::To(
            goose, [g] { return g ? g->color : engine::Color::White(); },
            [g](engine::Color c) {
                if (g) g->color = c;
            },
            engine::Color(1, 1, 1, 0), kGooseFade)
            .SetDelay(kFadeStart)
            .SetEase(engine::Ease::InOutQuad);
    }
    for (const auto& l : lightAnim)
        if (engine::Animator* light = l.Get()) light->SetEnabled(false);
    if (engine::Animator* tummy = tummyAnim.Get()) {
        // Switched on before the trigger is set, so that the animator is running when "Close"
        // arrives.
        tummy->SetEnabled(true);
        tummy->SetTrigger("Close");
    }
}

}  // namespace Amberlane::Level
