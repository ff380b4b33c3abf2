/*
 * Turns anchors, pivots and sizes into rects and scales, one parent-to-child step at a time.
 * Resolve does a single step; UiNodeOf collects the chain up to the topmost canvas and applies
 * Resolve back down it. Size, ScreenRect and ScreenCenter read the resulting node, and nothing is
 * cached, so each query walks the chain again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
const auto kReg = Register<RectTransform>("RectTransform")
                      .Field("anchorMin", &RectTransform::anchorMin)
                      .Field("anchorMax", &RectTransform::anchorMax)
                      .Field("pivot", &RectTransform::pivot)
                      .Field("sizeDelta", &RectTransform::sizeDelta)
                      .Field("anchoredPosition", &RectTransform::anchoredPosition)
                      .Handler("StretchToParent", &RectTransform::StretchToParent);
}  // namespace

UiNode RectTransform::Resolve(const UiNode& parent, const RectTransform* rt, const Transform& transform) {
    const Rect& p = parent.rect;
    const Vec3 local = transform.localPosition();
    const Vec3 localScale = transform.localScale();
    Rect rect = p;
    Vec2 pivotPoint = p.Center();
    if (rt) {
        const Vec2 aMin{p.x + p.w * rt->anchorMin.x, p.y + p.h * rt->anchorMin.y};
        const Vec2 aMax{p.x + p.w * rt->anchorMax.x, p.y + p.h * rt->anchorMax.y};
        const Vec2 size{aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
        // In a parent 200 wide at x 0, anchors 0.25 and 0.75 span 50 to 150; a sizeDelta of 20
        // makes the width 120. A pivot of 0.5 lands at 100, so the rect starts at 40.
        pivotPoint = {aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x + local.x,
                      aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y + local.y};
        rect = {pivotPoint.x - size.x * rt->pivot.x, pivotPoint.y - size.y * rt->pivot.y, size.x, size.y};
    } else {
        rect.x += local.x;
        rect.y += local.y;
        // Taken again after the move, so the element scales about its new centre.
        pivotPoint = rect.Center();
    }
    // The element's own space scales about its pivot: q -> pivot + (q - pivot) * localScale.
    UiNode node;
    node.rect = rect;
    node.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    // Keeps the pivot where the parent put it: with pivot 100, localScale 0.5, parent scale 2 and
    // parent offset 0, the offset is 100 and the scale 1, so the pivot still maps to 200.
    node.offset = {parent.offset.x + pivotPoint.x * (1 - localScale.x) * parent.scale.x,
                   parent.offset.y + pivotPoint.y * (1 - localScale.y) * parent.scale.y};
    return node;
}

std::optional<UiNode> UiNodeOf(const GameObject& object) {
    // The chain from the object up to the topmost canvas above it.
    const GameObject* chain[64];
    int count = 0;
    int top = -1;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Checked before the write, so the array can't overflow; a deeper chain is reported as
        // having no canvas.
        if (count == 64) return std::nullopt;  // deeper than any UI we build
        chain[count] = &t->gameObject();
        // Overwritten at each canvas met, so the outermost one wins.
        if (chain[count]->GetComponent<Canvas>()) top = count;
        ++count;
    }
    if (top < 0) return std::nullopt;
    UiNode node = Canvas::RootNode();
    // Starts just below the top canvas, because RootNode already stands for it; that canvas's own
    // transform is not applied.
    for (int i = top - 1; i >= 0; --i)
        node = RectTransform::Resolve(node, chain[i]->GetComponent<RectTransform>(), chain[i]->transform());
    return node;
}

Vec2 RectTransform::Size() const {
    if (auto node = UiNodeOf(gameObject())) return {node->rect.w, node->rect.h};
    // Without a canvas there is no parent rect to resolve against, so any anchor stretch is left
    // out.
    return sizeDelta;
}

std::optional<Rect> RectTransform::ScreenRect() const {
    if (auto node = UiNodeOf(gameObject())) return node->ScreenRect();
    return std::nullopt;
}

std::optional<Vec2> RectTransform::ScreenCenter() const {
    if (auto r = ScreenRect()) return r->Center();
    return std::nullopt;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace engine
