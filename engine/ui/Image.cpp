#include "engine/ui/Image.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {
const bool kTypes = RegisterEnum<Image::Type>({{"Simple", 0}, {"Filled", 1}});
const bool kMethods = RegisterEnum<Image::FillMethod>({{"Horizontal", 0}, {"Vertical", 1}});
const auto kReg = Register<Image>("Image")
                      .Field("sprite", &Image::sprite)
                      .Field("color", &Graphic::color)
                      .Field("raycastTarget", &Graphic::raycastTarget)
                      .Field("preserveAspect", &Image::preserveAspect)
                      .Field("imageType", &Image::imageType)
                      .Field("fillMethod", &Image::fillMethod)
                      .Field("fillFromEnd", &Image::fillFromEnd)
                      .Field("fillAmount", &Image::fillAmount)
                      .Handler("SetSprite", &Image::SetSprite)
                      .Handler("SetFillAmount", &Image::SetFillAmount)
                      .Handler("SetAlpha", &Graphic::SetAlpha)
                      .Handler("SetRaycastTarget", &Graphic::SetRaycastTarget);
}  // namespace

void Image::SetSprite(const std::string& path) { sprite.path = path; }

void Image::Draw(const UiDrawState& state) {
    const Color tint = DrawColor(state.alpha);
    if ((tint.a <= 0 && !state.preparing) || state.rect.w <= 0 || state.rect.h <= 0) return;
    Rect r = state.rect;
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // drawing in software: the raster, blended straight into the output
    int texW = 1, texH = 1;
    if (!sprite.empty()) {
        if (!source_ || sourcePath_ != sprite.path) {
            source_ = SpriteCache::Instance().Get(sprite.path);
            sourcePath_ = sprite.path;
            rasterSize_ = {};
        }
        if (!source_->ok()) return;  // the cache has said why, once
        if (preserveAspect && source_->nativeWidth() > 0 && source_->nativeHeight() > 0) {
            const float aspect = float(source_->nativeWidth()) / float(source_->nativeHeight());
            const Vec2 c = r.Center();
            if (r.w / r.h > aspect) r.w = r.h * aspect;
            else r.h = r.w / aspect;
            r.x = c.x - r.w / 2;
            r.y = c.y - r.h / 2;
        }
        // A see-through one in the load frame is made within the frame's rasterising allowance:
        // a card that fades in is, a large panel that waits for a tap isn't held meanwhile.
        if (tint.a <= 0 && !SpriteCache::Instance().TakeSettleAllowance((long long)(std::ceil(r.w)) * (long long)(std::ceil(r.h))))
            return;
        const int bucket = rasterSize_.Pick(*source_, r.h);
        if (OutputPixels(state.renderer)) {
            pixels = source_->Pixels(bucket, SpriteEffect{});
            if (!pixels) return;
            texW = pixels->w, texH = pixels->h;
        } else {
            texture = source_->Texture(state.renderer, bucket, SpriteEffect{});
            if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0) return;
        }
    }
    if (tint.a <= 0) return;  // see-through: only its image was wanted

    // The part of the image (0..1 of each axis, from the lower left) that shows.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (imageType == Type::Filled) {
        const float f = std::isfinite(fillAmount) ? Clamp01(fillAmount) : 0.f;
        if (f <= 0) return;
        float& lo = fillMethod == FillMethod::Horizontal ? u0 : v0;
        float& hi = fillMethod == FillMethod::Horizontal ? u1 : v1;
        if (fillFromEnd) lo = 1 - f;
        else hi = f;
    }
    const Rect shown{r.x + r.w * u0, r.y + r.h * v0, r.w * (u1 - u0), r.h * (v1 - v0)};
    const SDL_FRect dst = ToSdlRect(shown, state.screenHeight);

    if (!texture && !pixels) {
        FillRect(state.renderer, dst, tint);
        NoteDraw(dst.x, dst.y, dst.w, dst.h);
        return;
    }
    // Texture rows run top to bottom.
    const SDL_Rect src{int(std::lround(u0 * texW)), int(std::lround((1 - v1) * texH)),
                       std::max(1, int(std::lround((u1 - u0) * texW))),
                       std::max(1, int(std::lround((v1 - v0) * texH)))};
    // Within a pixel of the raster's own size: drawn unscaled on whole pixels, the copy
    // software drawing does fastest.
    SDL_FRect at = dst;
    if (std::fabs(dst.w - float(src.w)) <= 1.5f && std::fabs(dst.h - float(src.h)) <= 1.5f)
        at = {std::round(dst.x + (dst.w - float(src.w)) * 0.5f), std::round(dst.y + (dst.h - float(src.h)) * 0.5f),
              float(src.w), float(src.h)};
    if (pixels) {
        BlendPixels(state.renderer, pixels, src, at, tint);
    } else {
        SetTextureTint(texture, tint);
        SDL_RenderCopyF(state.renderer, texture, &src, &at);
    }
    NoteDraw(at.x, at.y, at.w, at.h);
}

}  // namespace engine
