/*
 * Decides when the tile puzzle is solved and passes the level a single time. CheckGoal compares
 * the tiles of each group with that group's palette index and gives up at the first mismatch. On a
 * full match it sets isPass_, shows passScreen and then calls OnLevelPass.
 */
#include "game/levelcontroller/Level7Controller.h"

#include <algorithm>

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level7Controller> Registration() {
    engine::Register<Level7Controller> r("Level7Controller");
    LevelInfomationFields(r)
        .Field("color", &Level7Controller::color)
        .Field("passScreen", &Level7Controller::passScreen)
        .Field("white", &Level7Controller::white)
        .Field("pa_Black", &Level7Controller::pa_Black)
        .Field("pa_Red", &Level7Controller::pa_Red)
        .Field("pa_Blue", &Level7Controller::pa_Blue)
        .Field("pa_yellow", &Level7Controller::pa_yellow);
    return r;
}
const auto kReg = Registration();

// An unset handle counts as a mismatch, so a missing tile keeps the level unsolved.
bool Shows(const engine::Handle<Level7Item>& item, int index) { return item && item->currentColor() == index; }

// all_of is true for an empty range, so a group without tiles does not hold the level back.
bool AllShow(const std::vector<engine::Handle<Level7Item>>& items, int index) {
    return std::all_of(items.begin(), items.end(), [index](const auto& item) { return Shows(item, index); });
}

}  // namespace

void Level7Controller::CheckGoal() {
    // One tap changes several tiles and each change checks; the goal passes the level once.
    if (isPass_) return;
    if (!AllShow(white, kWhite) || !AllShow(pa_Black, kBlack) || !Shows(pa_yellow, kYellow) ||
        !Shows(pa_Red, kRed) || !Shows(pa_Blue, kBlue))
        return;
    isPass_ = true;
    if (engine::GameObject* wall = passScreen.Get()) wall->SetActive(true);
    OnLevelPass();
}

}  // namespace Amberlane::Level
