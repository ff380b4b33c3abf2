/*
 * Moves a held eye across the grid one square at a time. Pressing an eye stores it in the
 * controller's dragingItem; squares the pointer then enters read it from there and take the eye if
 * they are empty neighbours. Releasing it is reported to the controller.
 */
#include "game/levelitem/Level20Items.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level20Controller.h"

namespace Amberlane::Level {
namespace {

const auto kSquareReg = engine::Register<Level20Square>("Level20Square")
                            .Field("lv20Ctrl", &Level20Square::lv20Ctrl)
                            .Field("squareIndex", &Level20Square::squareIndex);

const auto kEyeReg = engine::Register<Level20EyeItem>("Level20EyeItem");

constexpr int32_t kGridWidth = 4;

// Neighbours by index only: the end of one row and the start of the next count as adjacent.
bool IsNeighbour(int32_t from, int32_t to) {
    // From square 5 the neighbours are 1, 4, 6 and 9.
    const int32_t d = to - from;
    return d == -kGridWidth || d == -1 || d == 1 || d == kGridWidth;
}

}  // namespace

void Level20Square::OnPointerEnter(engine::PointerEventData&) {
    Level20Controller* ctrl = lv20Ctrl.Get();
    Level20EyeItem* eye = ctrl ? ctrl->dragingItem.Get() : nullptr;
    // Any child counts as an occupant, so a square must have no other children to be enterable.
    if (!eye || !IsNeighbour(eye->currentIndex(), squareIndex) || transform().childCount() > 0) return;
    engine::Audio::Play("U1_Connect");
    // Index and parent change together: the index decides which squares are next in reach, and the
    // parent is what marks this square full and the old one free.
    eye->SetCurrentIndex(squareIndex);
    eye->transform().SetParent(&transform(), false);
    eye->transform().SetLocalPosition({0, 0, 0});
}

// Takes the starting index from the parent square; an eye placed elsewhere keeps 0.
void Level20EyeItem::Start() {
    if (engine::Transform* parent = transform().parent())
        if (auto* square = parent->gameObject().GetComponent<Level20Square>()) currentIndex_ = square->squareIndex;
}

// Looks the controller up on first use and keeps it; while none is found, each call searches
// again.
Level20Controller* Level20EyeItem::Controller() {
    if (!ctrl_.Get()) ctrl_ = engine::World::Instance().FindObjectOfType<Level20Controller>();
    return ctrl_.Get();
}

void Level20EyeItem::OnPointerDown(engine::PointerEventData&) {
    engine::Audio::Play("U1_ObjectClick");
    if (Level20Controller* ctrl = Controller()) ctrl->dragingItem = this;
}

void Level20EyeItem::OnPointerUp(engine::PointerEventData&) {
    if (Level20Controller* ctrl = Controller()) ctrl->OnEyeReleased();
}

}  // namespace Amberlane::Level
