/*
 * Turns a page by tweening one angle, from which SetYAngle derives both the squeeze and the face
 * shown. OnClick moves the target in currentAngle, while yAngle_ holds the angle drawn now, and
 * listeners hear of a turn once the page is exactly on its target.
 */
#include "game/levelitem/Level31Item.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "game/levelcontroller/Level31Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level31Item>("Level31Item")
                      .Field("lv31Ctrl", &Level31Item::lv31Ctrl)
                      .Field("OnRatateComplete", &Level31Item::OnRatateComplete)
                      .Field("currentAngle", &Level31Item::currentAngle)
                      .Field("front", &Level31Item::front)
                      .Field("back", &Level31Item::back)
                      .Handler("OnClick", &Level31Item::OnClick);

constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kThinnest = 0.02f;  // edge-on, the page keeps a sliver of width

}  // namespace

void Level31Item::Start() { SetYAngle(yAngle_); }

// The cosine is negative between 90 and 270 degrees: a page at 180 gives -1 and counts as turned,
// one at 0 gives 1 and does not.
bool Level31Item::isTurnedOver() const { return std::cos(yAngle_ * engine::kDegToRad) < 0; }

void Level31Item::OnClick() {
    if (Level31Controller* ctrl = lv31Ctrl.Get()) ctrl->PlayPageSound();
    currentAngle.y += kHalfTurn;
    // The target goes 0, 180, then 360, which becomes 0, so the second turn runs back from 180 to
    // 0.
    if (std::fabs(currentAngle.y) >= kFullTurn) currentAngle = {0, 0, 0};
    const float to = currentAngle.y;
    // A tap in mid-turn ends the old tween, so that two never drive yAngle_ at once; the new one
    // starts from the angle drawn now.
    turn_.Kill();
    engine::Handle<Level31Item> self(this);
    turn_ = engine::Tween::To(
                this, [self] { return self ? self->yAngle_ : 0.f; },
                [self](float a) {
                    if (self) self->SetYAngle(a);
                },
                to, kTurnTime)
                .OnComplete([self, to] {
                    if (!self) return;
                    // The eased value can stop a hair short: the check wants the page exactly there.
                    self->SetYAngle(to);
                    self->OnRatateComplete.Invoke();
                });
}

void Level31Item::SetYAngle(float degrees) {
    yAngle_ = degrees;
    float across = std::cos(degrees * engine::kDegToRad);
    // At 90 degrees the cosine is about 0 and the width becomes 0.02, with the sign kept because
    // it picks the face. The result replaces the local x scale instead of multiplying it.
    if (std::fabs(across) < kThinnest) across = across < 0 ? -kThinnest : kThinnest;
    const engine::Vec3 s = transform().localScale();
    transform().SetLocalScale({across, s.y, s.z});
    const bool turned = across < 0;
    if (engine::GameObject* f = front.Get()) f->SetActive(!turned);
    if (engine::GameObject* b = back.Get()) b->SetActive(turned);
}

}  // namespace Amberlane::Level
