#pragma once
// The posed figure of a skeletal animation: figure and part poses, the skin and the tint.
// AnimationState writes the pose; the skeleton components draw it (world) or expose it (UI).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

struct PartPose {
    Vec2 offset;  // added to the part's setup position
    float rotation = 0;  // degrees, added to the setup rotation
    Vec2 scale{1, 1};    // multiplies the setup scale
    float alpha = 1;
    const std::string* frame = nullptr;  // sprite set by an animation, null for skin/setup
};

// One part as drawn, in the object's local space (units, degrees), sorted by order.
struct DrawnPart {
    int part = -1;
    const std::string* sprite = nullptr;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 size;  // setup size, 0 = the sprite's own
    Color color;
    int order = 0;
};

class Skeleton {
public:
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // "" or "default" clears the skin; an unknown name changes nothing and returns false.
    bool SetSkin(std::string_view name);
    const SkinData* skin() const { return skin_; }
    const std::string& skinName() const;

    void SetColor(Color tint) { color_ = tint; }
    Color color() const { return color_; }

    void SetToSetupPose();
    PartPose& figure() { return figure_; }
    const PartPose& figure() const { return figure_; }
    std::vector<PartPose>& parts() { return parts_; }
    const std::vector<PartPose>& parts() const { return parts_; }

    // Sprite after frames, skin and setup; colour after tint, skin, part colour and alphas.
    const std::string& PartSprite(int part) const;
    Color PartColor(int part) const;
    // Recomputes and returns every part as drawn (no allocation once sized).
    const std::vector<DrawnPart>& BuildDrawList();

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    Color color_;
    PartPose figure_;
    std::vector<PartPose> parts_;
    std::vector<DrawnPart> drawList_;
};

}  // namespace engine
