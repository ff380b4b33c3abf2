#pragma once
// Level 45's items: a tuft of cotton pulled out of the bear, and the son dragged to the hand.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {

class Level45Controller;

class Level45Cotton : public engine::Component {
public:
    static constexpr const char* kDropTarget = "BackGround";
    static constexpr int kHeldOrder = 20;

    engine::Handle<Level45Controller> lv45Ctrl;
    engine::Handle<engine::SpriteRenderer> ren;
    engine::AssetRef<engine::SpriteAsset> originalCotton, takeCotton;  // lying, held
    engine::Handle<engine::BoxCollider2D> cottonCollider;
    engine::Handle<Function::Drag> drag;
    int32_t iniSortingOrder = 0;
    bool isTakeOut = false;  // let go over the floor

    void Start() override;

    // Scene handlers: the drag's touch down, its drop target, its touch up.
    void OnTouchDown();
    void OnHitInfo(engine::GameObject* hit);
    void OnTouchUp();

private:
    engine::Sequence FadeAway();
};

class Level45Son : public engine::Component {
public:
    engine::Handle<engine::TweenAnimation> handDoanim;
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::BoxCollider2D> collider;
    float distance = 1;  // world units: how near the target lets go counts
    engine::Handle<Function::Drag> drag;

    // Scene handler: the son's drag let go.
    void Check();
};

}  // namespace Amberlane::Level
