/*
 * Flies the bees between their places and the juicer, and runs the juicer's lid and its end of
 * level. A bee hands its taps to the controller, which has to order the flights; these run as
 * tweens watched by sequences, and most report back at the end so that taps can open again or the
 * return can be counted. A bee has two looks, one outside and one inside the juicer, swapped on
 * the way in and out. Once juicing starts, the bees are destroyed and the controller's list is
 * emptied.
 */
#include "game/levelitem/Level37Items.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;
using engine::Tween;
using engine::Vec3;

const auto kRegBee = engine::Register<Level37Bee>("Level37Bee")
                         .Field("beeSort", &Level37Bee::beeSort)
                         .Field("followTarget", &Level37Bee::followTarget)
                         .Field("outJuicerAnim", &Level37Bee::outJuicerAnim)
                         .Field("inJuicerAnim", &Level37Bee::inJuicerAnim)
                         .Field("outJuicer", &Level37Bee::outJuicer)
                         .Field("inJuicer", &Level37Bee::inJuicer)
                         .Field("boxCollider", &Level37Bee::boxCollider)
                         .Field("backPlace", &Level37Bee::backPlace)
                         .Handler("OnClick", &Level37Bee::OnClick);
const auto kRegJuicer = engine::Register<Level37Juicer>("Level37Juicer")
                            .Field("ren", &Level37Juicer::ren)
                            .Field("down", &Level37Juicer::down)
                            .Field("up", &Level37Juicer::up)
                            .Field("mask1", &Level37Juicer::mask1)
                            .Field("lid", &Level37Juicer::lid)
                            .Field("dontTouchWall", &Level37Juicer::dontTouchWall)
                            .Field("lidCollider", &Level37Juicer::lidCollider)
                            .Field("anim", &Level37Juicer::anim)
                            .Field("passTime", &Level37Juicer::passTime)
                            .Field("timer", &Level37Juicer::timer)
                            .Field("isPress", &Level37Juicer::isPress)
                            .Field("startTimer", &Level37Juicer::startTimer)
                            .Handler("OnPressDown", &Level37Juicer::OnPressDown)
                            .Handler("OnPressUp", &Level37Juicer::OnPressUp)
                            .Handler("OnLayLid", &Level37Juicer::OnLayLid);

// Bee motions, in seconds.
constexpr float kHopY = -2.5f;  // the top of a hop
constexpr float kHopTime = 0.25f;
constexpr float kMoveTime = 1.0f;
constexpr float kInScale = 0.45f;
constexpr float kShrinkTime = 1.25f;
constexpr float kShrinkDelay = 0.25f;
constexpr float kGrowBackTime = 1.0f;
constexpr Vec3 kJuicerMouth{-5.43f, 0.4f, 0};
constexpr float kToMouthTime = 0.5f;
constexpr float kOutPathTime = 1.25f;
constexpr int kOutPathResolution = 10;
constexpr float kHomeTime = 0.5f;

constexpr float kPassDelay = 2.0f;

const int kOnLayLid = engine::Animator::StringToHash("OnLayLid");

// Frames until the tween has ended (it is killed when it completes).
engine::WaitCondition Finished(Tween tween) {
    // The lambda holds its own copy of the tween handle, so the caller need not keep one during
    // the wait.
    return engine::WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace

// ---- a bee ----

void Level37Bee::Awake() { lv37Ctrl = engine::World::Instance().FindObjectOfType<Level37Controller>(); }

void Level37Bee::OnClick() {
    if (Level37Controller* ctrl = lv37Ctrl.Get()) ctrl->OnBeeClick(this);
}

void Level37Bee::SetSort(BeeSort sort) {
    beeSort = sort;
    ReplaySort();
}

void Level37Bee::ReplaySort() {
    // A value other than sort1 or sort2 plays the third trigger.
    const int trigger = beeSort == BeeSort::sort1 ? K_SORT1 : beeSort == BeeSort::sort2 ? K_SORT2 : K_SORT3;
    // A look that is switched off gets no trigger, so callers that swap looks must switch the new
    // one on before calling ReplaySort.
    if (GameObject* look = outJuicer.Get(); look && look->activeSelf())
        if (engine::Animator* a = outJuicerAnim.Get()) a->SetTrigger(trigger);
    if (GameObject* look = inJuicer.Get(); look && look->activeSelf())
        if (engine::Animator* a = inJuicerAnim.Get()) a->SetTrigger(trigger);
}

void Level37Bee::SetFly(bool on) {
    if (engine::Animator* a = outJuicerAnim.Get()) a->SetBool(K_IS_FLY, on);
}

void Level37Bee::Jump() {
    SetFly(true);
    StartSequence(HopInPlace());
}

engine::Sequence Level37Bee::HopInPlace() {
    // Two yoyo loops go up and come back to the starting height, 0.25 s each way, so the bee is
    // busy for half a second.
    const Tween hop = Tween::LocalMoveY(transform(), kHopY, kHopTime).SetLoops(2, engine::LoopType::Yoyo);
    co_await Finished(hop);
    SetFly(false);
    if (Level37Controller* ctrl = lv37Ctrl.Get()) ctrl->OpenBeesCollider();
}

void Level37Bee::MoveAndJump(int place) {
    SetFly(true);
    // The new place counts from the start of the flight, not from the landing.
    currentPlace_ = place;
    StartSequence(MoveWithHop(place, true));
}

// The flag picks the report at the end: true opens the bees' colliders for the next tap, false
// tells the controller that this bee is back.
engine::Sequence Level37Bee::MoveWithHop(int place, bool reopen) {
    Level37Controller* ctrl = lv37Ctrl.Get();
    const float x = ctrl ? ctrl->PlacePosition(place).x : transform().localPosition().x;
    const Tween move = Tween::LocalMoveX(transform(), x, kMoveTime);
    // Each half of the hop takes half of the move time, so both end after one second and waiting
    // for the sideways move is enough.
    Tween::LocalMoveY(transform(), kHopY, kMoveTime / 2).SetLoops(2, engine::LoopType::Yoyo);
    co_await Finished(move);
    SetFly(false);
    // The controller may have gone during the wait, so it is taken from the handle again instead
    // of trusting the old pointer.
    if (!(ctrl = lv37Ctrl.Get())) co_return;
    if (reopen) ctrl->OpenBeesCollider();
    else ctrl->OnBeeBack();
}

// A plain slide: it neither sets the flying flag nor reports to the controller when it ends.
void Level37Bee::Move(int place) {
    currentPlace_ = place;
    if (Level37Controller* ctrl = lv37Ctrl.Get()) Tween::LocalMoveX(transform(), ctrl->PlacePosition(place).x, kMoveTime);
}

void Level37Bee::BackToPlace(int place) {
    currentPlace_ = place;
    Level37Controller* ctrl = lv37Ctrl.Get();
    if (!ctrl) return;
    // A bee already in place reports at once, inside this call, so the controller must be ready
    // for OnBeeBack before it calls here. The comparison is exact; a bee slightly off makes the
    // flight and reports after it.
    if (transform().localPosition().x == ctrl->PlacePosition(place).x) {
        ctrl->OnBeeBack();
        return;
    }
    SetFly(true);
    StartSequence(MoveWithHop(place, false));
}

void Level37Bee::GoJuicer(GameObject& pathObject) {
    // The delay comes first, so the bee reaches its small size 1.5 s after this call.
    Tween::Scale(transform(), kInScale, kShrinkTime).SetEase(engine::Ease::OutQuad).SetDelay(kShrinkDelay);
    SetFly(true);
    if (Function::SmoothFollowTarget* follow = followTarget.Get()) {
        follow->SetTarget(&pathObject);
        // Cleared before following is switched on, so that speed left from an earlier ride does
        // not carry over.
        follow->m_f3FollowVelocity = {};
        follow->SetEnabled(true);
    }
}

void Level37Bee::InJuicer() {
    isInJuicer_ = true;
    if (Function::SmoothFollowTarget* follow = followTarget.Get()) follow->SetEnabled(false);
    if (GameObject* look = outJuicer.Get()) look->SetActive(false);
    if (GameObject* look = inJuicer.Get()) look->SetActive(true);
    // Comes after the swap, because ReplaySort skips a look that is not active.
    ReplaySort();
    if (Level37Controller* ctrl = lv37Ctrl.Get()) ctrl->OpenBeesCollider();
}

void Level37Bee::OutJuicer(int place) {
    isInJuicer_ = false;
    Level37Controller* ctrl = lv37Ctrl.Get();
    // Worked out before the bee is moved below; without a controller its present position becomes
    // the place to return to.
    backPlace = ctrl ? ctrl->PlacePosition(place) : transform().position();
    currentPlace_ = place;
    if (GameObject* inside = inJuicer.Get()) {
        // The bee takes over the inner look's position and rotation before that look is reset,
        // otherwise the spot it has to leave from would be lost.
        transform().SetPosition(inside->transform().position());
        transform().SetRotation(inside->transform().rotation());
        inside->transform().SetLocalPosition({0, 0, 0});
        inside->transform().SetLocalRotation(0);
        inside->SetActive(false);
    }
    if (GameObject* look = outJuicer.Get()) look->SetActive(true);
    ReplaySort();
    SetFly(true);
    // Growing and straightening run beside FlyOut and end after 1 s, while the three legs of the
    // flight take 0.5 + 1.25 + 0.5 = 2.25 s.
    Tween::Scale(transform(), 1.f, kGrowBackTime);
    Tween::Rotate(transform(), 0.f, kGrowBackTime);
    StartSequence(FlyOut());
}

engine::Sequence Level37Bee::FlyOut() {
    co_await Finished(Tween::Move(transform(), kJuicerMouth, kToMouthTime).SetEase(engine::Ease::Linear));
    // Without a controller there are no way points, and the bee goes straight from the mouth to
    // backPlace.
    if (Level37Controller* ctrl = lv37Ctrl.Get())
        co_await Finished(Tween::Path(transform(), ctrl->goOutWayPoint, kOutPathTime, engine::PathType::Linear,
                                      kOutPathResolution)
                              .SetEase(engine::Ease::Linear));
    co_await Finished(Tween::Move(transform(), backPlace, kHomeTime).SetEase(engine::Ease::Linear));
    SetFly(false);
    if (Level37Controller* ctrl = lv37Ctrl.Get()) ctrl->OnBeeBack();
}

// ---- the juicer ----

void Level37Juicer::OnLayLid() {
    // The lid is laid once; later calls stop here.
    if (startTimer) return;
    startTimer = true;
    if (engine::Animator* a = anim.Get()) a->SetTrigger(kOnLayLid);
    // The collider works from the start of the animation, while the lid object appears after
    // kLidTime.
    if (engine::Collider2D* c = lidCollider.Get()) c->SetEnabled(true);
    StartSequence(LayLid());
}

engine::Sequence Level37Juicer::LayLid() {
    co_await engine::Wait(kLidTime);
    if (GameObject* l = lid.Get()) l->SetActive(true);
}

void Level37Juicer::OnJuicingStarted() {
    // The bees are juice from the first press on.
    if (auto* ctrl = engine::World::Instance().FindObjectOfType<Level37Controller>()) {
        for (const auto& b : ctrl->allBees)
            if (Level37Bee* gone = b.Get()) engine::Destroy(&gone->gameObject());
        // The list is emptied too, so that later passes over it do not meet handles of destroyed
        // bees.
        ctrl->allBees.clear();
    }
}

void Level37Juicer::OnJuiced() {
    // The wall comes up now, before the two seconds that OnLevelPass is given as its delay.
    if (GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    if (auto* ctrl = engine::World::Instance().FindObjectOfType<Level37Controller>()) ctrl->OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
