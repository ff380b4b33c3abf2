/*
 * Draws a light as an additive quad from one of three sources: a sprite's texture, a disc painted
 * at its exact on-screen size when drawing in software, or a small glow texture shared per
 * renderer. Enabling a light puts it in the render list, and the render pass then calls Draw for
 * each camera whose mask includes its layer. Strength above 1 comes from repeating the quad, not
 * from a brighter image.
 */
#include "engine/render/Light2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
const auto kReg = Register<Light2D>("Light2D")
                      .Field("color", &Light2D::color)
                      .Field("intensity", &Light2D::intensity)
                      .Field("radius", &Light2D::radius)
                      .Field("sprite", &Light2D::sprite)
                      .Field("pixelsPerUnit", &Light2D::pixelsPerUnit)
                      .Field("sortingLayer", &Light2D::sortingLayer)
                      .Field("sortingOrder", &Light2D::sortingOrder)
                      .Handler("SetIntensity", &Light2D::SetIntensity);

constexpr int kGlowSize = 128;
// Also bounds the cost: a light takes at most four passes.
constexpr float kMaxIntensity = 4;

// Equal to 2048 x 2048 pixels, or 16 MiB at four bytes each.
constexpr long long kMaxDiscPixels = 4ll << 20;  // a larger light is drawn from the small glow, scaled

// A soft disc `w` x `h` pixels, white with a smooth falloff in alpha, into `px` (w * h).
void PaintDisc(uint32_t* px, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples pixel centres, so the disc is symmetric: at width 128 the outer columns sit
            // at about -0.992 and 0.992. Unequal sides give an ellipse.
            const float dx = (float(x) + 0.5f) / float(w) * 2 - 1, dy = (float(y) + 0.5f) / float(h) * 2 - 1;
            const float t = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            // Smoothstep: half way out, t = 0.5 gives alpha 128. The colour stays white even at
            // alpha 0, so linear filtering doesn't darken the rim.
            const uint32_t a = uint32_t(t * t * (3 - 2 * t) * 255.f + 0.5f);
            px[size_t(y) * size_t(pitch) + size_t(x)] = (a << 24) | 0xFFFFFFu;
        }
}

// One soft disc per renderer.
SDL_Texture* Glow(SDL_Renderer* renderer) {
    static auto* glows = new std::unordered_map<SDL_Renderer*, std::unique_ptr<TrackedTexture>>;
    auto& slot = (*glows)[renderer];
    // An entry whose texture is gone is made anew.
    if (slot && slot->get()) return slot->get();
    std::vector<uint32_t> px(size_t(kGlowSize) * kGlowSize);
    PaintDisc(px.data(), kGlowSize, kGlowSize, kGlowSize);
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kGlowSize, kGlowSize);
    if (!tex) {
        LogError(std::string("[Light] Can't make the glow texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, px.data(), kGlowSize * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    slot = std::make_unique<TrackedTexture>(renderer, tex);
    return tex;
}
}  // namespace

void Light2D::OnEnable() { AddRenderable(this); }
void Light2D::OnDisable() { RemoveRenderable(this); }
// Removing an item that isn't listed does nothing, so this may follow OnDisable.
void Light2D::OnDestroy() { RemoveRenderable(this); }

// Group 1 is compared before z, so a light follows group 0 of its layer and order at any depth.
RenderOrder Light2D::renderOrder() const { return {sortingLayer.value, sortingOrder, 1, transform().position().z}; }

int Light2D::renderLayer() const { return gameObject().layer(); }

void Light2D::Draw(RenderContext& ctx) {
    const float strength = std::clamp(intensity, 0.f, kMaxIntensity) * Clamp01(color.a);
    // Also keeps `passes` at 1 or more, so the division by it below is never by zero.
    if (strength <= 0) return;
    SpriteQuad q;
    const Transform& t = transform();
    q.position = t.position();
    const Vec3 s = t.lossyScale();
    q.scale = {s.x, s.y};
    q.rotation = t.rotation();
    q.blendMode = SDL_BLENDMODE_ADD;
    SDL_Texture* tex = nullptr;
    if (!sprite.path.empty()) {
        if (!source_ || source_->path() != sprite.path) {
            source_ = SpriteCache::Instance().Get(sprite.path);
            // The remembered size was picked for the previous image.
            rasterSize_ = {};
        }
        if (!source_->ok() || pixelsPerUnit <= 0) return;
        q.size = {float(source_->nativeWidth()) / pixelsPerUnit, float(source_->nativeHeight()) / pixelsPerUnit};
        // ctx.pixelsPerUnit is screen pixels per world unit; the member of that name is image
        // pixels per unit.
        const float pixelHeight = std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit;
        tex = source_->Texture(ctx.renderer, rasterSize_.Pick(*source_, pixelHeight), SpriteEffect{});
    } else {
        q.size = {radius * 2, radius * 2};
    }
    // Additive: each pass adds colour x alpha; stronger lights take more passes.
    const int passes = int(std::ceil(strength));
    // Alpha per pass can't exceed 1, so strength 2.5 becomes three passes at about 0.83.
    q.tint = {color.r, color.g, color.b, strength / float(passes)};
    if (sprite.path.empty() && DrawsPixels(ctx, q)) {
        // In software the disc is painted at the size drawn and added texel for pixel; a
        // scaled small glow would cost a filtered copy of the whole light on every draw.
        const int w = int(std::lround(std::fabs(q.size.x * q.scale.x) * ctx.pixelsPerUnit));
        const int h = int(std::lround(std::fabs(q.size.y * q.scale.y) * ctx.pixelsPerUnit));
        // Widened before multiplying, so a huge light can't overflow int. Lights over the limit,
        // or rounding to zero pixels, fall through to the shared glow.
        if (w > 0 && h > 0 && (long long)(w) * h <= kMaxDiscPixels) {
            // Only a new size repaints the disc; colour and intensity arrive through the tint.
            if (!disc_ || disc_->w != w || disc_->h != h) {
                // The assignment also brings the deleter, which starts out null.
                disc_ = {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
                if (disc_) PaintDisc(static_cast<uint32_t*>(disc_->pixels), disc_->pitch / 4, w, h);
            }
            if (disc_) {
                for (int i = 0; i < passes; ++i) DrawQuadPixels(ctx, disc_.get(), q);
                return;
            }
        }
    }
    if (sprite.path.empty()) tex = Glow(ctx.renderer);
    for (int i = 0; i < passes; ++i) DrawQuad(ctx, tex, q);
}

}  // namespace engine
