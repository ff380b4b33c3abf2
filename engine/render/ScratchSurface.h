#pragma once
// A scratch-off cover. With a SpriteRenderer on the same object, that sprite is the cover and
// is drawn with the erase mask; without one, a flat `coverColor` rect of `size` is.
// While touch 0 (or the mouse) is pressed over the cover and scratching is enabled, a circle
// of `brushRadius` is erased along the pointer's path each frame. onEraseProgress gets the
// erased fraction (0..1, of the cover's opaque cells) whenever it changes; Reset clears the
// mask without notifying.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ScratchMask.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TrackedTexture.h"

struct SDL_Texture;

namespace engine {

class SpriteRenderer;
class SpriteSource;

class ScratchSurface : public Component, public Renderable {
public:
    Color coverColor{0.56f, 0.53f, 0.49f, 1};  // without a sprite
    Vec2 size{1, 1};                           // world units, without a sprite
    Vec2 pivot{0.5f, 0.5f};                    // without a sprite
    float brushRadius = 0.3f;                  // world units
    bool scratchEnabled = true;
    int resolution = 128;                      // mask cells along each side (8..512)
    SortingLayer sortingLayer;                 // without a sprite (else the sprite's)
    int sortingOrder = 0;
    Event<float> onEraseProgress;

    // Handlers.
    void Enable() { scratchEnabled = true; }
    void Disable();
    void Reset();

    float eraseFraction() const { return mask_.erasedFraction(); }
    bool isScratching() const { return scratching_; }
    const ScratchMask& mask() const { return mask_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    RenderOrder renderOrder() const override;
    int renderLayer() const override;
    void Draw(RenderContext& ctx) override;
    // Called by the cover sprite instead of its own drawing.
    void DrawCover(const RenderContext& ctx, const SpriteQuad& quad, SpriteSource* source, int bucket);

private:
    SpriteRenderer* LinkSprite();
    SpriteQuad CoverQuad();
    void CountOpaqueCells(SpriteSource* source, bool mirrorX, bool mirrorY);
    SDL_Texture* UpdateTexture(const RenderContext& ctx, SpriteSource* source, int bucket, bool mirrorX, bool mirrorY);

    ScratchMask mask_;
    Handle<SpriteRenderer> sprite_;
    bool scratching_ = false;
    bool hasLast_ = false;
    Vec2 last_;
    float reported_ = 0;
    // The cover as drawn: a composite of the raster (or plain white) and the mask.
    std::unique_ptr<TrackedTexture> texture_;
    const SpriteSource* textureSource_ = nullptr;  // what the composite was made of
    int textureBucket_ = 0;
    bool textureMirrorX_ = false, textureMirrorY_ = false;
    std::vector<uint32_t> pixels_;
    const SpriteSource* countedFor_ = nullptr;
    int countedMirror_ = -1;
};

}  // namespace engine
