#pragma once
// An image on a canvas: a sprite (SVG or PNG from the sprite cache) or, without one, a
// plain rectangle of its colour. The colour tints the sprite. preserveAspect fits the
// sprite inside the rect without stretching; a filled image shows only fillAmount of
// itself, cut along one axis (progress bars, slider fills).
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    AssetRef<SpriteAsset> sprite;
    bool preserveAspect = false;
    Type imageType = Type::Simple;  // "type" names the component in scene files
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // fill from the right (or top) instead of the left (or bottom)
    float fillAmount = 1;      // 0..1, for Filled

    void SetSprite(const std::string& path);
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Draw(const UiDrawState& state) override;

private:
    std::shared_ptr<SpriteSource> source_;
    std::string sourcePath_;
    RasterSize rasterSize_;
};

}  // namespace engine
