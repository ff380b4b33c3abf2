/*
 * Turns the length of a press into a distance: OnMouthPress slides the mask outwards, and
 * OnMouthClickUp reads how far it came, compares that with the interval of the eye numbered status
 * and slides it back. isPress pairs each release with one press. After the last eye isPass shuts
 * out further presses, and OnRainbowBack starts the closing animation once the mask is back.
 */
#include "game/levelcontroller/Level39Controller.h"

#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/levelitem/Level39Eye.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level39Controller> Registration() {
    engine::Register<Level39Controller> r("Level39Controller");
    LevelInfomationFields(r)
        .Field("eyes", &Level39Controller::eyes)
        .Field("itemDistance", &Level39Controller::itemDistance)
        .Field("rainbowMask", &Level39Controller::rainbowMask)
        .Field("mouthCollider", &Level39Controller::mouthCollider)
        .Field("rainbowInside", &Level39Controller::rainbowInside)
        .Field("status", &Level39Controller::status)
        .Field("isPass", &Level39Controller::isPass)
        .Field("isPress", &Level39Controller::isPress)
        .Handler("OnMouthPress", &Level39Controller::OnMouthPress)
        .Handler("OnMouthClickUp", &Level39Controller::OnMouthClickUp);
    return r;
}
const auto kReg = Registration();

constexpr float kPushTime = 5;  // seconds from in to all out
constexpr float kBackTime = 1;
constexpr int kEyes = 4;

}  // namespace

void Level39Controller::OnMouthPress() {
    if (isPress || isPass) return;
    engine::GameObject* mask = rainbowMask.Get();
    if (!mask) return;
    isPress = true;
    // Stops a slide back that is still running, so that two tweens do not pull the mask's x at
    // once.
    engine::Tweens::Pause(*mask);
    // From 0 this is 13.26 / 5 = 2.652 units a second, so a hold of two seconds brings x to about
    // 5.3. From further out the same five seconds make the push slower.
    engine::Tween::LocalMoveX(mask->transform(), kOutX, kPushTime).SetEase(engine::Ease::Linear);
}

// Each release ends the press, so the next press pushes again.
void Level39Controller::OnMouthClickUp() {
    if (!isPress) return;
    isPress = false;
    engine::GameObject* mask = rainbowMask.Get();
    if (!mask) return;
    const float x = mask->transform().localPosition().x;
    if (status >= 0 && status < kEyes && size_t(status) < itemDistance.size() && size_t(status) < eyes.size()) {
        const engine::Vec2 range = itemDistance[size_t(status)];
        // Both ends are excluded. A release opens one eye at most, and a miss leaves status as it
        // was.
        if (x > range.x && x < range.y) {
            if (Level39Eye* eye = eyes[size_t(status)].Get()) eye->Open();
            ++status;
            if (status == kEyes) {
                isPass = true;
                if (engine::Collider2D* c = mouthCollider.Get()) c->SetEnabled(false);
            }
        }
    }
    engine::Tweens::Pause(*mask);
    engine::Tween::LocalMoveX(mask->transform(), 0, kBackTime).OnComplete([this] { OnRainbowBack(); });
}

void Level39Controller::OnRainbowBack() {
    // Runs after each slide back that completes, but acts only once the fourth eye is done.
    if (!isPass) return;
    engine::TweenAnimation* inside = rainbowInside.Get();
    if (!inside) return;
    if (auto* sprite = inside->GetComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    if (engine::GameObject* mask = rainbowMask.Get()) mask->transform().SetLocalPosition({kOutX, 0, 0});
    inside->DOPlay();
}

}  // namespace Amberlane::Level
