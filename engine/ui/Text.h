#pragma once
// A text on a canvas, drawn through the shared text renderer (shaping, fallback fonts,
// <color=...> tags). Sizes are reference pixels; the text is drawn at the canvas scale and
// kept as a texture until its string, style, size or rect changes.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/text/TextRenderer.h"
#include "engine/text/TextStyle.h"
#include "engine/render/TrackedTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = "Font/TaipeiSansTC";  // a font resource of the font map
    float fontSize = 32;                     // reference pixels (em height)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines at the rect's width
    bool richText = true;      // honour <color=...> tags
    float lineSpacing = 1;     // times the font's line height
    // Best fit: a text too big for its rect shrinks, down to minFontSize, before it is cut
    // with an ellipsis.
    bool bestFit = false;
    float minFontSize = 10;    // reference pixels

    void OnDisable() override;
    void OnDestroy() override;

    void SetText(const std::string& value) { text = value; }
    void SetFont(const std::string& resource) { font = resource; }
    void SetFontSize(float size) { fontSize = size; }

    // The request handed to the text renderer for a rect of pixelSize at a scale (screen
    // pixels per reference pixel).
    TextStyle StyleFor(Vec2 pixelSize, float scale) const;
    void FillStyle(TextStyle& out, Vec2 pixelSize, float scale) const;
    // What was last drawn (null before the first draw or for an empty text).
    const TextSurface& renderedSurface() const { return surface_; }

    void Draw(const UiDrawState& state) override;

private:
    void ReleaseTexture();

    TextSurface surface_;
    SDL_Rect ink_{};  // the part of surface_ with any pixel in it; only that is drawn
    std::unique_ptr<TrackedTexture> texture_;
    // Drawing in software: the inked part in the screen's pixel layout, blended in (no texture).
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> inkPixels_{nullptr, nullptr};
    std::string drawnText_;
    TextStyle drawnStyle_;
    TextStyle wanted_;  // reused each frame, so an unchanged text costs no allocation
    bool drawnValid_ = false;
};

}  // namespace engine
