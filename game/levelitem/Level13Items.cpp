/*
 * Passes animation events on to whatever has to follow them. When an eye's turn ends, the handler
 * for that side restarts the matching idle tween by its id. The hand forwards the start and end of
 * its scratch to the controller, which does the rest.
 */
#include "game/levelitem/Level13Items.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/levelcontroller/Level13Controller.h"

namespace Amberlane::Level {
namespace {

const auto kEyeReg = engine::Register<level13Eye>("level13Eye")
                         .Field("doAnim", &level13Eye::doAnim)
                         .Handler("OnGoLeftDone", &level13Eye::OnGoLeftDone)
                         .Handler("OnGoRightDone", &level13Eye::OnGoRightDone);

const auto kHandReg = engine::Register<Level13Hand>("Level13Hand")
                          .Field("lv13Ctrl", &Level13Hand::lv13Ctrl)
                          .Handler("OnStartLtching", &Level13Hand::OnStartLtching)
                          .Handler("OnLtchingDone", &Level13Hand::OnLtchingDone);

}  // namespace

// The component on the eye's own object replaces whatever the scene put in doAnim. If there is
// none, the handlers below do nothing.
void level13Eye::Start() { doAnim = gameObject().GetComponent<engine::TweenAnimation>(); }

void level13Eye::OnGoLeftDone() {
    // The id has to match a tween set up on this eye, as the idle is found by that text alone.
    if (engine::TweenAnimation* t = doAnim.Get()) t->DORestartById("LeftIdle");
}

void level13Eye::OnGoRightDone() {
    if (engine::TweenAnimation* t = doAnim.Get()) t->DORestartById("RightIdle");
}

void Level13Hand::OnStartLtching() {
    if (Level13Controller* c = lv13Ctrl.Get()) c->StartItchingEar();
}

void Level13Hand::OnLtchingDone() {
    if (Level13Controller* c = lv13Ctrl.Get()) c->EndItchingEar();
}

}  // namespace Amberlane::Level
