#pragma once
// Level 28, fish signs. Each fish wears one of the signs; a tap moves it on to the next. When
// every fish wears the sign the tablet above asks of it, the fish light up and the level is
// passed.
#include <cstdint>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level28Fish;

class Level28Controller : public LevelInfomation {
public:
    std::vector<engine::AssetRef<engine::SpriteAsset>> logo;  // the signs, shared by all fish
    std::vector<int32_t> answer;                               // the sign each fish must show
    std::vector<engine::Handle<Level28Fish>> fish;             // in answer order
    engine::Handle<engine::GameObject> dontTouchWall;

    // Called by a fish after its sign changed.
    void Check();

    bool isSolved() const { return isSolved_; }

private:
    engine::Sequence LightFish();
    bool AllMatch() const;

    bool isSolved_ = false;
};

}  // namespace Amberlane::Level
