/*
 * Connects a skeleton and its animation state to the object's lifecycle, to scene fields and
 * handlers, and to the render pass. Load runs once, on the first use that needs it, and fills both
 * the skeleton and the state from the same data. After that each StepAnimation advances the state
 * and writes its pose into the skeleton, and Draw turns that pose into sprites through DrawPose.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorSkeleton.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteCache.h"

namespace engine {

namespace {

// Registers the fields and handlers shared by the skeleton components under the given type name,
// and returns the registration so a caller can chain the fields of its own type.
template <class T>
Register<T> RegisterSkeleton(const char* name) {
    Register<T> r(name);
    r.Field("skeletonData", &SkeletonComponent::skeletonData)
        .Field("animationName", &SkeletonComponent::animationName)
        .Field("loop", &SkeletonComponent::loop)
        .Field("initialSkin", &SkeletonComponent::initialSkin)
        .Field("timeScale", &SkeletonComponent::timeScale)
        .Field("color", &SkeletonComponent::color)
        .Field("onStart", &SkeletonComponent::onStart)
        .Field("onComplete", &SkeletonComponent::onComplete)
        .Field("onEnd", &SkeletonComponent::onEnd)
        .Field("onEvent", &SkeletonComponent::onEvent)
        .Handler("PlayAnimation", &SkeletonComponent::PlayAnimation)
        .Handler("PlayAnimationLoop", &SkeletonComponent::PlayAnimationLoop)
        .Handler("QueueAnimation", &SkeletonComponent::QueueAnimation)
        .Handler("SetSkin", &SkeletonComponent::SetSkin)
        .Handler("ClearTracks", &SkeletonComponent::ClearTracks);
    return r;
}

const auto kRegAnimation = RegisterSkeleton<SkeletonAnimation>("SkeletonAnimation")
                               .Field("sortingLayer", &SkeletonAnimation::sortingLayer)
                               .Field("sortingOrder", &SkeletonAnimation::sortingOrder)
                               .Field("pixelsPerUnit", &SkeletonAnimation::pixelsPerUnit);
const auto kRegAnimatorSkeleton = RegisterSkeleton<AnimatorSkeleton>("AnimatorSkeleton")
                             .Field("sortingLayer", &SkeletonAnimation::sortingLayer)
                             .Field("sortingOrder", &SkeletonAnimation::sortingOrder)
                             .Field("pixelsPerUnit", &SkeletonAnimation::pixelsPerUnit);
const auto kRegGraphic = RegisterSkeleton<SkeletonGraphic>("SkeletonGraphic");

}  // namespace

// ---- shared logic ----

void SkeletonComponent::Load() {
    // The flag is set before any work because SetSkin, called at the end, calls Load again and
    // must return at once. It also means a failed load is not tried again by this component.
    if (loaded_) return;
    loaded_ = true;
    state_.owner = gameObject().Path();
    skeleton_.SetColor(color);
    // State-wide callbacks reach the scene's wiring by name.
    state_.onStart.AddListener(*this, [this](TrackEntry& e) { onStart.Invoke(e.animationName()); });
    state_.onComplete.AddListener(*this, [this](TrackEntry& e) { onComplete.Invoke(e.animationName()); });
    state_.onEnd.AddListener(*this, [this](TrackEntry& e) { onEnd.Invoke(e.animationName()); });
    state_.onEvent.AddListener(*this, [this](TrackEntry&, const SkeletonEventData& ev) { onEvent.Invoke(ev.name); });
    if (skeletonData.empty()) {
        LogWarning("[Skeleton] " + state_.owner + ": no skeleton data");
        return;
    }
    std::string error;
    std::shared_ptr<const SkeletonData> data = LoadSkeletonData(skeletonData.path, error);
    if (!data) {
        LogError("[Skeleton] " + state_.owner + ": " + error);
        return;
    }
    skeleton_.SetData(data);
    state_.SetData(data);
    // Must follow SetData, which clears the skin and supplies the list the name is looked up in.
    if (!initialSkin.empty()) SetSkin(initialSkin);
}

void SkeletonComponent::Awake() { Load(); }

void SkeletonComponent::OnEnable() {
    Load();
    // The starting animation plays only on the first enable that has data; enabling again later
    // continues with whatever the state holds. Applying it here poses the figure before the first
    // step.
    if (!startPlayed_ && !animationName.empty() && skeleton_.data()) {
        startPlayed_ = true;
        state_.SetAnimation(0, animationName, loop);
        state_.Apply(skeleton_);
    }
    AnimationSystem::Instance().Add(this);
}

void SkeletonComponent::OnDisable() { AnimationSystem::Instance().Remove(this); }
void SkeletonComponent::OnDestroy() { AnimationSystem::Instance().Remove(this); }

void SkeletonComponent::StepAnimation(float dt) {
    // timeScale stretches this component's time alone: a 0.02 s frame at 0.5 advances the state by
    // 0.01 s.
    state_.Update(dt * timeScale);
    state_.Apply(skeleton_);
}

// Going through animationState() runs Load first, so a handler called before Awake still finds the
// state set up.
void SkeletonComponent::PlayAnimation(const std::string& name) { animationState().SetAnimation(0, name, false); }
void SkeletonComponent::PlayAnimationLoop(const std::string& name) { animationState().SetAnimation(0, name, true); }
void SkeletonComponent::QueueAnimation(const std::string& name) { animationState().AddAnimation(0, name, false, 0); }
void SkeletonComponent::ClearTracks() { animationState().ClearTracks(); }

void SkeletonComponent::SetSkin(const std::string& name) {
    Load();
    if (!skeleton_.SetSkin(name))
        LogWarning("[Skeleton] " + state_.owner + ": no skin \"" + name + "\"" +
                   (skeleton_.data() ? " in " + skeleton_.data()->path : ""));
}

// ---- world drawing ----

void SkeletonAnimation::OnEnable() {
    // The base runs first, so the figure is loaded and posed before it is registered for drawing;
    // OnDisable undoes the two in reverse.
    SkeletonComponent::OnEnable();
    AddRenderable(this);
}
void SkeletonAnimation::OnDisable() {
    RemoveRenderable(this);
    SkeletonComponent::OnDisable();
}
void SkeletonAnimation::OnDestroy() {
    RemoveRenderable(this);
    SkeletonComponent::OnDestroy();
}

RenderOrder SkeletonAnimation::renderOrder() const {
    return {sortingLayer.value, sortingOrder, 0, transform().position().z};
}

int SkeletonAnimation::renderLayer() const { return gameObject().layer(); }

void SkeletonAnimation::Draw(RenderContext& ctx) {
    const SkeletonData* data = skeleton_.data();
    if (!data) return;
    PosePlacement placement;
    placement.transform = &transform();
    placement.spritePixelsPerUnit = pixelsPerUnit;
    DrawPose(ctx, *data, skeleton_.BuildDrawList(), sources_, placement);
}

void DrawPose(RenderContext& ctx, const SkeletonData& data, const std::vector<DrawnPart>& pose,
              std::vector<PoseSprite>& sources, const PosePlacement& placement) {
    // Entries are indexed by part number and not by position in the sorted pose, so a change of
    // draw order doesn't reload sprites.
    if (sources.size() != data.parts.size()) sources.resize(data.parts.size());
    const Transform* t = placement.transform;
    const Vec3 objectScale = t ? t->lossyScale() : Vec3{1, 1, 1};
    const float objectRotation = t ? t->rotation() : 0.f;
    for (const DrawnPart& part : pose) {
        if (!part.sprite || part.sprite->empty() || part.color.a <= 0) continue;
        if (part.part < 0 || size_t(part.part) >= sources.size()) continue;
        auto& [source, rasterSize] = sources[size_t(part.part)];
        // The stored raster size was picked for the old sprite, so it is reset together with the
        // source.
        if (!source || source->path() != *part.sprite) {
            source = SpriteCache::Instance().Get(*part.sprite);
            rasterSize = {};
        }
        // Also keeps the height from being zero in the aspect division below.
        if (!source->ok() || source->nativeHeight() <= 0) continue;
        Vec2 size = part.size;
        const float aspect = float(source->nativeWidth()) / float(source->nativeHeight());
        // With both sides 0 the sprite's own pixels decide: 200x100 at 100 per unit gives 2x1.
        // With one side 0 the aspect fills it in: height 3 and the same sprite give width 6. If
        // both are 0 and there is no positive pixels-per-unit, the size stays 0 and the part is
        // dropped by the height test below.
        if (size.x == 0 && size.y == 0 && placement.spritePixelsPerUnit > 0)
            size = {float(source->nativeWidth()) / placement.spritePixelsPerUnit,
                    float(source->nativeHeight()) / placement.spritePixelsPerUnit};
        else if (size.x == 0) size.x = size.y * aspect;
        else if (size.y == 0) size.y = size.x / aspect;
        SpriteQuad q;
        q.position = t ? t->TransformPoint({part.position.x, part.position.y, 0}) : Vec3{part.position.x, part.position.y, 0};
        q.size = size;
        q.scale = {objectScale.x * part.scale.x, objectScale.y * part.scale.y};
        q.rotation = objectRotation + part.rotation;
        q.tint = part.color * placement.tint;
        // The height on screen selects the raster: 2 units at scale 0.5 and 100 pixels per unit
        // make 50 pixels. A flipped part has a negative scale, hence the absolute value. Parts
        // under half a pixel are skipped.
        const float pixelHeight = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
        if (pixelHeight < 0.5f) continue;
        DrawSprite(ctx, *source, rasterSize.Pick(*source, pixelHeight), SpriteEffect{}, q);
    }
}

}  // namespace engine
