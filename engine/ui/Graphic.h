#pragma once
// Something a canvas draws: an image or a text. Its colour is multiplied by a cross-fade
// colour that buttons and toggles drive at run time (press tint, checkmark fade) so the
// colour set in the scene is never overwritten, and by the alpha of the groups above it.
// A raycast target takes the pointer over its rect and blocks world input beneath.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

struct SDL_Renderer;

namespace engine {

// What a graphic needs to draw itself this frame.
struct UiDrawState {
    SDL_Renderer* renderer = nullptr;
    int screenHeight = 0;  // pixels; the renderer's y axis points down
    float scale = 1;       // screen pixels per reference pixel here (canvas and local scales)
    Rect rect;             // the graphic's screen rect, pixels, origin lower left
    float alpha = 1;       // of the groups above
    bool preparing = false;  // the unseen frame a scene's load draws: see-through ones make their images too
                             // (images within that frame's rasterising allowance)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    void SetCrossFadeColor(Color c) { crossFade_ = c; }
    Color crossFadeColor() const { return crossFade_; }
    // color x cross-fade, alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    virtual void Draw(const UiDrawState& state) = 0;

private:
    Color crossFade_ = Color::White();
};

}  // namespace engine
