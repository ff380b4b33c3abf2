#pragma once
// Level 45, the son, the cotton and the hand, in three grounds joined by a black screen.
// Tap the son; pull the seven tufts of cotton out of his torn bear onto the floor, watch the
// moths that lived in it come out one by one, snip the loose thread and, once the moths are
// out, put the patch on; then drag the son to his mother's hand. The hand's tween passes.
#include <cstdint>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level45Controller : public LevelInfomation {
public:
    static constexpr int32_t kCottons = 7;

    std::vector<engine::Handle<engine::GameObject>> goose;  // shown one by one once the cotton is out
    float minGooseTime = 0;  // seconds between two of them
    float maxGooseTime = 0;
    engine::Handle<engine::GameObject> ground1, ground2, ground3;
    engine::Handle<engine::TweenAnimation> doanim;
    engine::Handle<engine::GameObject> cut2obj;
    engine::Handle<engine::SpriteRenderer> cut1Ren;
    engine::AssetRef<engine::SpriteAsset> cut3Sprite;
    engine::Handle<engine::GameObject> holeMask;
    engine::Handle<engine::BoxCollider2D> cut2Collider;
    int32_t status = 0;  // the ground being reached
    int32_t cottonCount = 0;

    // Scene handlers.
    void Ground1SonClick();
    void OnBlackScreenStep();
    void OnCut1Click();
    void OnCut2Click();
    void OnPlayBlackScreen();
    void SetGround();
    void GooseDone();

    // A tuft is out.
    void SetCotton();

private:
    engine::Sequence ShowGeese();
};

}  // namespace Amberlane::Level
