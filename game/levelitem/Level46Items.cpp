/*
 * Turns pointer and drop events into calls on the shared Level46Controller instance. Berries
 * report being entered or pressed, the background reports a failed stroke, and a dropped slice
 * swaps itself for the one waiting on the plate. A berry's state lives in its child object and
 * collider, which SetBerry switches together.
 */
#include "game/levelitem/Level46Items.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Amberlane::Level {
namespace {

const auto kRegBerry = engine::Register<Level46Berry>("Level46Berry")
                           .Field("index", &Level46Berry::index)
                           .Field("size", &Level46Berry::size)
                           .Handler("SetBerry", &Level46Berry::SetBerry)
                           .Handler("BerryFail", &Level46Berry::BerryFail);
const auto kRegBackground = engine::Register<Level46Background>("Level46Background");
const auto kRegPie = engine::Register<Level46Pie>("Level46Pie").Handler("GetHitInfo", &Level46Pie::GetHitInfo);

// Gives null for an object without children, so callers test the result.
engine::GameObject* FirstChild(const engine::GameObject& o) {
    engine::Transform* child = o.transform().GetChild(0);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// SetBerry and isPicked work through these two handles, so they have no effect or answer false
// until Start has run.
void Level46Berry::Start() {
    berryCollider = GetComponent<engine::BoxCollider2D>();
    berry = FirstChild(gameObject());
}

void Level46Berry::OnMouseEnter() {
    if (Level46Controller* ctrl = Level46Controller::instance) ctrl->BerryEnter(this);
}

// A finger put down on the berry it already rests over enters nothing: the press counts.
void Level46Berry::OnMouseDown() { OnMouseEnter(); }

// Look and collider are opposites: a picked berry shows its child and takes no more pointer events
// until BerryFail reverses both.
void Level46Berry::SetBerry(bool value) {
    if (engine::GameObject* look = berry.Get()) look->SetActive(value);
    if (engine::BoxCollider2D* c = berryCollider.Get()) c->SetEnabled(!value);
}

void Level46Berry::BerryFail() { SetBerry(false); }

bool Level46Berry::isPicked() const {
    const engine::GameObject* look = berry.Get();
    return look && look->activeSelf();
}

void Level46Background::OnMouseEnter() {
    if (Level46Controller* ctrl = Level46Controller::instance) ctrl->OnBerryFail();
}

void Level46Pie::GetHitInfo(engine::GameObject* hit) {
    if (!hit) return;
    // With its collider off, the plate can't be hit by another slice.
    if (auto* c = hit->GetComponent<engine::BoxCollider2D>()) c->SetEnabled(false);
    if (engine::GameObject* placed = FirstChild(*hit)) placed->SetActive(true);
    if (Level46Controller* ctrl = Level46Controller::instance) ctrl->SetPiebreak();
    engine::Destroy(&gameObject());
}

}  // namespace Amberlane::Level
