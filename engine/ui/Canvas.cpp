/*
 * Enrols a canvas with the UI system while it is enabled and supplies the root node that layout
 * starts from.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
const auto kReg = Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
long long gEnableCounter = 0;
}  // namespace

void Canvas::OnEnable() {
    // Numbered before AddCanvas, so the canvas is added with its current number; enabling it again
    // takes a higher one.
    enableSequence_ = ++gEnableCounter;
    UiSystem::Instance().AddCanvas(*this);
}

void Canvas::OnDisable() { UiSystem::Instance().RemoveCanvas(*this); }

float Canvas::ScaleFactor() {
    // Match the reference height; a zero-sized screen still lays out (at no size).
    return std::max(Screen::height, 1) / float(Screen::kReferenceHeight);
}

UiNode Canvas::RootNode() {
    const float s = ScaleFactor();
    UiNode node;
    // At 1280x720, s is 0.667 and the rect is 1920x1080 reference pixels.
    node.rect = {0, 0, std::max(Screen::width, 1) / s, float(Screen::kReferenceHeight)};
    node.scale = {s, s};
    return node;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
