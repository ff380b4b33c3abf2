#pragma once
// Level 15's items: the camera parts, dragged onto the camera in order, and the mosaic
// pieces, each moved by one control in one direction.
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/function/Level_Circle_Drag.h"
#include "game/function/Level_Slider_Drag.h"
#include "game/levelcontroller/Level15Controller.h"

namespace Amberlane::Level {

// On each camera part; its object's name is its place in the order, "0" to "4".
class Level15CameraItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;       // where it rests
    engine::Handle<engine::GameObject> completePos;  // its image in place
    engine::Handle<Level15Controller> lv15Ctrl;
    std::string thisName;

    // Scene handlers: a release that did not place it, and the pick-up.
    void OnTurnBack();
    void BackPause();

    void GetHitInfo(engine::GameObject* hit);
    bool isPlaced() const { return isPlaced_; }

    void Start() override;

private:
    void Place();
    bool isPlaced_ = false;
};

// On each mosaic piece.
class Level15HunderdPictureItem : public engine::Component {
public:
    Lv15MoveStatus moveStatus = Lv15MoveStatus::left;
    int32_t movetype = 0;  // 0 left slider, 1 right slider, 2 little dial, 3 big dial
    float speed = 1;
    engine::Handle<Function::Level_Slider_Drag> slider;
    engine::Handle<Function::Level_Circle_Drag> circle;
    engine::Handle<engine::GameObject> circlePos;
    engine::Vec2 movePos, recordPos;

    void Move();

    void Awake() override;
};

class Level15HunderdPicture : public engine::Component {
public:
    engine::Handle<engine::GameObject> hunderdPicture;
};

}  // namespace Amberlane::Level
