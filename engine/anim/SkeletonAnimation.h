#pragma once
// Skeletal figures on objects. SkeletonAnimation draws in the world (parts as sprites through
// the render pass); SkeletonGraphic is the UI variant with the same logic, whose pose the UI
// draws (pose()). Both step in the animation phase of the frame, after the animators.
// AnimatorSkeleton (AnimatorSkeleton.h) is a SkeletonAnimation driven by an Animator.
//
// Scene fields: "skeletonData": "anim/Bee.skel.json" (format in SkeletonData.h),
// "animationName" + "loop" (played on track 0 when enabled), "initialSkin", "timeScale",
// "color" (starting tint), and events "onStart", "onComplete", "onEnd" (animation name) and
// "onEvent" (event name). SkeletonAnimation adds "sortingLayer" and "sortingOrder".
// Handlers: PlayAnimation(name) once on track 0, PlayAnimationLoop(name), QueueAnimation(name)
// once after the current one, SetSkin(name), ClearTracks().
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class SpriteSource;

// One part's sprite and the raster size it draws at.
struct PoseSprite {
    std::shared_ptr<SpriteSource> source;
    RasterSize size;
};

class SkeletonComponent : public Component {
public:
    AssetRef<SkeletonDataAsset> skeletonData;
    std::string animationName;
    bool loop = true;
    std::string initialSkin;
    float timeScale = 1;
    Color color;  // the starting tint; afterwards skeleton().color() is the tint

    Event<const std::string&> onStart, onComplete, onEnd, onEvent;

    AnimationState& animationState() { Load(); return state_; }
    Skeleton& skeleton() { Load(); return skeleton_; }
    // The tint of the whole figure.
    void SetColor(Color tint) { skeleton().SetColor(tint); }
    // The parts as drawn this frame, in the object's local space.
    const std::vector<DrawnPart>& pose() { return skeleton_.BuildDrawList(); }

    // Handlers.
    void PlayAnimation(const std::string& name);
    void PlayAnimationLoop(const std::string& name);
    void QueueAnimation(const std::string& name);
    void SetSkin(const std::string& name);  // unknown names are logged and change nothing
    void ClearTracks();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The animation system calls this once a frame.
    virtual void StepAnimation(float dt);

protected:
    void Load();

    AnimationState state_;
    Skeleton skeleton_;
    bool loaded_ = false;
    bool startPlayed_ = false;
};

class SkeletonAnimation : public SkeletonComponent, public Renderable {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    float pixelsPerUnit = 100;  // for parts drawn at their sprite's own size

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RenderOrder renderOrder() const override;
    int renderLayer() const override;
    void Draw(RenderContext& ctx) override;

private:
    // One loaded sprite per part, swapped only when the part's sprite path changes.
    std::vector<PoseSprite> sources_;
};

class SkeletonGraphic : public SkeletonComponent {};

// How a figure's local space lands in a render context.
struct PosePlacement {
    const Transform* transform = nullptr;  // null: figure space is the context's world space
    float spritePixelsPerUnit = 100;       // for parts drawn at their sprite's own size
    Color tint = Color::White();
};

// Draws posed parts as sprites. `sources` keeps one loaded sprite per part between frames,
// swapped only when a part's sprite path changes.
void DrawPose(RenderContext& ctx, const SkeletonData& data, const std::vector<DrawnPart>& pose,
              std::vector<PoseSprite>& sources, const PosePlacement& placement);

}  // namespace engine
