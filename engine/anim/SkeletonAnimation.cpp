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
    if (!initialSkin.empty()) SetSkin(initialSkin);
}

void SkeletonComponent::Awake() { Load(); }

void SkeletonComponent::OnEnable() {
    Load();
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
    state_.Update(dt * timeScale);
    state_.Apply(skeleton_);
}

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
    if (sources_.size() != data->parts.size()) sources_.resize(data->parts.size());
    const Transform& t = transform();
    const Vec3 objectScale = t.lossyScale();
    const float objectRotation = t.rotation();
    for (const DrawnPart& part : skeleton_.BuildDrawList()) {
        if (!part.sprite || part.sprite->empty() || part.color.a <= 0) continue;
        auto& source = sources_[size_t(part.part)];
        if (!source || source->path() != *part.sprite) source = SpriteCache::Instance().Get(*part.sprite);
        if (!source->ok()) continue;
        Vec2 size = part.size;
        const float aspect = source->nativeHeight() > 0 ? float(source->nativeWidth()) / float(source->nativeHeight()) : 1.f;
        if (size.x == 0 && size.y == 0 && pixelsPerUnit > 0)
            size = {float(source->nativeWidth()) / pixelsPerUnit, float(source->nativeHeight()) / pixelsPerUnit};
        else if (size.x == 0) size.x = size.y * aspect;
        else if (size.y == 0) size.y = size.x / aspect;
        SpriteQuad q;
        q.position = t.TransformPoint({part.position.x, part.position.y, 0});
        q.size = size;
        q.scale = {objectScale.x * part.scale.x, objectScale.y * part.scale.y};
        q.rotation = objectRotation + part.rotation;
        q.tint = part.color;
        const float pixelHeight = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
        if (pixelHeight < 0.5f) continue;
        const int bucket = source->BucketFor(pixelHeight);
        DrawQuad(ctx, source->Texture(ctx.renderer, bucket, SpriteEffect{}), q);
    }
}

}  // namespace engine
