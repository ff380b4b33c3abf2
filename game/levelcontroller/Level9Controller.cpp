/*
 * Counts developed photos and passes the level after the fourth, holding the pass back while a
 * photo is held. SetState either calls Pass directly or sets isPass, which OnClickUp then turns
 * into the same call.
 */
#include "game/levelcontroller/Level9Controller.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level9Controller> Registration() {
    engine::Register<Level9Controller> r("Level9Controller");
    LevelInfomationFields(r)
        .Field("passcolliderWall", &Level9Controller::passcolliderWall)
        .Field("photoStateIndex", &Level9Controller::photoStateIndex)
        .Field("isClick", &Level9Controller::isClick)
        .Field("isPass", &Level9Controller::isPass)
        .Handler("OnClickDown", &Level9Controller::OnClickDown)
        .Handler("OnClickUp", &Level9Controller::OnClickUp)
        .Handler("SetState", &Level9Controller::SetState);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 2;  // the photos hang to dry first

}  // namespace

void Level9Controller::OnClickDown() { isClick = true; }

void Level9Controller::OnClickUp() {
    isClick = false;
    if (!isPass) return;
    // The pass waited for this release; later releases find it done.
    isPass = false;
    Pass();
}

void Level9Controller::SetState() {
    // The fourth call finds index 3, fills the last entry and raises the index to 4, which reaches
    // the pass below. Later calls skip the write, which would be out of bounds.
    if (photoStateIndex < kPhotos) photoState[size_t(photoStateIndex)] = true;
    ++photoStateIndex;
    if (photoStateIndex < kPhotos) return;
    if (isClick) isPass = true;
    else Pass();
    if (engine::GameObject* wall = passcolliderWall.Get()) wall->SetActive(true);
}

void Level9Controller::Pass() {
    // A further SetState call gets here again, so this flag keeps OnLevelPass to one call.
    if (passDeclared_) return;
    passDeclared_ = true;
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
