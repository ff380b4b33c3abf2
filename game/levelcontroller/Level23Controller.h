#pragma once
// Level 23, the six glasses: each glass must be carried onto its own place on the tray; the
// folded note beside it shows which goes where and can be tapped open and shut. With all
// six in place the glasses fade away, a leaf falls, and the level is passed.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level23Glass;

class Level23Controller : public LevelInfomation {
public:
    static constexpr int kGlassCount = 6;
    static constexpr float kNotAGlass = 99;  // the distance of a name outside "Glass1" to "Glass6"

    std::vector<engine::Handle<engine::GameObject>> glass;         // "Glass1" to "Glass6"
    std::vector<engine::Handle<engine::GameObject>> glassPassPos;  // each glass's place
    std::vector<engine::Handle<Level23Glass>> glassSc;
    float distance = 0.5f;  // closer than this to its place, a glass stands
    engine::Handle<engine::GameObject> leaf;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::TweenAnimation> doAnim;
    engine::Handle<engine::Animator> paperAnim;
    int32_t order = 3;               // the sorting order of the glass taken last
    float colliderPos = 0.00001f;    // its z: the glass taken last is picked first
    engine::Handle<engine::GameObject> recordDragItem;

    // Called by the glasses.
    void OnGlassClick(Level23Glass& picked);
    void OnCheckPosition();
    // Scene handler: the end of the "GlassFadeOut" tween.
    void LevelPass();

    // 0 for "Glass1" to 5 for "Glass6", -1 for any other name.
    static int GlassIndex(const std::string& name);

private:
    engine::Sequence ShowLeaf();
    bool isFading_ = false;
    bool isPassing_ = false;
};

}  // namespace Amberlane::Level
