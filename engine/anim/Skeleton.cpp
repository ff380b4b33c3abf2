/*
 * Combines a skeleton's setup values with the part poses, the figure pose, the skin and the tint,
 * and turns them into a sorted list of parts to draw. SetData sizes the pose array to the data's
 * parts, so one part index serves both. BuildDrawList walks that index and gets sprite and colour
 * from PartSprite and PartColor.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>

namespace engine {

namespace {
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // The skin pointer refers into the previous data, so it can't outlive the swap.
    skin_ = nullptr;
    parts_.assign(data_ ? data_->parts.size() : 0, PartPose{});
    drawList_.clear();
    drawList_.reserve(parts_.size());
    SetToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name) {
    if (name.empty() || name == "default") {
        skin_ = nullptr;
        return true;
    }
    const SkinData* skin = data_ ? data_->FindSkin(name) : nullptr;
    if (!skin) return false;
    skin_ = skin;
    return true;
}

const std::string& Skeleton::skinName() const {
    static const std::string kDefault = "default";
    return skin_ ? skin_->name : kDefault;
}

void Skeleton::SetToSetupPose() {
    figure_ = PartPose{};
    for (auto& p : parts_) p = PartPose{};
}

const std::string& Skeleton::PartSprite(int part) const {
    if (!data_ || part < 0 || part >= int(parts_.size())) return Empty();
    // A frame from the pose wins over the skin's sprite, which wins over the setup sprite.
    if (const std::string* frame = parts_[size_t(part)].frame) return *frame;
    if (skin_)
        for (const auto& [index, sprite] : skin_->sprites)
            if (index == part) return sprite;
    return data_->parts[size_t(part)].sprite;
}

Color Skeleton::PartColor(int part) const {
    if (!data_ || part < 0 || part >= int(parts_.size())) return color_;
    Color c = data_->parts[size_t(part)].color;
    if (skin_) {
        c = c * skin_->tint;
        for (const auto& [index, color] : skin_->colors)
            if (index == part) c = c * color;
    }
    c = c * color_;
    // Pose alphas scale only the alpha channel: 0.8 with part 0.5 and figure 0.5 gives 0.2.
    c.a *= parts_[size_t(part)].alpha * figure_.alpha;
    return c;
}

const std::vector<DrawnPart>& Skeleton::BuildDrawList() {
    drawList_.clear();
    if (!data_) return drawList_;
    const Vec2 figureScale = figure_.scale;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const SkeletonPartData& setup = data_->parts[i];
        const PartPose& pose = parts_[i];
        DrawnPart d;
        d.part = int(i);
        // Points at the string PartSprite picked, without copying it, so the list depends on the
        // pose, skin and data staying in place.
        d.sprite = &PartSprite(int(i));
        const Vec2 local = setup.position + pose.offset;
        // Scale comes before rotation, so the figure stretches along its own axes. Local (2, 1)
        // with scale (2, 1), no rotation and offset (10, 0) lands at (14, 1).
        d.position = figure_.offset + Rotate({local.x * figureScale.x, local.y * figureScale.y}, figure_.rotation);
        d.rotation = figure_.rotation + setup.rotation + pose.rotation;
        d.scale = {figureScale.x * setup.scale.x * pose.scale.x, figureScale.y * setup.scale.y * pose.scale.y};
        d.size = setup.size;
        d.color = PartColor(int(i));
        d.order = setup.order;
        drawList_.push_back(d);
    }
    // Insertion sort: stable, and unlike std::stable_sort it never allocates a buffer.
    for (size_t i = 1; i < drawList_.size(); ++i)
        for (size_t k = i; k > 0 && drawList_[k].order < drawList_[k - 1].order; --k)
            std::swap(drawList_[k], drawList_[k - 1]);
    return drawList_;
}

}  // namespace engine
