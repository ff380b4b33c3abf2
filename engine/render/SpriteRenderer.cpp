#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/ScratchSurface.h"

namespace engine {

namespace {
// A tint that holds this many frames is baked into the raster; until then it is modulated.
constexpr int kBakeTintAfter = 30;

// The raster (or texture) a draw of `q` would use, made without drawing.
void MakeRaster(const RenderContext& ctx, SpriteSource& s, const SpriteQuad& q, int bucket, const SpriteEffect& effect) {
    if (DrawsPixels(ctx, q))
        s.Pixels(bucket, effect);
    else
        s.Texture(ctx.renderer, bucket, effect);
}

SpriteEffect EffectAt(const Material& material, const SpriteSource& s, int bucket) {
    return SpriteEffect::FromMaterial(material, s.nativeHeight() > 0 ? float(bucket) / float(s.nativeHeight()) : 1.f);
}

const auto kReg = Register<SpriteRenderer>("SpriteRenderer")
                      .Field("sprite", &SpriteRenderer::sprite)
                      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
                      .Field("pivot", &SpriteRenderer::pivot)
                      .Field("color", &SpriteRenderer::color)
                      .Field("flipX", &SpriteRenderer::flipX)
                      .Field("flipY", &SpriteRenderer::flipY)
                      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
                      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                      .Field("size", &SpriteRenderer::size)
                      .Field("material", &SpriteRenderer::material)
                      .Handler("SetSprite", &SpriteRenderer::SetSprite)
                      .Handler("SetAlpha", &SpriteRenderer::SetAlpha);
}  // namespace

void SpriteRenderer::OnEnable() { AddRenderable(this); }
void SpriteRenderer::OnDisable() { RemoveRenderable(this); }
void SpriteRenderer::OnDestroy() { RemoveRenderable(this); }

void SpriteRenderer::SetSprite(const std::string& path) { sprite.path = path; }
void SpriteRenderer::SetAlpha(float alpha) { color.a = alpha; }

SpriteSource* SpriteRenderer::source() {
    if (sprite.path.empty()) {
        source_.reset();
        return nullptr;
    }
    if (!source_ || source_->path() != sprite.path) source_ = SpriteCache::Instance().Get(sprite.path);
    return source_.get();
}

Vec2 SpriteRenderer::LocalSize() {
    if (size.x != 0 && size.y != 0) return size;
    return LocalSizeOf(source());
}

Vec2 SpriteRenderer::LocalSizeOf(SpriteSource* s) const {
    if (size.x != 0 || size.y != 0) {
        // One axis given: the other follows the image's aspect.
        if (size.x != 0 && size.y != 0) return size;
        if (!s || !s->ok() || s->nativeWidth() <= 0 || s->nativeHeight() <= 0) return {size.x, size.y};
        const float aspect = float(s->nativeWidth()) / float(s->nativeHeight());
        return size.x != 0 ? Vec2{size.x, size.x / aspect} : Vec2{size.y * aspect, size.y};
    }
    if (!s || !s->ok() || pixelsPerUnit <= 0) return {};
    return {float(s->nativeWidth()) / pixelsPerUnit, float(s->nativeHeight()) / pixelsPerUnit};
}

SpriteQuad SpriteRenderer::Quad() {
    SpriteQuad q;
    const Transform& t = transform();
    q.position = t.position();
    const Vec3 s = t.lossyScale();
    q.scale = {s.x, s.y};
    q.rotation = t.rotation();
    q.size = LocalSize();
    q.pivot = pivot;
    q.flipX = flipX;
    q.flipY = flipY;
    q.tint = color;
    return q;
}

RenderOrder SpriteRenderer::renderOrder() const {
    return {sortingLayer.value, sortingOrder, 0, transform().position().z};
}

int SpriteRenderer::renderLayer() const { return gameObject().layer(); }

void SpriteRenderer::Draw(RenderContext& ctx) { Render(ctx, color.a > 0); }

void SpriteRenderer::Prepare(RenderContext& ctx) { Render(ctx, false); }

void SpriteRenderer::PrepareSprite(RenderContext& ctx, const std::string& path) {
    if (!ctx.preparing || path.empty() || path == sprite.path) return;
    const std::shared_ptr<SpriteSource> other = SpriteCache::Instance().Get(path);
    ScratchSurface* cover = cover_.Get();
    if (!other->ok() || other->isSolid() || (cover && cover->isActiveAndEnabled())) return;
    SpriteQuad q = Quad();
    q.size = LocalSizeOf(other.get());
    const float pixelHeight = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
    if (pixelHeight < 0.5f) return;
    // The height this renderer's raster size will pick for it on the switch.
    const int atOnce = rasterSize_.AtOnce(*other, pixelHeight, std::fabs(q.size.y) * ctx.pixelsPerUnit);
    const int bucket = atOnce ? atOnce : rasterSize_.height();
    MakeRaster(ctx, *other, q, bucket, EffectAt(material, *other, bucket));
}

// An object scaled down as the scene loads (a pop-in, a sprite that grows in) gets the
// raster it grows to now as well: the one its raster size picks once it has grown a zoom step.
void SpriteRenderer::PrepareGrown(RenderContext& ctx, SpriteSource& s, const SpriteQuad& q, int bucket, float ownHeight) {
    const float local = std::fabs(transform().localScale().y);
    if (!s.isVector() || bucket <= 0 || !(local * (1 + RasterSize::kZoomStep) < 1)) return;
    const int grown = s.BucketFor(ownHeight);
    if (!(float(grown) > float(bucket) * (1 + RasterSize::kZoomStep))) return;
    MakeRaster(ctx, s, q, grown, EffectAt(material, s, grown));
}

void SpriteRenderer::Render(RenderContext& ctx, bool show) {
    if (!show && !ctx.preparing) return;
    SpriteSource* s = source();
    if (!s || !s->ok()) return;
    SpriteQuad q = Quad();
    const float pixelHeight = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
    if (pixelHeight < 0.5f) return;
    ScratchSurface* cover = cover_.Get();
    const bool covered = cover && cover->isActiveAndEnabled();
    if (s->isSolid() && !covered && material.floats().empty()) {
        q.tint = q.tint * s->solidColor();
        if (show) DrawSolidQuad(ctx, q);
        return;
    }
    const float ownHeight = std::fabs(q.size.y) * ctx.pixelsPerUnit;
    const int bucket = rasterSize_.Pick(*s, pixelHeight, ownHeight);
    if (ctx.preparing && !covered) PrepareGrown(ctx, *s, q, bucket, ownHeight);
    if (covered) {
        if (show) cover->DrawCover(ctx, q, s, bucket);
        return;
    }
    // The effect depends on the material and on how big the raster is against the reference.
    const float rasterScale = s->nativeHeight() > 0 ? float(bucket) / float(s->nativeHeight()) : 1.f;
    if (material.identity() != effectOf_ || material.version() != effectVersion_ || rasterScale != effectScale_) {
        effect_ = SpriteEffect::FromMaterial(material, rasterScale);
        effectOf_ = material.identity();
        effectVersion_ = material.version();
        effectScale_ = rasterScale;
    }
    if (!show) {
        // Hidden as the scene loads, it will show later: its raster is made now, and its tint
        // is modulated until it holds.
        colorHeld_ = 0;
        heldColor_ = color;
        MakeRaster(ctx, *s, q, bucket, effect_);
        return;
    }
    // The scene's own tint is baked at once; one that then moves is modulated until it holds.
    if (colorHeld_ < 0 || !(color == heldColor_)) {
        colorHeld_ = colorHeld_ < 0 ? kBakeTintAfter : 0;
        heldColor_ = color;
    } else if (colorHeld_ < kBakeTintAfter &&
               (colorHeld_ + 1 < kBakeTintAfter || SpriteCache::Instance().TakeSettleAllowance(s->RasterPixels(bucket)))) {
        ++colorHeld_;  // the bake waits for a frame with rasterising to spare
    }
    SpriteEffect effect = effect_;
    if (colorHeld_ >= kBakeTintAfter && q.blendMode == 1) {
        effect.tint = color.Argb8();
        q.tint = Color::White();
    }
    DrawSprite(ctx, *s, bucket, effect, q, &turned_);
}

}  // namespace engine
