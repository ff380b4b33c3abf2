/*
 * Drives two kinds of picture parts. Camera items are dropped in numbered order: GetHitInfo
 * compares the item's name with the controller's cameraStatus, and Place shows the finished image
 * and removes the item. Puzzle pieces each draw a random control, direction and speed in Awake,
 * subscribe to that control, and recompute their position in Move whenever its value changes.
 */
#include "game/levelitem/Level15Items.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {
namespace {

const auto kCameraItemReg = engine::Register<Level15CameraItem>("Level15CameraItem")
                                .Field("target", &Level15CameraItem::target)
                                .Field("completePos", &Level15CameraItem::completePos)
                                .Field("lv15Ctrl", &Level15CameraItem::lv15Ctrl)
                                .Field("thisName", &Level15CameraItem::thisName)
                                .Handler("OnTurnBack", &Level15CameraItem::OnTurnBack)
                                .Handler("BackPause", &Level15CameraItem::BackPause);

const auto kPieceReg = engine::Register<Level15HunderdPictureItem>("Level15HunderdPictureItem")
                           .Field("moveStatus", &Level15HunderdPictureItem::moveStatus)
                           .Field("movetype", &Level15HunderdPictureItem::movetype)
                           .Field("speed", &Level15HunderdPictureItem::speed)
                           .Field("movePos", &Level15HunderdPictureItem::movePos)
                           .Field("recordPos", &Level15HunderdPictureItem::recordPos);

const auto kPictureReg = engine::Register<Level15HunderdPicture>("Level15HunderdPicture")
                             .Field("hunderdPicture", &Level15HunderdPicture::hunderdPicture);

constexpr float kTurnBackTime = 1.0f;
constexpr float kMinSpeed = 0.5f, kMaxSpeed = 2.0f;
constexpr int kMoveStatuses = 6, kControls = 4;

// The controls the pieces look up by name, in movetype order.
constexpr const char* kControlNames[] = {"Left_Slider", "Right_Slider", "LittlecircleCollider", "BigcircleCollider"};
constexpr const char* kDialImageNames[] = {"Littlecircle", "Bigcircle"};

}  // namespace

// ---- Level15CameraItem ----

void Level15CameraItem::Start() {
    // The object's name is the part's number, so renaming the object in the scene changes when it
    // can be placed.
    thisName = gameObject().name();
    if (auto* drag = gameObject().GetComponent<Function::Drag>())
        drag->OnHitInfoCallBack.AddListener(*this, [this](engine::GameObject* hit) { GetHitInfo(hit); });
}

void Level15CameraItem::GetHitInfo(engine::GameObject* hit) {
    Level15Controller* ctrl = lv15Ctrl.Get();
    if (!ctrl || !hit || isPlaced_) return;
    // Part 4 does not advance the counter: it waits until cameraStatus is at its last value and
    // must also land on kEventCollider2.
    if (thisName == "4") {
        if (ctrl->cameraStatus == Level15Controller::kLastCameraStatus && hit->name() == Level15Controller::kEventCollider2)
            Place();
        return;
    }
    // At status 2 only the part named "2" is accepted, and the counter moves to 3 unless 2 is
    // already the last value. A part dropped out of turn is simply not placed.
    if (thisName == std::to_string(ctrl->cameraStatus)) {
        if (ctrl->cameraStatus != Level15Controller::kLastCameraStatus) ++ctrl->cameraStatus;
        Place();
    }
}


void Level15CameraItem::Place() {
    if (engine::GameObject* image = completePos.Get()) image->SetActive(true);
    // The drag's release still runs after this report: the part is gone from the picture now,
    // so the turn-back that follows has nothing to move.
    isPlaced_ = true;
    // Called after GetHitInfo has moved the counter, so the controller updates its collider for
    // the next part, not this one.
    if (Level15Controller* ctrl = lv15Ctrl.Get()) ctrl->UpdateCameraCollider();
    gameObject().SetActive(false);
    engine::World::Instance().Destroy(&gameObject());
}

void Level15CameraItem::OnTurnBack() {
    if (isPlaced_) return;
    // The target's local position is used as this part's own, so the two coincide only if their
    // parents share the same frame.
    if (engine::GameObject* home = target.Get())
        engine::Tween::LocalMove(transform(), home->transform().localPosition(), kTurnBackTime);
}

void Level15CameraItem::BackPause() {
    if (isPlaced_) return;
    engine::Tweens::Pause(gameObject());
}

// ---- Level15HunderdPictureItem ----

void Level15HunderdPictureItem::Awake() {
    speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
    // The direction and control draws have to stay below 6 and 4: movetype indexes kControlNames,
    // where 4 would be past the end.
    moveStatus = Lv15MoveStatus(engine::Random::Range(0, kMoveStatuses));
    movetype = engine::Random::Range(0, kControls);
    // The starting place is kept as the origin for every later move; a control that reads 0 brings
    // the piece back to it.
    recordPos = movePos = transform().localPosition().xy();

    engine::World& world = engine::World::Instance();
    // Inactive objects are searched too, so a piece can subscribe to a control that is still
    // hidden.
    engine::GameObject* control = world.FindIncludingInactive(kControlNames[movetype]);
    if (!control) {
        engine::LogError(std::string("[Level15HunderdPictureItem] No control named \"") + kControlNames[movetype] + "\"");
        return;
    }
    auto move = [this] { Move(); };
    // Types 0 and 1 are sliders, 2 and 3 dials. Type 3 listens to "BigcircleCollider" and, through
    // index 3 - 2 = 1, reads its turn from "Bigcircle": the collider reports the change, the image
    // holds the angle.
    if (movetype < 2) {
        slider = control->GetComponent<Function::Level_Slider_Drag>();
        if (Function::Level_Slider_Drag* s = slider.Get()) s->onValueChange.AddListener(*this, move);
    } else {
        circle = control->GetComponent<Function::Level_Circle_Drag>();
        circlePos = world.FindIncludingInactive(kDialImageNames[movetype - 2]);
        if (Function::Level_Circle_Drag* c = circle.Get()) c->onValueChange.AddListener(*this, move);
    }
}

void Level15HunderdPictureItem::Move() {
    // Stays 0 if the control is gone, which leaves the piece at recordPos.
    float v = 0;
    if (movetype < 2) {
        // The sign is dropped because moveStatus alone sets the direction: a slider at -0.5 and
        // one at 0.5 both give 1 at speed 2.
        if (Function::Level_Slider_Drag* s = slider.Get()) v = std::fabs(s->moveValue()) * speed;
    } else if (engine::GameObject* dial = circlePos.Get()) {
        v = speed * Level15Controller::DialQuaternionZ(*dial);
    }
    // Starting from recordPos each time keeps moves from adding up. A left-moving piece from x 3
    // with v 1 stands at 2, however often that value is reported.
    movePos = recordPos;
    switch (moveStatus) {
        case Lv15MoveStatus::left: movePos.x -= v; break;
        case Lv15MoveStatus::right: movePos.x += v; break;
        case Lv15MoveStatus::up: movePos.y += v; break;
        case Lv15MoveStatus::down: movePos.y -= v; break;
        // The diagonals shift both axes by the full v, so the piece travels about 1.41 times as
        // far as a straight one.
        case Lv15MoveStatus::topLeft: movePos.x -= v, movePos.y += v; break;
        case Lv15MoveStatus::bottomRight: movePos.x += v, movePos.y -= v; break;
    }
    // The local z becomes 0 on the first move, whatever it was before.
    transform().SetLocalPosition({movePos.x, movePos.y, 0});
}

}  // namespace Amberlane::Level
