#pragma once
// Level 31, the book. Its pages start turned at random; each turned page must be turned back
// with a tap, and the loose page dragged into the gap. With every page the right way round
// and the loose one in, the body in the book is whole again and the level is passed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level31Controller : public LevelInfomation {
public:
    engine::Handle<engine::GameObject> page_Outside;  // the loose page, dragged
    engine::Handle<engine::GameObject> page_Inside;   // the same page, in the book
    std::vector<engine::Handle<engine::GameObject>> pages;  // each with a Level31Item and a tap
    engine::Handle<engine::GameObject> dontTouchWall;
    bool isLay = false;   // the loose page is in
    bool isPlay = false;  // the page sound has played since the last check

    void Start() override;

    // Scene handlers: a page has finished turning; the loose page's drop target.
    void OnCheck();
    void OnGetHit(engine::GameObject* hit);

    // Called by a page as it starts to turn: the sound once per check.
    void PlayPageSound();

    bool isPass() const { return isPass_; }

private:
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
