#pragma once
// A light: an additive, tinted glow drawn after the sprites of its sorting layer and order.
// A soft disc of `radius` world units, or `sprite` (drawn additively at its own size).
// intensity scales the glow (up to 4).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteCache.h"

struct SDL_Surface;

namespace engine {

class Light2D : public Component, public Renderable {
public:
    Color color{1, 0.95f, 0.8f, 1};
    float intensity = 1;
    float radius = 1;  // world units
    AssetRef<SpriteAsset> sprite;
    float pixelsPerUnit = 100;
    SortingLayer sortingLayer;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetIntensity(float value) { intensity = value; }

    RenderOrder renderOrder() const override;
    int renderLayer() const override;
    void Draw(RenderContext& ctx) override;

private:
    std::shared_ptr<SpriteSource> source_;
    RasterSize rasterSize_;
    // Drawing in software, the disc at the size it is drawn (added texel for pixel).
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> disc_{nullptr, nullptr};
};

}  // namespace engine
