/*
 * Turns pointer strokes into holes in a cover and keeps a texture in step with them. Update
 * measures the cover, maps touch 0 into its own units and erases the path in mask_, then reports a
 * changed fraction. Drawing runs separately: Draw or DrawCover calls UpdateTexture, which takes
 * the mask's dirty cells and recomposes just the texels they can affect. Both halves share mask_,
 * so Awake has to size it before either runs.
 */
#include "engine/render/ScratchSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const auto kReg = Register<ScratchSurface>("ScratchSurface")
                      .Field("coverColor", &ScratchSurface::coverColor)
                      .Field("size", &ScratchSurface::size)
                      .Field("pivot", &ScratchSurface::pivot)
                      .Field("brushRadius", &ScratchSurface::brushRadius)
                      .Field("scratchEnabled", &ScratchSurface::scratchEnabled)
                      .Field("resolution", &ScratchSurface::resolution)
                      .Field("sortingLayer", &ScratchSurface::sortingLayer)
                      .Field("sortingOrder", &ScratchSurface::sortingOrder)
                      .Field("onEraseProgress", &ScratchSurface::onEraseProgress)
                      .Handler("Enable", &ScratchSurface::Enable)
                      .Handler("Disable", &ScratchSurface::Disable)
                      .Handler("Reset", &ScratchSurface::Reset);

constexpr int kMinResolution = 8, kMaxResolution = 512;

// A flip and a negative scale cancel out, so the cover is mirrored only when exactly one of them
// holds.
bool Mirrored(bool flip, float scale) { return flip != (scale < 0); }

// Bilinear mask coverage (0..1) at surface coordinates u, v in 0..1 (v up).
float Coverage(const ScratchMask& m, float u, float v) {
    // Cell values sit at cell centres, hence the half-cell shift: with 128 columns, u = 0.5 gives
    // fx = 63.5, an even mix of cells 63 and 64.
    const float fx = u * float(m.columns()) - 0.5f, fy = v * float(m.rows()) - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int x, int y) {
        // Clamping repeats the border cells, as samples within half a cell of the edge reach
        // outside the grid.
        return float(m.At(std::clamp(x, 0, m.columns() - 1), std::clamp(y, 0, m.rows() - 1))) / 255.f;
    };
    const float bottom = Lerp(at(x0, y0), at(x0 + 1, y0), tx), top = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Lerp(bottom, top, ty);
}
}  // namespace

void ScratchSurface::Awake() {
    const int n = std::clamp(resolution, kMinResolution, kMaxResolution);
    if (n != resolution) LogWarning("[Scratch] resolution " + std::to_string(resolution) + " on \"" + gameObject().Path() +
                                    "\" is outside 8..512; using " + std::to_string(n));
    resolution = n;
    mask_.Resize(n, n);
}

void ScratchSurface::OnEnable() {
    AddRenderable(this);
    LinkSprite();
}

void ScratchSurface::OnDisable() {
    RemoveRenderable(this);
    // Forget the stroke, or the next one after enabling would be joined to this one's last point.
    scratching_ = false;
    hasLast_ = false;
}

void ScratchSurface::OnDestroy() {
    RemoveRenderable(this);
    texture_.reset();
}

// Stops scratching at once, without waiting for Update; the cover stays registered and is still
// drawn.
void ScratchSurface::Disable() {
    scratchEnabled = false;
    scratching_ = false;
    hasLast_ = false;
}

void ScratchSurface::Reset() {
    mask_.Clear();
    // Matches the freshly covered mask, so the next Update sees no change to report.
    reported_ = 0;
    hasLast_ = false;
    countedFor_ = nullptr;  // count the cover's cells again on the next frame
}

// Finds the sprite once and keeps a handle to it, giving the sprite a handle back through cover_.
// While the handle yields nothing, each call looks again, so a sprite added later is still picked
// up.
SpriteRenderer* ScratchSurface::LinkSprite() {
    if (SpriteRenderer* s = sprite_.Get()) return s;
    if (SpriteRenderer* s = GetComponent<SpriteRenderer>()) {
        sprite_ = Handle<SpriteRenderer>(s);
        s->cover_ = Handle<ScratchSurface>(this);
        return s;
    }
    return nullptr;
}

SpriteQuad ScratchSurface::CoverQuad() {
    if (SpriteRenderer* s = LinkSprite()) return s->Quad();
    SpriteQuad q;
    const Transform& t = transform();
    q.position = t.position();
    const Vec3 sc = t.lossyScale();
    q.scale = {sc.x, sc.y};
    q.rotation = t.rotation();
    q.size = size;
    q.pivot = pivot;
    q.tint = coverColor;
    return q;
}

// Marks which mask cells lie on visible parts of the sprite, so that transparent margins don't
// hold the fraction down. The work is repeated only when the source or the mirroring differs from
// the last count.
void ScratchSurface::CountOpaqueCells(SpriteSource* source, bool mirrorX, bool mirrorY) {
    // X is bit 1 and Y bit 2, giving 0..3; the initial -1 matches none of them, so the first call
    // counts.
    const int mirror = (mirrorX ? 1 : 0) | (mirrorY ? 2 : 0);
    if (countedFor_ == source && countedMirror_ == mirror) return;
    countedFor_ = source;
    countedMirror_ = mirror;
    SDL_Surface* raster = source && source->ok() ? source->Raster(source->BucketFor(float(mask_.rows() * 2))) : nullptr;
    if (!raster) {
        // Without a raster to look at, an empty list makes every cell count.
        mask_.SetCounted({});
        return;
    }
    std::vector<uint8_t> counted(size_t(mask_.columns()) * size_t(mask_.rows()));
    SDL_LockSurface(raster);
    const auto* px = static_cast<const uint32_t*>(raster->pixels);
    for (int y = 0; y < mask_.rows(); ++y)
        for (int x = 0; x < mask_.columns(); ++x) {
            // One texel is read per cell, the one under its centre.
            float u = (float(x) + 0.5f) / float(mask_.columns()), v = (float(y) + 0.5f) / float(mask_.rows());
            if (mirrorX) u = 1 - u;
            if (mirrorY) v = 1 - v;
            const int tx = std::clamp(int(u * float(raster->w)), 0, raster->w - 1);
            // Mask rows go up and raster rows go down: with 128 rows and a raster 256 high, row 0
            // has v = 1/256 and reads texel row 255, the last.
            const int ty = std::clamp(int((1 - v) * float(raster->h)), 0, raster->h - 1);
            // A cell counts from alpha 64 of 255 up, about a quarter opaque. The pitch is in
            // bytes, so it is divided by 4 to index pixels.
            counted[size_t(y) * size_t(mask_.columns()) + size_t(x)] =
                (px[size_t(ty) * size_t(raster->pitch / 4) + size_t(tx)] >> 24) >= 64 ? 1 : 0;
        }
    SDL_UnlockSurface(raster);
    mask_.SetCounted(std::move(counted));
}

void ScratchSurface::Update() {
    SpriteRenderer* sprite = LinkSprite();
    const SpriteQuad q = CoverQuad();
    const bool mirrorX = Mirrored(q.flipX, q.scale.x), mirrorY = Mirrored(q.flipY, q.scale.y);
    // Done before the early returns below, so the count follows the sprite even while nobody is
    // touching.
    if (sprite) CountOpaqueCells(sprite->source(), mirrorX, mirrorY);

    const Camera* camera = Camera::main();
    // A negative scale only mirrors, so the lengths are taken without sign.
    const Vec2 extent{std::fabs(q.size.x * q.scale.x), std::fabs(q.size.y * q.scale.y)};
    if (!scratchEnabled || !camera || Input::touchCount() == 0 || extent.x <= 0 || extent.y <= 0) {
        scratching_ = false;
        hasLast_ = false;
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Cancelled) {
        scratching_ = false;
        hasLast_ = false;
        return;
    }
    // The pointer in surface units from the cover's lower-left corner, as seen on screen.
    const Vec3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    // Undoing the cover's rotation leaves an offset from the pivot along the cover's own axes.
    const Vec2 d = Rotate(world.xy() - q.position.xy(), -q.rotation);
    // Mirroring moves the pivot to the other side: pivot 0.2 on a mirrored cover 2 wide lies 1.6
    // from its left edge, so d.x = -0.5 gives p.x = 1.1.
    const float px = mirrorX ? 1 - q.pivot.x : q.pivot.x, py = mirrorY ? 1 - q.pivot.y : q.pivot.y;
    const Vec2 p{d.x + px * extent.x, d.y + py * extent.y};
    const bool over = p.x >= 0 && p.y >= 0 && p.x <= extent.x && p.y <= extent.y;

    // The whole path since last frame, so a quick stroke leaves no gaps (the mask clips it).
    const bool fresh = touch.pressed || !hasLast_;
    // A fresh stroke is a segment of no length, a single dot. This runs even when the pointer is
    // off the cover, so strokes that cross the edge erase right up to it.
    mask_.EraseSegment(fresh ? p : last_, p, brushRadius, extent);
    last_ = p;
    // The release frame still erases its last stretch; after it there is no point to continue
    // from.
    hasLast_ = !touch.released;
    scratching_ = over && !touch.released;

    const float fraction = mask_.erasedFraction();
    if (fraction != reported_) {
        // Stored before the event, so a handler that calls Reset keeps its zero instead of having
        // it overwritten.
        reported_ = fraction;
        onEraseProgress.Invoke(fraction);
    }
}

RenderOrder ScratchSurface::renderOrder() const { return {sortingLayer.value, sortingOrder, 0, transform().position().z}; }

int ScratchSurface::renderLayer() const { return gameObject().layer(); }

void ScratchSurface::Draw(RenderContext& ctx) {
    if (sprite_.Get()) return;  // the sprite is the cover and draws it
    const SpriteQuad q = CoverQuad();
    DrawQuad(ctx, UpdateTexture(ctx, nullptr, 0, false, false), q);
}

// Derives the mirroring by the same rule as Update, so the holes appear where the pointer went.
void ScratchSurface::DrawCover(const RenderContext& ctx, const SpriteQuad& quad, SpriteSource* source, int bucket) {
    DrawQuad(ctx, UpdateTexture(ctx, source, bucket, Mirrored(quad.flipX, quad.scale.x), Mirrored(quad.flipY, quad.scale.y)),
             quad);
}

SDL_Texture* ScratchSurface::UpdateTexture(const RenderContext& ctx, SpriteSource* source, int bucket, bool mirrorX,
                                           bool mirrorY) {
    SDL_Surface* raster = source ? source->Raster(bucket) : nullptr;
    // Leave before TakeDirty, so the changed cells stay pending until there is a raster to
    // compose.
    if (source && !raster) return nullptr;
    const int w = raster ? raster->w : mask_.columns(), h = raster ? raster->h : mask_.rows();
    CellRect dirty = mask_.TakeDirty();
    // The composite is tied to its renderer, source, bucket and mirroring; a change in one of them
    // makes every texel stale.
    const bool rebuild = !texture_ || !texture_->get() || texture_->renderer() != ctx.renderer ||
                         textureSource_ != source || textureBucket_ != bucket || textureMirrorX_ != mirrorX ||
                         textureMirrorY_ != mirrorY;
    if (rebuild) {
        texture_.reset();
        SDL_Texture* tex = SDL_CreateTexture(ctx.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!tex) {
            LogError(std::string("[Scratch] Can't make the cover texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        texture_ = std::make_unique<TrackedTexture>(ctx.renderer, tex);
        textureSource_ = source;
        textureBucket_ = bucket;
        textureMirrorX_ = mirrorX;
        textureMirrorY_ = mirrorY;
        pixels_.assign(size_t(w) * size_t(h), 0);
        // A new texture has no contents yet, so the whole grid is treated as changed.
        dirty = {0, 0, mask_.columns() - 1, mask_.rows() - 1};
    }
    if (dirty.empty()) return texture_->get();

    // Texels whose bilinear sample may have changed: the dirty cells and one cell around them.
    auto texelOf = [](float unit, int size) { return int(std::floor(unit * float(size))); };
    // x1 + 2 is the far edge of the neighbouring cell. For dirty cell 10 of 128 and a texture 256
    // wide, u runs from 9/128 to 12/128, which is texels 18 to 24.
    float u0 = float(dirty.x0 - 1) / float(mask_.columns()), u1 = float(dirty.x1 + 2) / float(mask_.columns());
    float v0 = float(dirty.y0 - 1) / float(mask_.rows()), v1 = float(dirty.y1 + 2) / float(mask_.rows());
    // Reflection reverses the order of the ends, so they are swapped to keep the range ascending
    // for the loops.
    if (mirrorX) std::tie(u0, u1) = std::pair(1 - u1, 1 - u0);
    if (mirrorY) std::tie(v0, v1) = std::pair(1 - v1, 1 - v0);
    const int tx0 = std::clamp(texelOf(u0, w), 0, w - 1), tx1 = std::clamp(texelOf(u1, w), 0, w - 1);
    // Texture rows go down while v goes up, so the upper end v1 gives the first row.
    const int ty0 = std::clamp(texelOf(1 - v1, h), 0, h - 1), ty1 = std::clamp(texelOf(1 - v0, h), 0, h - 1);

    const uint32_t* src = nullptr;
    int srcPitch = 0;
    if (raster) {
        SDL_LockSurface(raster);
        src = static_cast<const uint32_t*>(raster->pixels);
        srcPitch = raster->pitch / 4;
    }
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            float u = (float(tx) + 0.5f) / float(w), v = 1 - (float(ty) + 0.5f) / float(h);
            if (mirrorX) u = 1 - u;
            if (mirrorY) v = 1 - v;
            const float keep = Coverage(mask_, u, v);
            // Without a raster the texels are white, leaving the colour to the quad's tint.
            const uint32_t p = src ? src[size_t(ty) * size_t(srcPitch) + size_t(tx)] : 0xFFFFFFFFu;
            // Only alpha is scaled, with rounding: 255 at half coverage gives 128. The colour bits
            // stay as they were.
            const uint32_t a = uint32_t(float(p >> 24) * keep + 0.5f);
            pixels_[size_t(ty) * size_t(w) + size_t(tx)] = (a << 24) | (p & 0x00FFFFFFu);
        }
    if (raster) SDL_UnlockSurface(raster);
    const SDL_Rect rect{tx0, ty0, tx1 - tx0 + 1, ty1 - ty0 + 1};
    // The pointer is to the rectangle's first texel inside the full image, so the pitch is that of
    // a whole row, not of the rectangle.
    SDL_UpdateTexture(texture_->get(), &rect, &pixels_[size_t(ty0) * size_t(w) + size_t(tx0)], w * 4);
    return texture_->get();
}

}  // namespace engine
