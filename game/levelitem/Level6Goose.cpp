/*
 * Looks up the skeleton once in Awake and gives it color in every Update, so whatever changes the
 * field needs no further call. The four zone handlers all go through SetZone, which switches a
 * zone's whole object on or off and skips an unset one.
 */
#include "game/levelitem/Level6Goose.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level6Goose>("Level6Goose")
                      .Field("color", &Level6Goose::color)
                      .Field("leftCollider", &Level6Goose::leftCollider)
                      .Field("rightCollider", &Level6Goose::rightCollider)
                      .Handler("OpenLeftCollider", &Level6Goose::OpenLeftCollider)
                      .Handler("OpenRightCollider", &Level6Goose::OpenRightCollider)
                      .Handler("CloseLeftCollider", &Level6Goose::CloseLeftCollider)
                      .Handler("CloseRightCollider", &Level6Goose::CloseRightCollider);

}  // namespace

// The skeleton must sit on this same object; without one the tint has no effect.
void Level6Goose::Awake() { skeleton = gameObject().GetComponent<engine::SkeletonAnimation>(); }

void Level6Goose::Update() {
    if (engine::SkeletonAnimation* s = skeleton.Get()) s->SetColor(color);
}

void Level6Goose::SetZone(const engine::Handle<engine::GameObject>& zone, bool open) {
    if (engine::GameObject* z = zone.Get()) z->SetActive(open);
}

}  // namespace Amberlane::Level
