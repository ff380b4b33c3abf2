/*
 * Keeps the state of the cube puzzle: where each slot lies, whether the lamp has drawn the cubes
 * together, and how far the ending has got. Switch trades the directions of two cubes;
 * OnLightSwitch raises OnCentral or OnSpread and, when gathering, has CheckAnswer compare the
 * cubes with the answer. A match leads to OnNextGround, which locks the lamp and triggers the
 * animation, and OpenEyes declares the pass. Each of the last two has its own flag, so it acts
 * once.
 */
#include "game/levelcontroller/Level43Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelitem/Level43Items.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

using Direction = Level43Controller::Direction;

// The numbers must stay equal to the enumerators' values in the header, since the names are
// registered against them.
const bool kDirectionNames = engine::RegisterEnum<Direction>(
    {{"Middle", 0}, {"TopRight", 1}, {"TopLeft", 2}, {"BottomRight", 3}, {"BottomLeft", 4}});

engine::Register<Level43Controller> Registration() {
    engine::Register<Level43Controller> r("Level43Controller");
    LevelInfomationFields(r)
        .Field("OnCentral", &Level43Controller::OnCentral)
        .Field("OnSpread", &Level43Controller::OnSpread)
        .Field("cube", &Level43Controller::cube)
        .Field("answer", &Level43Controller::answer)
        .Field("anim", &Level43Controller::anim)
        .Field("topRightPos", &Level43Controller::topRightPos)
        .Field("topLeftPos", &Level43Controller::topLeftPos)
        .Field("bottomRightPos", &Level43Controller::bottomRightPos)
        .Field("bottomLeftPos", &Level43Controller::bottomLeftPos)
        .Field("middlePos", &Level43Controller::middlePos)
        .Field("central_TopRightPos", &Level43Controller::central_TopRightPos)
        .Field("central_TopLeftPos", &Level43Controller::central_TopLeftPos)
        .Field("central_BottomRightPos", &Level43Controller::central_BottomRightPos)
        .Field("central_BottomLeftPos", &Level43Controller::central_BottomLeftPos)
        .Field("eyes", &Level43Controller::eyes)
        .Field("allLight", &Level43Controller::allLight)
        .Field("dontTouchWall", &Level43Controller::dontTouchWall)
        .Field("dontTouchWall_Cube", &Level43Controller::dontTouchWall_Cube)
        .Field("sortingOrder", &Level43Controller::sortingOrder)
        .Handler("SetSwitch", &Level43Controller::SetSwitch)
        .Handler("OnLightSwitch", &Level43Controller::OnLightSwitch)
        .Handler("CheckAnswer", &Level43Controller::CheckAnswer)
        .Handler("OnNextGround", &Level43Controller::OnNextGround)
        .Handler("OpenEyes", &Level43Controller::OpenEyes);
    return r;
}
const auto kReg = Registration();

constexpr float kSwapMoveTime = 0.5f;  // seconds
constexpr float kRoomLight = 1.5f;
constexpr float kPassDelay = 2;        // seconds

}  // namespace

engine::GameObject* Level43Controller::GetTargetTransform(Direction direction) const {
    switch (direction) {
        case Direction::Middle: return middlePos.Get();
        case Direction::TopRight: return topRightPos.Get();
        case Direction::TopLeft: return topLeftPos.Get();
        case Direction::BottomRight: return bottomRightPos.Get();
        case Direction::BottomLeft: return bottomLeftPos.Get();
    }
    // Direction has a fixed underlying type, so a value outside the five can exist and ends up
    // here.
    return nullptr;
}

engine::GameObject* Level43Controller::GetCentralTargetTransform(Direction direction) const {
    switch (direction) {
        // The middle slot is the same in both layouts; the four around it have a second position.
        case Direction::Middle: return middlePos.Get();
        case Direction::TopRight: return central_TopRightPos.Get();
        case Direction::TopLeft: return central_TopLeftPos.Get();
        case Direction::BottomRight: return central_BottomRightPos.Get();
        case Direction::BottomLeft: return central_BottomLeftPos.Get();
    }
    return nullptr;
}

void Level43Controller::Switch(Level43Cube& currentCube, Level43Cube& moveCube) {
    // currentCube is given a new direction next, so its old one is kept for the other cube. With
    // currentCube at TopLeft and moveCube at Middle, the calls pass Middle and then TopLeft.
    const Direction old = currentCube.direction;
    currentCube.SetInfo(moveCube.direction, false);
    // Raised before moveCube is told its slot, so the flag already reads true during that call;
    // SetSwitch lowers it.
    isSwitch_ = true;
    moveCube.SetInfo(old, true);
}

void Level43Controller::SetSwitch() { isSwitch_ = false; }

void Level43Controller::OnLightSwitch() {
    if (nextGround_) return;
    const bool wasOn = lightStatus_;
    lightStatus_ = !lightStatus_;
    engine::Audio::Play(wasOn ? "L43_Close_Light" : "L43_Open_Light");
    // This has to come before CheckAnswer: a right answer hides this wall again and shows the
    // other one, and that must stand.
    SetActive(dontTouchWall_Cube, lightStatus_);
    // lightStatus_ true is the dark state: allLight goes to 0 and the cubes gather.
    if (lightStatus_) {
        OnCentral.Invoke();
        if (engine::Light2D* light = allLight.Get()) light->SetIntensity(0);
        sortingOrder = kFirstSortingOrder;
        CheckAnswer();
    } else {
        OnSpread.Invoke();
        if (engine::Light2D* light = allLight.Get()) light->SetIntensity(kRoomLight);
    }
}

void Level43Controller::CheckAnswer() {
    // Unequal or empty lists never count as solved, and equal sizes keep answer[i] in range.
    if (cube.size() != answer.size() || cube.empty()) return;
    for (size_t i = 0; i < cube.size(); ++i) {
        const Level43Cube* c = cube[i].Get();
        if (!c || c->direction != answer[i]) return;
    }
    OnNextGround();
}

// The closing animation runs once.
void Level43Controller::OnNextGround() {
    if (nextGround_) return;
    // From here on OnLightSwitch returns at once, so the lamp can't spread the solved cubes again.
    nextGround_ = true;
    SetActive(dontTouchWall, true);
    SetActive(dontTouchWall_Cube, false);
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_ON_PLAY);
}

void Level43Controller::OpenEyes() {
    if (eyesOpen_) return;
    eyesOpen_ = true;
    if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
    SetActive(dontTouchWall, true);
    SetActive(eyes, true);
    engine::Audio::Play("U1_ParentsDie");
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
