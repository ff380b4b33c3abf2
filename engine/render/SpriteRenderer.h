#pragma once
// Draws a sprite (SVG or PNG under assets/) at its object's transform. The natural size is
// the image's pixel size / pixelsPerUnit world units; `size` overrides it when non-zero.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class ScratchSurface;

class SpriteRenderer : public Component, public Renderable {
public:
    AssetRef<SpriteAsset> sprite;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower left
    Color color;             // tint and alpha
    bool flipX = false, flipY = false;
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    Vec2 size;               // world units; zero keeps the natural size
    Material material;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Handlers.
    void SetSprite(const std::string& path);
    void SetAlpha(float alpha);

    // Size in world units before the transform's scale; zero when the sprite can't be read.
    Vec2 LocalSize();
    Vec2 LocalSizeOf(SpriteSource* s) const;  // as LocalSize, for another image
    // The quad this renderer draws (world pivot, size, rotation, scale, flips, tint).
    SpriteQuad Quad();
    // The loaded image, or null without a sprite.
    SpriteSource* source();

    RenderOrder renderOrder() const override;
    int renderLayer() const override;
    void Draw(RenderContext& ctx) override;
    // Makes the raster Draw would use with `ctx` (a preparing one), drawing nothing: for a
    // scene's hidden art as it loads.
    void Prepare(RenderContext& ctx);
    // The same for sprite `path` at the size this renderer would draw it now: for a sprite an
    // animation will switch it to.
    void PrepareSprite(RenderContext& ctx, const std::string& path);

private:
    friend class ScratchSurface;
    void Render(RenderContext& ctx, bool show);
    void PrepareGrown(RenderContext& ctx, SpriteSource& s, const SpriteQuad& q, int bucket, float ownHeight);
    std::shared_ptr<SpriteSource> source_;
    Handle<ScratchSurface> cover_;  // a scratch surface masking this sprite
    const void* effectOf_ = nullptr;
    unsigned effectVersion_ = ~0u;
    float effectScale_ = -1;
    SpriteEffect effect_;
    RasterSize rasterSize_;
    TurnedCopy turned_;
    Color heldColor_;     // the tint as last drawn, and for how many frames it has held
    int colorHeld_ = -1;  // -1: not drawn yet
};

}  // namespace engine
