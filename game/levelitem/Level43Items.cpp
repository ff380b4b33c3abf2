/*
 * Runs a room of draggable cubes, a lamp pull, a door and the scene changes of a closing
 * animation. The controller is the shared state: it maps directions to slots, hands out draw
 * orders and holds the flag that blocks swaps. A held cube looks for a neighbour in reach and asks
 * the controller to switch the two, which SetInfo then carries out on a cube. The controller's
 * OnCentral and OnSpread events draw the cubes together and send them back to their slots.
 */
#include "game/levelitem/Level43Items.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level43Cube> CubeRegistration() {
    engine::Register<Level43Cube> r("Level43Cube");
    r.Field("direction", &Level43Cube::direction)
        .Field("lv43Ctrl", &Level43Cube::lv43Ctrl)
        .Field("mark", &Level43Cube::mark)
        .Field("otherCube", &Level43Cube::otherCube)
        .Field("cubeRen", &Level43Cube::cubeRen)
        .Field("markRen", &Level43Cube::markRen)
        .Field("dragCollider", &Level43Cube::dragCollider)
        .Field("isClick", &Level43Cube::isClick)
        .Handler("OnClickDown", &Level43Cube::OnClickDown)
        .Handler("OnClickUp", &Level43Cube::OnClickUp)
        .Handler("OnCentral", &Level43Cube::OnCentral)
        .Handler("OnSpread", &Level43Cube::OnSpread);
    return r;
}
const auto kCubeReg = CubeRegistration();

const auto kLightReg = engine::Register<Level43Light>("Level43Light")
                           .Field("lv43Ctrl", &Level43Light::lv43Ctrl)
                           .Field("boxCollider", &Level43Light::boxCollider)
                           .Field("standPoint", &Level43Light::standPoint)
                           .Field("isClick", &Level43Light::isClick)
                           .Handler("OnClickDown", &Level43Light::OnClickDown)
                           .Handler("OnClickUp", &Level43Light::OnClickUp)
                           .Handler("OnMoveArrive", &Level43Light::OnMoveArrive);

const auto kDoorReg = engine::Register<Level43Door>("Level43Door")
                          .Field("lv43Ctrl", &Level43Door::lv43Ctrl)
                          .Handler("OnClickDown", &Level43Door::OnClickDown)
                          .Handler("OnClickUp", &Level43Door::OnClickUp);

const auto kGroundReg = engine::Register<Level43AllGround>("Level43AllGround")
                            .Field("parent", &Level43AllGround::parent)
                            .Field("closeActive", &Level43AllGround::closeActive)
                            .Field("light", &Level43AllGround::light)
                            .Handler("SetParent", &Level43AllGround::SetParent)
                            .Handler("OpenLight", &Level43AllGround::OpenLight);

using Direction = Level43Controller::Direction;

constexpr float kMoveTime = 0.5f;   // seconds
constexpr float kScaleTime = 0.3f;
constexpr float kHeldScale = 1.2f;
constexpr float kSwapDistance = 2;  // world units in the x-y plane
constexpr float kRoomLight = 1.5f;
constexpr float kDoorOpenBelow = -5;  // local y
constexpr float kDoorAwayY = -12;
constexpr float kDoorRestY = -0.18f;
constexpr float kDoorAwayTime = 1.5f;
constexpr float kDoorFadeTime = 2;
constexpr float kDoorBackTime = 0.5f;
constexpr int kCloseSortingOrder = 31;

// Draw orders (cube, mark) of a slot while drawn together: the middle at the back.
std::pair<int, int> CentralOrder(Direction d) {
    // Marks get 10 to 14 and cubes 1 to 5, so while drawn together no cube covers a mark.
    switch (d) {
        case Direction::Middle: return {1, 10};
        case Direction::TopRight: return {5, 14};
        case Direction::TopLeft: return {4, 13};
        case Direction::BottomRight: return {3, 12};
        case Direction::BottomLeft: return {2, 11};
    }
    // Reached only by a value outside the enum, which is treated as the middle.
    return {1, 10};
}

}  // namespace

// ---- the cube ----

void Level43Cube::Start() {
    // The delay equals the move time, so a cube reaches its slot one second after Start.
    if (Level43Controller* ctrl = lv43Ctrl.Get())
        if (engine::GameObject* slot = ctrl->GetTargetTransform(direction))
            engine::Tween::Move(transform(), slot->transform().position(), kMoveTime).SetDelay(kMoveTime);
    if (engine::GameObject* m = mark.Get()) m->SetActive(false);
}

void Level43Cube::OnEnable() {
    Level43Controller* ctrl = lv43Ctrl.Get();
    if (!ctrl) return;
    // The returned ids are kept so that OnDisable can remove exactly these listeners; otherwise
    // enabling the cube again would make it answer twice.
    central_ = ctrl->OnCentral.AddListener(*this, [this] { OnCentral(); });
    spread_ = ctrl->OnSpread.AddListener(*this, [this] { OnSpread(); });
}

void Level43Cube::OnDisable() {
    Level43Controller* ctrl = lv43Ctrl.Get();
    if (!ctrl) return;
    ctrl->OnCentral.RemoveListener(central_);
    ctrl->OnSpread.RemoveListener(spread_);
}

void Level43Cube::OnClickDown() {
    // Halts a slide still under way, which would pull against the drag. It comes before the scale
    // tween so as not to halt that one too.
    engine::Tweens::Pause(gameObject());
    engine::Tween::Scale(transform(), kHeldScale, kScaleTime);
    isClick = true;
    Level43Controller* ctrl = lv43Ctrl.Get();
    if (!ctrl) return;
    // The counter is shared, so a newly grabbed cube gets a higher order than cubes grabbed before
    // it: from 5, the cube takes 6 and its mark 7.
    ++ctrl->sortingOrder;
    if (engine::SpriteRenderer* r = cubeRen.Get()) r->sortingOrder = ctrl->sortingOrder;
    if (engine::SpriteRenderer* r = markRen.Get()) r->sortingOrder = ctrl->sortingOrder + 1;
}

void Level43Cube::OnClickUp() {
    engine::Tween::Scale(transform(), 1, kScaleTime);
    // The direction is read at release, so a cube given another slot while held goes to the new
    // one.
    if (Level43Controller* ctrl = lv43Ctrl.Get()) MoveTo(ctrl->GetTargetTransform(direction));
    isClick = false;
}

void Level43Cube::Update() {
    Level43Controller* ctrl = lv43Ctrl.Get();
    if (!ctrl) return;
    // Checked once, before the loop: two cubes in reach in one frame both swap.
    if (isClick && !ctrl->isSwitch() && !ctrl->lightStatus()) {
        const engine::Vec3 here = transform().position();
        for (const auto& o : otherCube) {
            engine::GameObject* other = o.Get();
            Level43Cube* otherCube = other ? other->GetComponent<Level43Cube>() : nullptr;
            if (!otherCube) continue;
            const engine::Vec3 there = other->transform().position();
            // Depth is ignored. Offsets of 1.2 and 1.5 give about 1.92 and swap; 1.5 and 1.5 give
            // about 2.12 and do not.
            if (engine::Vec2::Distance(here.xy(), there.xy()) < kSwapDistance) ctrl->Switch(*this, *otherCube);
        }
    }
    // Rewritten from the controller's flag each frame, so a collider state set elsewhere lasts
    // only while the flag agrees with it.
    if (engine::BoxCollider2D* c = dragCollider.Get()) c->SetEnabled(!ctrl->isSwitch());
}

void Level43Cube::MoveTo(engine::GameObject* target) {
    if (target) engine::Tween::Move(transform(), target->transform().position(), kMoveTime);
}

void Level43Cube::SetInfo(Direction setDirection, bool moveToTarget) {
    direction = setDirection;
    // Without a move only the direction changes; the cube then reaches its slot by a later move,
    // such as the one on release.
    if (!moveToTarget) return;
    Level43Controller* ctrl = lv43Ctrl.Get();
    engine::GameObject* slot = ctrl ? ctrl->GetTargetTransform(direction) : nullptr;
    if (!slot) {
        // With no slot there is no tween to finish, so the call that would have ended the move is
        // made at once.
        if (ctrl) ctrl->SetSwitch();
        return;
    }
    // A slot can only have come from the controller, so ctrl is not null in the callback's
    // capture.
    engine::Tween::Move(transform(), slot->transform().position(), kMoveTime).OnComplete([ctrl] { ctrl->SetSwitch(); });
}

void Level43Cube::OnCentral() {
    if (engine::BoxCollider2D* c = dragCollider.Get()) c->SetEnabled(false);
    const auto [cubeOrder, markOrder] = CentralOrder(direction);
    if (engine::SpriteRenderer* r = cubeRen.Get()) r->sortingOrder = cubeOrder;
    if (engine::SpriteRenderer* r = markRen.Get()) r->sortingOrder = markOrder;
    // An unfinished slide to the old slot is halted before the move to the centre begins, so the
    // two do not compete.
    engine::Tweens::Pause(gameObject());
    if (Level43Controller* ctrl = lv43Ctrl.Get()) MoveTo(ctrl->GetCentralTargetTransform(direction));
    if (engine::GameObject* m = mark.Get()) m->SetActive(true);
}

void Level43Cube::OnSpread() {
    engine::Tweens::Pause(gameObject());
    Level43Controller* ctrl = lv43Ctrl.Get();
    if (ctrl) MoveTo(ctrl->GetTargetTransform(direction));
    if (engine::GameObject* m = mark.Get()) m->SetActive(false);
    if (engine::BoxCollider2D* c = dragCollider.Get()) c->SetEnabled(true);
    // Cleared along with enabling the collider, since Update would switch it off again in the next
    // frame if the flag stayed set.
    if (ctrl) ctrl->SetIsSwitch(false);
}

// ---- the lamp switch ----

void Level43Light::OnClickDown() { isClick = true; }

// One toggle per grab, however often the pull comes back to the point.
void Level43Light::OnMoveArrive() {
    if (!isClick) return;
    isClick = false;
    if (Level43Controller* ctrl = lv43Ctrl.Get()) ctrl->OnLightSwitch();
}

void Level43Light::OnClickUp() {
    // Cleared before the slide home, so that arriving at the point on the way back does not toggle
    // the lamp.
    isClick = false;
    engine::BoxCollider2D* c = boxCollider.Get();
    // Off for the half second of the return, so the pull cannot be grabbed in mid-slide.
    if (c) c->SetEnabled(false);
    engine::Tween::Move(transform(), standPoint, kMoveTime).OnComplete([c] {
        if (c) c->SetEnabled(true);
    });
}

// ---- the door ----

void Level43Door::OnClickDown() {
    // Pausing the tweens now would leave the door stuck partway through its exit.
    if (opening_) return;
    engine::Tweens::Pause(gameObject());
}

// Once pulled far enough it goes for good; a later grab changes nothing.
void Level43Door::OnClickUp() {
    if (opening_) return;
    // A release at local y -5 or higher sends the door back to -0.18; at -5.1 it opens.
    if (transform().localPosition().y >= kDoorOpenBelow) {
        engine::Tween::LocalMoveY(transform(), kDoorRestY, kDoorBackTime);
        return;
    }
    opening_ = true;
    engine::Tween::LocalMoveY(transform(), kDoorAwayY, kDoorAwayTime);
    engine::Audio::Play("L20_WoodenDoorOpen");
    // The callback runs two seconds later, so it holds a handle and checks that the controller
    // still exists.
    engine::Handle<Level43Controller> ctrl = lv43Ctrl;
    // OpenEyes depends on the fade, so the door needs a sprite renderer. It comes half a second
    // after the 1.5 second slide has ended.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        engine::Tween::Fade(*sprite, 0, kDoorFadeTime).OnComplete([ctrl] {
            if (Level43Controller* c = ctrl.Get()) c->OpenEyes();
        });
}

// ---- the closing animation ----

void Level43AllGround::SetParent() {
    engine::GameObject* to = parent.Get();
    for (const auto& o : closeActive) {
        engine::GameObject* object = o.Get();
        if (!object) continue;
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = kCloseSortingOrder;
        // Without a parent set, the objects are moved to the top level.
        object->transform().SetParent(to ? &to->transform() : nullptr);
    }
}

void Level43AllGround::OpenLight() {
    // Sets a fixed value rather than adding to it, so calling it again changes nothing.
    if (engine::Light2D* l = light.Get()) l->SetIntensity(kRoomLight);
}

}  // namespace Amberlane::Level
