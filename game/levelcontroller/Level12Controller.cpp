/*
 * Runs the target picking with a shrinking pool: temp holds the animals still to come and
 * clickNumber the one last drawn from it, so no animal is drawn twice in a run. Awake fills the
 * pool, draws and turns the eyes. A right tap draws again or, once the pool is empty, passes the
 * level; a wrong one refills the pool before drawing.
 */
#include "game/levelcontroller/Level12Controller.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level12Controller> Registration() {
    engine::Register<Level12Controller> r("Level12Controller");
    LevelInfomationFields(r)
        .Field("passWall", &Level12Controller::passWall)
        .Field("eyeRotateArray", &Level12Controller::eyeRotateArray)
        .Field("anim", &Level12Controller::anim)
        .Field("animalCollider", &Level12Controller::animalCollider)
        .Field("eyeLeft", &Level12Controller::eyeLeft)
        .Field("eyeRight", &Level12Controller::eyeRight)
        .Field("temp", &Level12Controller::temp)
        .Field("clickNumber", &Level12Controller::clickNumber)
        .Handler("OnAnimalClick", &Level12Controller::OnAnimalClick);
    return r;
}
const auto kReg = Registration();

constexpr const char* kHideTweens = "1";  // every animal's hide motion

}  // namespace

void Level12Controller::Awake() {
    FillTemp();
    DrawClickNumber();
    TurnEyes();
}

void Level12Controller::FillTemp() {
    temp.clear();
    for (int32_t i = 0; i < kAnimals; ++i) temp.push_back(i);
}

// The pool must not be empty here: OnAnimalClick tests it on a right tap, and the other callers
// fill it first.
void Level12Controller::DrawClickNumber() {
    const int index = engine::Random::Range(0, int(temp.size()));
    clickNumber = temp[size_t(index)];
    temp.erase(temp.begin() + index);
}

void Level12Controller::TurnEyes() {
    // With too few angles in the scene the eyes stay as they were, but the target still counts and
    // can be tapped.
    if (clickNumber < 0 || size_t(clickNumber) >= eyeRotateArray.size()) {
        engine::LogError("[Level12Controller] No eye angle for animal " + std::to_string(clickNumber));
        return;
    }
    const float angle = eyeRotateArray[size_t(clickNumber)].z;
    for (engine::GameObject* eye : {eyeLeft.Get(), eyeRight.Get()})
        if (eye) engine::Tween::Rotate(eye->transform(), angle, kEyeTurnTime, engine::RotateMode::Shortest);
}

void Level12Controller::OnAnimalClick(int32_t no) {
    if (no < 0 || no >= kAnimals) return;
    if (no == clickNumber) {
        // Awake's draw leaves four in the pool and right taps one to four take those, so the fifth
        // finds it empty and passes.
        if (!temp.empty()) {
            DrawClickNumber();
            TurnEyes();
        } else {
            OnLevelPass(kPassDelay);
            if (engine::GameObject* wall = passWall.Get()) wall->SetActive(true);
        }
        // Index by no from here on: DrawClickNumber has already moved clickNumber to the next
        // target.
        if (size_t(no) < anim.size())
            if (engine::TweenAnimation* hide = anim[size_t(no)].Get()) hide->DOPlayForward();
        if (size_t(no) < animalCollider.size())
            if (engine::Collider2D* c = animalCollider[size_t(no)].Get()) c->SetEnabled(false);
        return;
    }
    // The refill puts back the current target too, so the new draw can pick the same animal again.
    FillTemp();
    DrawClickNumber();
    engine::Tweens::PlayBackwards(kHideTweens);
    for (const auto& handle : animalCollider)
        if (engine::Collider2D* c = handle.Get(); c && !c->enabled()) c->SetEnabled(true);
    TurnEyes();
}

}  // namespace Amberlane::Level
