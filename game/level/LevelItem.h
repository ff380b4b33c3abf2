#pragma once
// One painting of the gallery strip. The strip keeps a handful of them and moves them from
// one end to the other as the player walks, so showing a level only swaps the picture, the
// cover and the lit flag; nothing here allocates once the paths have grown to size.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteCache.h"

namespace engine {
class SpriteRenderer;
}

namespace Amberlane::UI {
class UI_PressFeedback;
}

namespace Amberlane::Level {

class LevelItem : public engine::Component {
public:
    // The folder holding one picture per level, named by the id in three digits ("016.svg").
    std::string atlas = "art/gallery/paintings";
    engine::Handle<engine::SpriteRenderer> ren;      // the picture
    engine::Handle<engine::SpriteRenderer> maskRen;  // the cover of an unlit painting
    std::vector<engine::AssetRef<engine::SpriteAsset>> mask;  // covers to pick from
    engine::Handle<UI::UI_PressFeedback> sprite_Feedback;
    bool sporLightState = false;  // lit: the level may be played

    // Shows level `id`: its picture, and a random cover unless it is lit.
    void UpdateItem(int id);
    // The press tint: only a lit painting darkens, every release brings the colour back.
    void OnClickDown();
    void OnClickUp();

    int levelId() const { return levelId_; }
    const std::string& picturePath() const { return picture_; }

    void Awake() override;

private:
    std::string picture_;  // reused for every picture path
    int levelId_ = 0;
    bool warnedNoCover_ = false;
};

}  // namespace Amberlane::Level
