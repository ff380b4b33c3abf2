#pragma once
// Level 7, the coloured tiles: each tap steps a tile and its neighbours through the palette;
// the level is solved when every group of tiles shows its colour.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/LevelInfomation.h"
#include "game/levelitem/Level7Item.h"

namespace Amberlane::Level {

class Level7Controller : public LevelInfomation {
public:
    // Palette indices of the groups' colours.
    static constexpr int kWhite = 0, kYellow = 1, kRed = 2, kBlue = 3, kBlack = 4;

    std::vector<engine::Color> color;  // the palette: white, yellow, red, blue, black
    engine::Handle<engine::GameObject> passScreen;
    std::vector<engine::Handle<Level7Item>> white;
    std::vector<engine::Handle<Level7Item>> pa_Black;
    engine::Handle<Level7Item> pa_Red;
    engine::Handle<Level7Item> pa_Blue;
    engine::Handle<Level7Item> pa_yellow;

    // After every colour change.
    void CheckGoal();

private:
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
