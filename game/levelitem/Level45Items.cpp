/*
 * Settles what happens when two dragged things are let go. A tuft of cotton changes sprite and
 * draw order while held, then either returns to its resting look or locks itself, tells the
 * controller, fades and is destroyed. OnTouchUp decides by isTakeOut, so OnHitInfo has to report
 * the drop before it. The son, released near enough to his target, snaps onto it and starts the
 * hand's tween.
 */
#include "game/levelitem/Level45Items.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/levelcontroller/Level45Controller.h"

namespace Amberlane::Level {
namespace {

const auto kRegCotton = engine::Register<Level45Cotton>("Level45Cotton")
                            .Field("lv45Ctrl", &Level45Cotton::lv45Ctrl)
                            .Field("ren", &Level45Cotton::ren)
                            .Field("originalCotton", &Level45Cotton::originalCotton)
                            .Field("takeCotton", &Level45Cotton::takeCotton)
                            .Field("cottonCollider", &Level45Cotton::cottonCollider)
                            .Field("drag", &Level45Cotton::drag)
                            .Field("isTakeOut", &Level45Cotton::isTakeOut)
                            .Handler("OnTouchDown", &Level45Cotton::OnTouchDown)
                            .Handler("OnHitInfo", &Level45Cotton::OnHitInfo)
                            .Handler("OnTouchUp", &Level45Cotton::OnTouchUp);
const auto kRegSon = engine::Register<Level45Son>("Level45Son")
                         .Field("handDoanim", &Level45Son::handDoanim)
                         .Field("target", &Level45Son::target)
                         .Field("collider", &Level45Son::collider)
                         .Field("distance", &Level45Son::distance)
                         .Field("drag", &Level45Son::drag)
                         .Handler("Check", &Level45Son::Check);

constexpr float kFadeTime = 0.5f;  // seconds

}  // namespace

// Saved before any touch can overwrite it with kHeldOrder; OnTouchUp needs it to put the tuft
// back.
void Level45Cotton::Start() {
    if (engine::SpriteRenderer* r = ren.Get()) iniSortingOrder = r->sortingOrder;
}

void Level45Cotton::OnTouchDown() {
    if (engine::SpriteRenderer* r = ren.Get()) {
        r->SetSprite(takeCotton.path);
        r->sortingOrder = kHeldOrder;
    }
}

// The match is by object name, so the drop object in the scene must be called exactly what
// kDropTarget says. A null or different hit changes nothing.
void Level45Cotton::OnHitInfo(engine::GameObject* hit) {
    if (hit && hit->name() == kDropTarget) isTakeOut = true;
}

void Level45Cotton::OnTouchUp() {
    engine::SpriteRenderer* r = ren.Get();
    // Drag and collider stay on in this branch, so the tuft can be picked up again.
    if (!isTakeOut) {
        if (r) {
            r->SetSprite(originalCotton.path);
            r->sortingOrder = iniSortingOrder;
        }
        return;
    }
    // Both go off before the fade, so the tuft cannot be grabbed during the half second it still
    // exists.
    if (Function::Drag* d = drag.Get()) d->SetEnabled(false);
    if (engine::BoxCollider2D* c = cottonCollider.Get()) c->SetEnabled(false);
    if (Level45Controller* ctrl = lv45Ctrl.Get()) ctrl->SetCotton();
    StartSequence(FadeAway());
}

// The wait lasts as long as the fade; destroying the object at once would take away the renderer
// being faded.
engine::Sequence Level45Cotton::FadeAway() {
    if (engine::SpriteRenderer* r = ren.Get()) engine::Tween::Fade(*r, 0, kFadeTime);
    co_await engine::Wait(kFadeTime);
    engine::Destroy(&gameObject());
}

void Level45Son::Check() {
    const engine::GameObject* t = target.Get();
    if (!t) return;
    const engine::Vec3 at = t->transform().position();
    const engine::Vec3 p = transform().position();
    const float dx = at.x - p.x, dy = at.y - p.y;
    // Squares are compared, which saves a root, and z is ignored. With distance 1, an offset of
    // 0.6 by 0.7 gives 0.85 and counts, while an offset of exactly 1 does not.
    if (dx * dx + dy * dy >= distance * distance) return;
    if (engine::TweenAnimation* hand = handDoanim.Get()) hand->DOPlay();
    // Takes over the target's z as well, though it played no part in the test.
    transform().SetPosition(at);
    if (engine::BoxCollider2D* c = collider.Get()) c->SetEnabled(false);
}

}  // namespace Amberlane::Level
