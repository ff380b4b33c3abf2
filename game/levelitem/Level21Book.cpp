/*
 * Handles a book dragged towards a hand. Until isArrive is set, a release slides the book back;
 * arrival sets it for good, hands the book over and starts the "MoveOut" tweens.
 */
#include "game/levelitem/Level21Book.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level21Book>("Level21Book")
                      .Field("hand", &Level21Book::hand)
                      .Field("handDoanim", &Level21Book::handDoanim)
                      .Field("isArrive", &Level21Book::isArrive)
                      .Handler("OnArrive", &Level21Book::OnArrive)
                      .Handler("OnClickDown", &Level21Book::OnClickDown)
                      .Handler("OnClickUp", &Level21Book::OnClickUp);

constexpr float kSlideBackTime = 0.5f;

}  // namespace

void Level21Book::Start() { drag = GetComponent<Function::Drag>(); }

// Stops a slide back still in progress, so it does not work against the new drag.
void Level21Book::OnClickDown() { engine::Tweens::Pause(gameObject()); }

void Level21Book::OnClickUp() {
    if (isArrive) return;
    // The Drag's lower x limit doubles as the resting place, so changing that limit also moves
    // where the book returns.
    if (Function::Drag* d = drag.Get())
        engine::Tween::MoveX(transform(), d->minLimit.x, kSlideBackTime).SetLink(gameObject());
}

void Level21Book::OnArrive() {
    if (isArrive) return;
    // Set first, so the release that follows an arrival does not slide the book out of the hand.
    isArrive = true;
    // Parented before "MoveOut" starts, so the book travels with the hand.
    if (engine::GameObject* h = hand.Get()) transform().SetParent(&h->transform(), true);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    engine::Tweens::Play("MoveOut");
}

}  // namespace Amberlane::Level
