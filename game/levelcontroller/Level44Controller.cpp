/*
 * Leads through four grounds and ends with the release of the web. SetStatus counts status up,
 * shows the wall and restarts the black screen; OnSetGround then swaps in the ground that status
 * names and lifts the screen, and OnTransitionDone takes the wall away. CatchGoose counts
 * separately and sets isCatched, without which OnGround3SpiderSilkClickUp does nothing.
 */
#include "game/levelcontroller/Level44Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/function/BlackScreen.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level44Controller> Registration() {
    engine::Register<Level44Controller> r("Level44Controller");
    LevelInfomationFields(r)
        .Field("ground1", &Level44Controller::ground1)
        .Field("ground2", &Level44Controller::ground2)
        .Field("ground3_0", &Level44Controller::ground3_0)
        .Field("ground3", &Level44Controller::ground3)
        .Field("ground3SpiderSilk", &Level44Controller::ground3SpiderSilk)
        .Field("dontTouchWall", &Level44Controller::dontTouchWall)
        .Field("transitionBlackScreenDoanim", &Level44Controller::transitionBlackScreenDoanim)
        .Field("catchGooseCount", &Level44Controller::catchGooseCount)
        .Field("status", &Level44Controller::status)
        .Field("isCatched", &Level44Controller::isCatched)
        .Handler("SetStatus", &Level44Controller::SetStatus)
        .Handler("CatchGoose", &Level44Controller::CatchGoose)
        .Handler("OnSetGround", &Level44Controller::OnSetGround)
        .Handler("OnTransitionDone", &Level44Controller::OnTransitionDone)
        .Handler("OnGround3SpiderSilkClickUp", &Level44Controller::OnGround3SpiderSilkClickUp);
    return r;
}
const auto kReg = Registration();

constexpr float kCoveredTime = 0.5f;  // seconds the screen stays black
constexpr const char* kTransitions = "Transitions";  // the black screen's tween id
constexpr float kWebToPlateTime = 1;
constexpr float kPassDelay = 3;

void Swap(const engine::Handle<engine::GameObject>& from, const engine::Handle<engine::GameObject>& to) {
    if (engine::GameObject* f = from.Get()) f->SetActive(false);
    if (engine::GameObject* t = to.Get()) t->SetActive(true);
}

}  // namespace

void Level44Controller::ShowWall(bool on) {
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(on);
}

void Level44Controller::SetStatus() {
    ++status;
    ShowWall(true);
    // The same tween serves each change of ground, so it restarts from the beginning.
    if (engine::TweenAnimation* black = transitionBlackScreenDoanim.Get()) black->DORestart();
}

void Level44Controller::OnSetGround() {
    // status starts at 1 and SetStatus has already raised it, so the first change arrives as 2 and
    // swaps ground1 for ground2. Other values swap nothing, but the screen is lifted all the same.
    switch (status) {
        case 2: Swap(ground1, ground2); break;
        case 3: Swap(ground2, ground3_0); break;
        case 4: Swap(ground3_0, ground3); break;
        default: break;
    }
    StartSequence(Function::LiftBlackScreen(kCoveredTime, kTransitions));
}

void Level44Controller::OnTransitionDone() {
    // A solved level keeps its wall even if a transition ends late.
    if (!isPassing_) ShowWall(false);
}

void Level44Controller::CatchGoose() {
    engine::Audio::Play("L44_Moth_Sticky");
    ++catchGooseCount;
    // The 40th catch sets the flag; later ones leave it set.
    if (catchGooseCount >= kGeese) isCatched = true;
}

void Level44Controller::OnGround3SpiderSilkClickUp() {
    if (!isCatched || isPassing_) return;
    // Set first, so a second release can't ask for the pass again and OnTransitionDone can't lower
    // the wall.
    isPassing_ = true;
    if (engine::GameObject* web = ground3SpiderSilk.Get()) engine::Tween::Move(web->transform(), {0, 0, 0}, kWebToPlateTime);
    ShowWall(true);
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
