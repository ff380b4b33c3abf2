#pragma once
// The line a finger draws while it cuts. The cut components start it when a stroke goes down
// on a cut zone; it follows the finger, its tail thinning out behind, and fades once the
// finger lifts. One sits in every level (the level prefab) and serves all its cuts.
#include <array>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteCache.h"

namespace engine {
class SpriteRenderer;
}

namespace Amberlane::Function {

class CutStroke : public engine::Component {
public:
    static constexpr int kSegments = 20;  // the trail is this many pieces long at most

    engine::AssetRef<engine::SpriteAsset> sprite{"art/level/common/cut_stroke.svg"};
    // Sizes on the 1080-pixel-high reference screen, so the line looks the same however far
    // the level's camera is zoomed in.
    float width = 30;        // reference pixels
    float minStep = 15;      // reference pixels the finger moves before the trail grows
    float fadeTime = 0.3f;   // seconds, after the lift
    int sortingOrder = 900;  // over the level, under its interface

    // Starts the scene's stroke at the finger, if the scene has one.
    static void Begin();

    // Scene handler: the same, for this stroke.
    void StartStroke();

    bool isDrawing() const { return drawing_; }
    bool isShown() const { return drawing_ || fade_ > 0; }
    int points() const { return count_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddPoint(engine::Vec2 p);
    void Layout(float alpha);
    float UnitsPerPixel() const;
    void Hide();

    std::array<engine::Handle<engine::SpriteRenderer>, kSegments> pieces_;
    std::array<engine::Vec2, kSegments + 1> points_{};  // oldest first
    int count_ = 0;
    bool drawing_ = false;
    float fade_ = 0;  // seconds of fading left

    static inline CutStroke* live_ = nullptr;
};

}  // namespace Amberlane::Function
