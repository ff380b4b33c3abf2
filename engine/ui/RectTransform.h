#pragma once
// Where a UI element sits inside its parent, in reference pixels of the 1920x1080 screen.
// Anchors are fractions of the parent's rect; with both anchors equal the element has a
// fixed size (sizeDelta), with them apart it stretches and sizeDelta is what it adds.
// The pivot (a fraction of the element's own rect) is the point anchoredPosition places and
// the point the Transform's localScale scales about. The Transform's localPosition (x, y)
// is added to anchoredPosition, so tweens and scripts that move a Transform move UI too.
// Elements are drawn unrotated.
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/UiNode.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    // The element's size in reference pixels, resolved against its parent.
    Vec2 Size() const;
    // Pixels on screen (origin lower left); empty when the element is not under a canvas.
    std::optional<Rect> ScreenRect() const;
    std::optional<Vec2> ScreenCenter() const;

    // Stretches over the whole parent (anchors 0..1, no size added, centred).
    void StretchToParent();

    // Lays out one element inside its parent's node. rt may be null: such an object covers
    // its parent's rect (moved by its Transform).
    static UiNode Resolve(const UiNode& parent, const RectTransform* rt, const Transform& transform);
};

// The node of any object under a canvas, resolved parent-first from the top canvas;
// nothing when no ancestor (or the object itself) carries a Canvas.
std::optional<UiNode> UiNodeOf(const GameObject& object);

}  // namespace engine
