/*
 * Runs three separate steps of a flower puzzle. Level51Flower follows the controller's pointer
 * while carried and otherwise sits at standPoint. Level51BigFlower plays its burning tween while
 * it is in the flame: too long a contact replaces it with a fresh copy, while the tween's end
 * calls FlowerComplete, which shows the small flower. Level51Stick turns with sideways movement
 * under the water line and plays the growing tweens while its angle changes. OnFlowerDone ends the
 * growing, and the closing tweens start at the next OnClickUp.
 */
#include "game/levelitem/Level51Items.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/levelcontroller/Level51Controller.h"

namespace Amberlane::Level {
namespace {

const auto kRegFlower = engine::Register<Level51Flower>("Level51Flower")
                            .Field("lv51Ctrl", &Level51Flower::lv51Ctrl)
                            .Field("flowerCollider", &Level51Flower::flowerCollider)
                            .Field("offset", &Level51Flower::offset)
                            .Field("startPosition", &Level51Flower::startPosition)
                            .Field("standPoint", &Level51Flower::standPoint);

const auto kRegBigFlower = engine::Register<Level51BigFlower>("Level51BigFlower")
                               .Field("smallFlower", &Level51BigFlower::smallFlower)
                               .Field("candleLight", &Level51BigFlower::candleLight)
                               .Field("ren", &Level51BigFlower::ren)
                               .Field("drag", &Level51BigFlower::drag)
                               .Field("doanim", &Level51BigFlower::doanim)
                               .Field("fireDoanim", &Level51BigFlower::fireDoanim)
                               .Field("boom", &Level51BigFlower::boom)
                               .Field("boomColor", &Level51BigFlower::boomColor)
                               .Field("standPos", &Level51BigFlower::standPos)
                               .Field("resetPos", &Level51BigFlower::resetPos)
                               .Field("resetDelay", &Level51BigFlower::resetDelay)
                               .Field("moveToStandPosDelay", &Level51BigFlower::moveToStandPosDelay)
                               .Field("timer", &Level51BigFlower::timer)
                               .Field("audioEvent", &Level51BigFlower::audioEvent)
                               .Handler("FlowerComplete", &Level51BigFlower::FlowerComplete);

const auto kRegStick = engine::Register<Level51Stick>("Level51Stick")
                           .Field("donttouchWall", &Level51Stick::donttouchWall)
                           .Field("smallFlowerDoanim", &Level51Stick::smallFlowerDoanim)
                           .Field("stickDoanim", &Level51Stick::stickDoanim)
                           .Field("bowlDoanim", &Level51Stick::bowlDoanim)
                           .Field("flower3", &Level51Stick::flower3)
                           .Field("backTime", &Level51Stick::backTime)
                           .Field("waterLine", &Level51Stick::waterLine)
                           .Field("minRotate", &Level51Stick::minRotate)
                           .Field("maxRotate", &Level51Stick::maxRotate)
                           .Field("rotateMutiple", &Level51Stick::rotateMutiple)
                           .Field("turnPosition", &Level51Stick::turnPosition)
                           .Field("recordAngles", &Level51Stick::recordAngles)
                           .Field("isFlowerDone", &Level51Stick::isFlowerDone)
                           .Field("recordX", &Level51Stick::recordX)
                           .Handler("OnClickDown", &Level51Stick::OnClickDown)
                           .Handler("OnClickUp", &Level51Stick::OnClickUp)
                           .Handler("OnFlowerDone", &Level51Stick::OnFlowerDone);

constexpr const char* kDetectCollider = "DetectCollider";
constexpr const char* kFlame = "CandleFlame";
constexpr const char* kBurnSound = "L51_Grass_Burn";
constexpr float kStandMoveTime = 1;  // seconds to the stand position
constexpr const char* kGrowTweens = "Scale";
constexpr const char* kClosingTweens = "SmallFlowerBowl";
constexpr float kStickRest = -90;   // degrees
constexpr float kStillAngle = 1e-5f;  // degrees: no turn since the last frame

}  // namespace

// Level51Flower

void Level51Flower::Start() {
    if (!flowerCollider) flowerCollider = GetComponent<engine::BoxCollider2D>();
    standPoint = transform().localPosition();
}

// Sets only the flag and the picked position. offset has to hold the pointer's world point as well
// before the next Update, or the flower jumps by the gap between the two.
void Level51Flower::SetClick(bool carried) {
    isClick_ = carried;
    if (carried) startPosition = transform().position();
}

void Level51Flower::Update() {
    if (engine::BoxCollider2D* c = flowerCollider.Get()) {
        // Enabled and carried must be opposites, so equal values mean the collider is out of date.
        // It is switched only then, not every frame.
        if (c->enabled() == isClick_) c->SetEnabled(!isClick_);
    }
    if (!isClick_) {
        // Done every frame, so clearing the flag is enough to send the flower home, in one step.
        transform().SetLocalPosition(standPoint);
        return;
    }
    Level51Controller* ctrl = lv51Ctrl.Get();
    if (!ctrl) return;
    const engine::Vec3 pointer = ctrl->PointerWorld();
    // Moving by the pointer's step keeps the grip point: a flower at x 2 with offset at 1 and the
    // pointer at 1.5 goes to 2.5, not to 1.5.
    transform().SetPosition(transform().position() + (pointer - offset));
    offset = pointer;
}

void Level51Flower::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isClick_ || other.gameObject().name() != kDetectCollider) return;
    if (Level51Controller* ctrl = lv51Ctrl.Get()) ctrl->SetTarget(this);
}

// Level51BigFlower

engine::TweenAnimation* Level51BigFlower::Burning() {
    // A copy made after a failure points at its own tween, not its burnt original's.
    engine::TweenAnimation* t = doanim.Get();
    if (!t || &t->gameObject() != &gameObject()) {
        t = GetComponent<engine::TweenAnimation>();
        doanim = t;
    }
    return t;
}

void Level51BigFlower::Awake() {
    // Same test as in Burning: a handle that is empty or points into another object is replaced by
    // this object's own component.
    if (!drag || &drag->gameObject() != &gameObject()) drag = GetComponent<Function::Drag>();
    if (!ren || &ren->gameObject() != &gameObject()) ren = GetComponent<engine::SpriteRenderer>();
    // A copy starts over whatever state its original was in, before its burning tween is
    // made from that state.
    timer = 0;
    audioEvent = false;
    inFlame_ = false;
    done_ = false;
    transform().SetPosition(resetPos);
    transform().SetLocalScale({1, 1, 1});
    if (engine::SpriteRenderer* r = ren.Get()) r->color = engine::Color::White();
}

void Level51BigFlower::Start() {
    if (engine::TweenAnimation* t = Burning()) t->DORewind();
    // The limit is off during the delay and the move, and back on at the end: with
    // moveToStandPosDelay at 1, about two seconds after Start.
    if (Function::Drag* d = drag.Get()) d->SetMoveLimit(false);
    engine::Tween::Move(transform(), standPos, kStandMoveTime)
        .SetDelay(moveToStandPosDelay)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this] {
            if (Function::Drag* d = drag.Get()) d->SetMoveLimit(true);
        });
}

void Level51BigFlower::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kFlame) return;
    inFlame_ = true;
}

void Level51BigFlower::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kFlame) return;
    inFlame_ = false;
    engine::Audio::Stop(kBurnSound);
    audioEvent = false;
    // Paused, not rewound, so burning adds up over several contacts while timer starts again. Two
    // bursts of two seconds give about four seconds of burning, yet timer only gets to about 2.
    if (engine::TweenAnimation* t = Burning()) t->tween().Pause();
    timer = 0;
}

void Level51BigFlower::Update() {
    if (!inFlame_ || done_) return;
    if (!audioEvent) {
        audioEvent = true;
        engine::Audio::Play(kBurnSound);
    }
    // Tested before this frame's time is added. With half-second frames, timer is exactly 3 at the
    // seventh frame, which still passes and makes it 3.5; the eighth fails.
    if (timer > kMaxContact) {
        Fail();
        return;
    }
    if (engine::TweenAnimation* t = Burning()) t->tween().Play();
    timer += float(engine::Time::deltaTime);
}

void Level51BigFlower::Fail() {
    // Set first, so that neither Update nor a FlowerComplete arriving later can act on this
    // flower: the two endings exclude each other.
    done_ = true;
    engine::Audio::Play("U1_Bomb");
    engine::Audio::Stop(kBurnSound);
    if (engine::ParticleSystem* b = boom.Get()) b->Play();
    if (Function::Drag* d = drag.Get()) d->SetMoveLimit(false);
    if (engine::TweenAnimation* t = Burning()) t->tween().Pause();
    // The copy is made while the original still exists. Its own Awake and Start then clear the
    // state and bring it in from resetPos to standPos.
    engine::World::Instance().Instantiate(gameObject(), transform().parent());
    engine::Destroy(&gameObject());
}

void Level51BigFlower::FlowerComplete() {
    if (done_) return;
    done_ = true;
    engine::Audio::Play("U1_Bomb");
    engine::Audio::Stop(kBurnSound);
    if (engine::ParticleSystem* b = boom.Get()) {
        b->SetStartColor(boomColor);
        b->Play();
    }
    if (engine::GameObject* s = smallFlower.Get()) s->SetActive(true);
    if (engine::GameObject* c = candleLight.Get()) c->SetActive(false);
    if (engine::TweenAnimation* f = fireDoanim.Get()) f->DOPlay();
    engine::Destroy(&gameObject());
}

// Level51Stick

void Level51Stick::Grow(bool on) {
    engine::TweenAnimation* grow = smallFlowerDoanim.Get();
    if (!grow) return;
    // Pausing keeps the size reached, so growth goes on from there at the next stir.
    if (on) grow->DOPlayById(kGrowTweens);
    else grow->DOPauseById(kGrowTweens);
}

void Level51Stick::Update() {
    // Nothing grows before the burnt flower has left its small one in the bowl.
    const engine::TweenAnimation* grow = smallFlowerDoanim.Get();
    const bool flowerThere = grow && grow->gameObject().activeInHierarchy() && !isFlowerDone;
    if (flowerThere && transform().position().y <= waterLine) Stir();
    else Grow(false);
}

void Level51Stick::Stir() {
    const float mx = engine::Input::GetAxisMouseX();
    if (mx != recordX) {
        engine::Audio::Play("L51_Scratch");
        recordX = mx;
    }
    // minRotate must not be above maxRotate, as std::clamp requires. With limits of -120 and -60
    // and rotateMutiple at 7, a stick at -90 goes to -76 for an mx of 2, while an mx of 5 would
    // give -55 and stops at -60.
    const float angle = std::clamp(transform().rotation() + mx * rotateMutiple, minRotate, maxRotate);
    transform().SetRotation(angle);
    const float turned = angle - recordAngles;
    // The square drops the sign, so the limit works out at about 0.0032 degrees either way. A
    // stick pushed against minRotate or maxRotate counts as still and grows nothing.
    if (turned * turned < kStillAngle) {
        Grow(false);
        return;
    }
    // Updated only on a turn that counts, so very slow turns add up: 0.002 degrees is still, but a
    // second 0.002 makes 0.004 and counts.
    recordAngles = angle;
    Grow(true);
}

void Level51Stick::OnFlowerDone() {
    // Makes the sound and the swap happen once. The flag also ends the stirring in Update and lets
    // OnClickUp close the stage.
    if (isFlowerDone) return;
    engine::Audio::Play("U1_Bomb");
    isFlowerDone = true;
    if (engine::TweenAnimation* grow = smallFlowerDoanim.Get()) grow->gameObject().SetActive(false);
    if (engine::GameObject* f = flower3.Get()) f->SetActive(true);
}

// Holds the return tweens of the last release, which would otherwise pull the stick away from the
// finger.
void Level51Stick::OnClickDown() { engine::Tweens::Pause(gameObject()); }

void Level51Stick::OnClickUp() {
    if (isFlowerDone) {
        if (engine::GameObject* wall = donttouchWall.Get()) wall->SetActive(true);
        if (engine::TweenAnimation* s = stickDoanim.Get()) s->DOPlayById(kClosingTweens);
        if (engine::TweenAnimation* b = bowlDoanim.Get()) b->DOPlayById(kClosingTweens);
    }
    // turnPosition is not written anywhere in this class, so it must be set from outside.
    engine::Tween::Move(transform(), turnPosition, backTime);
    engine::Tween::Rotate(transform(), kStickRest, backTime);
}

}  // namespace Amberlane::Level
