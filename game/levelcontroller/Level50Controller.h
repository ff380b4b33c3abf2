#pragma once
// Level 50, the developing tray: one photo, held in the tray and swirled side to side, brings
// out its first picture and then its second. Let go with both out, the level passes.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level50Controller : public LevelInfomation {
public:
    engine::Handle<engine::GameObject> dontTouchWall;

    // Both pictures are out and the photo was let go.
    void LevelPass();

private:
    bool passDeclared_ = false;
};

}  // namespace Amberlane::Level
