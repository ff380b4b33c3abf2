/*
 * Draws a string from a cached image. Draw builds the wanted style, has the text rendered again
 * only when the string or the style differs from the last one, and finds the inked part of the
 * result. That part reaches the screen either blended straight into the output's pixels or through
 * a texture; each copy is made from surface_ when first needed and dropped by ReleaseTexture when
 * surface_ is replaced.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {

// Bounds of the pixels with any alpha (RGBA32); empty when there are none.
SDL_Rect InkBounds(SDL_Surface* s) {
    // The box starts inside out, so the first inked pixel sets all four sides, and x1 stays -1 if
    // there is none.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    if (x1 < 0) return {};
    // Both ends are inclusive: ink in columns 10 to 14 is 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

const bool kEnum = RegisterEnum<TextAnchor>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                                             {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                             {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
const auto kReg = Register<Text>("Text")
                      .Field("text", &Text::text)
                      .Field("font", &Text::font)
                      .Field("fontSize", &Text::fontSize)
                      .Field("color", &Graphic::color)
                      .Field("raycastTarget", &Graphic::raycastTarget)
                      .Field("alignment", &Text::alignment)
                      .Field("wrap", &Text::wrap)
                      .Field("richText", &Text::richText)
                      .Field("lineSpacing", &Text::lineSpacing)
                      .Field("bestFit", &Text::bestFit)
                      .Field("minFontSize", &Text::minFontSize)
                      .Handler("SetText", &Text::SetText)
                      .Handler("SetFont", &Text::SetFont)
                      .Handler("SetFontSize", &Text::SetFontSize)
                      .Handler("SetAlpha", &Graphic::SetAlpha)
                      .Handler("SetRaycastTarget", &Graphic::SetRaycastTarget);
}  // namespace

// surface_ stays, so enabling an unchanged text again rebuilds only the copy made for drawing.
void Text::OnDisable() { ReleaseTexture(); }

void Text::OnDestroy() {
    ReleaseTexture();
    surface_.reset();
    drawnValid_ = false;
}

void Text::ReleaseTexture() {
    texture_.reset();
    inkPixels_.reset();
}

TextStyle Text::StyleFor(Vec2 pixelSize, float scale) const {
    TextStyle style;
    FillStyle(style, pixelSize, scale);
    return style;
}

void Text::FillStyle(TextStyle& style, Vec2 pixelSize, float scale) const {
    style.font = font;
    // Rounding NaN or infinity to an integer has no defined result, so such a size falls back to
    // 1.
    const float px = std::isfinite(fontSize * scale) ? fontSize * scale : 1.f;
    style.sizePx = std::clamp(int(std::lround(px)), 1, kMaxTextSizePx);
    const float minPx = minFontSize * scale;
    // Capped at sizePx, which must therefore be set first; a minimum of 10 at scale 1.5 gives 15.
    style.minSizePx = bestFit && std::isfinite(minPx) ? std::clamp(int(std::lround(minPx)), 1, style.sizePx) : 0;
    // Alpha goes on the texture, so fades don't draw the text again.
    style.color = {color.r, color.g, color.b, 1};
    style.boxWidthPx = std::max(1, int(std::lround(pixelSize.x)));
    style.boxHeightPx = std::max(1, int(std::lround(pixelSize.y)));
    style.maxWidthPx = wrap ? style.boxWidthPx : 0;
    const int a = static_cast<int>(alignment);
    // TextAnchor runs in rows of three: MiddleRight is 5, so 5 % 3 = 2 is the column and 5 / 3 = 1
    // the row. Reordering it would break this and the numbers registered above.
    style.align = static_cast<TextAlign>(a % 3);
    style.vAlign = static_cast<TextVAlign>(a / 3);
    style.lineSpacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1.f;
    style.richText = richText;
}

void Text::Draw(const UiDrawState& state) {
    if (text.empty() || state.rect.w < 1 || state.rect.h < 1) return;
    const Color tint = DrawColor(state.alpha);
    // While preparing, a see-through text carries on, so its pixels are made before it shows.
    if (tint.a <= 0 && !state.preparing) return;
    FillStyle(wanted_, {state.rect.w, state.rect.h}, state.scale);
    if (!drawnValid_ || text != drawnText_ || !(wanted_ == drawnStyle_)) {
        surface_ = TextRenderer::Shared().Render(text, wanted_);
        drawnText_ = text;
        drawnStyle_ = wanted_;
        // Set even when Render returned nothing, so a failed text is not rendered again each
        // frame.
        drawnValid_ = true;
        ReleaseTexture();
        // Most of a text's box is empty; blending only the inked part saves most of the cost.
        ink_ = surface_ ? InkBounds(surface_.get()) : SDL_Rect{};
    }
    if (!surface_ || ink_.w <= 0) return;
    const Color fade = crossFadeColor();
    // The text's own colour is already in the pixels, so only the cross-fade's colour is applied
    // here; alpha was left out of the style and comes from the tint.
    const Color drawn{fade.r, fade.g, fade.b, tint.a};
    // UI rects have y going up, SDL has it going down: on a screen 1080 high, a rect at y 900 and
    // 100 high starts at row 80, and ink 12 rows into it at 92.
    const SDL_Rect dst{int(std::lround(state.rect.x)) + ink_.x,
                       int(std::lround(state.screenHeight - (state.rect.y + state.rect.h))) + ink_.y, ink_.w, ink_.h};
    if (tint.a > 0) NoteDraw(float(dst.x), float(dst.y), float(dst.w), float(dst.h));
    // A view of the inked part of the text's pixels.
    auto inked = [&] {
        SDL_Surface* s = surface_.get();
        // The view borrows surface_'s pixels without copying them, so it must not outlive
        // surface_, and freeing it leaves them intact.
        return SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + ptrdiff_t(ink_.y) * s->pitch + ink_.x * 4,
                                                  ink_.w, ink_.h, 32, s->pitch, s->format->format);
    };
    if (OutputPixels(state.renderer)) {
        texture_.reset();
        if (!inkPixels_) {
            SDL_Surface* view = inked();
            inkPixels_ = {view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, &SDL_FreeSurface};
            if (view) SDL_FreeSurface(view);
        }
        if (inkPixels_ &&
            BlendPixels(state.renderer, inkPixels_.get(), {0, 0, ink_.w, ink_.h},
                        {float(dst.x), float(dst.y), float(dst.w), float(dst.h)}, drawn))
            return;
    }
    // Reached when there are no output pixels to write to or blending did not succeed; the texture
    // takes over.
    inkPixels_.reset();
    // A texture works only with the renderer that made it, so a changed renderer needs a new one.
    if (!texture_ || !texture_->get() || texture_->renderer() != state.renderer) {
        texture_.reset();
        SDL_Surface* view = inked();
        SDL_Texture* made = view ? SDL_CreateTextureFromSurface(state.renderer, view) : nullptr;
        if (view) SDL_FreeSurface(view);
        // texture_ is still empty here, so the next draw tries again.
        if (!made) return;
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        texture_ = std::make_unique<TrackedTexture>(state.renderer, made);
    }
    if (tint.a <= 0) return;  // see-through: only its pixels were wanted
    SDL_Texture* t = texture_->get();
    SetTextureTint(t, drawn);
    SDL_RenderCopy(state.renderer, t, nullptr, &dst);
}

}  // namespace engine
