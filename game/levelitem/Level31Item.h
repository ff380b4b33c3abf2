#pragma once
// A page of level 31's book. A tap turns it over (half a turn about its upright axis) in
// 0.5 s; a page turned twice is back where it began. It is drawn by squeezing it across
// (the cosine of its turn), showing its back while the back faces the player.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace Amberlane::Level {

class Level31Controller;

class Level31Item : public engine::Component {
public:
    static constexpr float kTurnTime = 0.5f;

    engine::Handle<Level31Controller> lv31Ctrl;
    engine::Event<> OnRatateComplete;  // a turn has ended
    engine::Vec3 currentAngle;         // the page's target angles, degrees (y is the turn)
    engine::Handle<engine::GameObject> front, back;  // its two faces

    void Start() override;

    // Scene handler: the tap on the page.
    void OnClick();

    // The page's turn as drawn now, degrees.
    float yAngle() const { return yAngle_; }
    bool isTurnedOver() const;

private:
    void SetYAngle(float degrees);

    float yAngle_ = 0;
    engine::Tween turn_;
};

}  // namespace Amberlane::Level
