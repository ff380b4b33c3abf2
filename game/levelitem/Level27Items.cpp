/*
 * Runs three items that report to the level's controller. A drop waits for its growing animation,
 * turns its physics on and ends by touching the ear, touching the floor or running out of time. A
 * bug gives up gravity while it is held; its release picks between juicer, ground and a fall, and
 * Update catches the fall at the height stored then. The juicer lays its lid once and, through the
 * two hooks it overrides from JuicerPress, passes the start and end of juicing to the controller.
 */
#include "game/levelitem/Level27Items.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level27Controller.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;

const auto kRegWater = engine::Register<Level27Water>("Level27Water").Handler("OnGrowUpDone", &Level27Water::OnGrowUpDone);
const auto kRegBug = engine::Register<Level27Bug>("Level27Bug")
                         .Field("lv27Ctrl", &Level27Bug::lv27Ctrl)
                         .Field("inJuicerCollider", &Level27Bug::inJuicerCollider)
                         .Field("touchCollider", &Level27Bug::touchCollider)
                         .Field("rb", &Level27Bug::rb)
                         .Field("fallY", &Level27Bug::fallY)
                         .Field("isFall", &Level27Bug::isFall)
                         .Field("inJuicer", &Level27Bug::inJuicer)
                         .Handler("OnClickDown", &Level27Bug::OnClickDown)
                         .Handler("OnClickUp", &Level27Bug::OnClickUp);
const auto kRegJuicer = engine::Register<Level27Juicer>("Level27Juicer")
                            .Field("buttonRen", &Level27Juicer::buttonRen)
                            .Field("lv27Ctrl", &Level27Juicer::lv27Ctrl)
                            .Field("down", &Level27Juicer::down)
                            .Field("up", &Level27Juicer::up)
                            .Field("lid", &Level27Juicer::lid)
                            .Field("lidCollider", &Level27Juicer::lidCollider)
                            .Field("anim", &Level27Juicer::anim)
                            .Field("holdGauge", &Level27Juicer::holdGauge)
                            .Field("passTime", &Level27Juicer::passTime)
                            .Field("timer", &Level27Juicer::timer)
                            .Field("isPress", &Level27Juicer::isPress)
                            .Field("startTimer", &Level27Juicer::startTimer)
                            .Handler("OnPressDown", &Level27Juicer::OnPressDown)
                            .Handler("OnPressUp", &Level27Juicer::OnPressUp)
                            .Handler("OnLayLid", &Level27Juicer::OnLayLid);

// The drop tells the ear from the floor by these object names, so renaming either object in the
// scene needs the same change here.
constexpr const char* kEarCollider = "EarCollider";
constexpr const char* kDesCollider = "DesCollider";

// The juicer's mouth, in the bug's local coordinates.
constexpr float kMouthBottom = 1.622f;
constexpr float kMouthLeft = 5.0f;
constexpr float kMouthRight = 7.7f;
constexpr float kGroundTop = -2.5f;  // released below this a bug stays put
constexpr int kInJuicerOrder = 3;

const int kOnLid = engine::Animator::StringToHash("OnLid");

void SetColliders(const std::vector<engine::Handle<engine::Collider2D>>& colliders, bool on) {
    for (const auto& c : colliders)
        if (engine::Collider2D* collider = c.Get()) collider->SetEnabled(on);
}

}  // namespace

// ---- a drop ----

void Level27Water::OnGrowUpDone() {
    // A repeated animation event must not start a second countdown, and a drop that has already
    // ended must not start falling.
    if (isGrown_ || isDone_) return;
    isGrown_ = true;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->simulated = true;
    StartSequence(FallThenGo());
}

engine::Sequence Level27Water::FallThenGo() {
    // If the drop landed before the wait is over, Finish sees isDone_ and does nothing.
    co_await engine::Wait(kLifeTime);
    Finish();
}

void Level27Water::OnTriggerEnter2D(engine::Collider2D& other) {
    // One drop, one end: a drop touching the ear and the floor in the same step counts once.
    if (isDone_) return;
    const std::string& name = other.gameObject().name();
    if (name == kEarCollider) {
        if (auto* ctrl = engine::World::Instance().FindObjectOfType<Level27Controller>()) ctrl->OnAddOil();
        Finish();
    } else if (name == kDesCollider) {
        Finish();
    }
}

void Level27Water::Finish() {
    if (isDone_) return;
    // Set along with Destroy, because the object lives on to the end of the frame and may still
    // get trigger calls.
    isDone_ = true;
    engine::Destroy(&gameObject());
}

// ---- a bug ----

void Level27Bug::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void Level27Bug::OnClickDown() {
    // Without gravity the body is not pulled away while it is held; OnClickUp decides whether
    // gravity comes back.
    if (engine::Rigidbody2D* body = rb.Get()) body->gravityScale = 0;
    if (engine::Collider2D* touch = touchCollider.Get()) touch->SetEnabled(false);
}

void Level27Bug::OnClickUp() {
    engine::Rigidbody2D* body = rb.Get();
    engine::Collider2D* touch = touchCollider.Get();
    const engine::Vec3 p = transform().localPosition();
    // The bounds are strict and in local coordinates: (6, 2) is in the mouth, (3, 2) misses it and
    // falls, (6, -3) is below the ground line and stays.
    if (p.y > kMouthBottom && p.x > kMouthLeft && p.x < kMouthRight) {
        if (body) {
            body->gravityScale = 1;
            body->freezeRotation = false;
        }
        SetColliders(inJuicerCollider, true);
        if (touch) touch->SetEnabled(false);
        // Update stops on this flag, so a bug in the juicer is left to physics and is not snapped
        // to fallY.
        inJuicer = true;
        for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
            renderer->sortingOrder = kInJuicerOrder;
        // This runs inside the drag's own release: switch it off now and let it go at the
        // end of the frame, after the release has finished with it.
        if (auto* drag = GetComponent<Function::Drag>()) {
            drag->SetEnabled(false);
            engine::Destroy(drag);
        }
        if (Level27Controller* ctrl = lv27Ctrl.Get()) ctrl->OnBugInJuicer();
    } else if (p.y < kGroundTop) {
        // Gravity is still 0 from OnClickDown, so the bug stays at this height and just needs to
        // be touchable again.
        if (touch) touch->SetEnabled(true);
    } else {
        // Update compares this height with the bug's world y; without a controller the last stored
        // height stays in use. The touch collider remains off until the landing.
        if (Level27Controller* ctrl = lv27Ctrl.Get()) fallY = ctrl->GetY(transform());
        if (body) {
            body->gravityScale = 1;
            body->freezeRotation = false;
        }
        isFall = true;
    }
}

void Level27Bug::Update() {
    if (!isFall || inJuicer) return;
    const engine::Vec3 p = transform().position();
    // With fallY at -3, a bug at -2.9 keeps falling and one at -3.1 is set back to -3.
    if (p.y > fallY) return;
    // The last step overshoots a little; the bug rests on its drawn height.
    transform().SetPosition({p.x, fallY, p.z});
    if (engine::Rigidbody2D* body = rb.Get()) {
        // Taking gravity away does not stop a moving body, so both velocities are cleared too;
        // OnClickUp frees the rotation again for the next fall.
        body->velocity = {0, 0};
        body->angularVelocity = 0;
        body->gravityScale = 0;
        body->freezeRotation = true;
    }
    if (engine::Collider2D* touch = touchCollider.Get()) touch->SetEnabled(true);
    isFall = false;
}

// ---- the juicer ----

void Level27Juicer::OnLayLid() {
    // startTimer also marks that the lid has been laid, so a second call neither replays the
    // animation nor starts another wait.
    if (startTimer) return;
    startTimer = true;
    if (engine::Animator* a = anim.Get()) a->SetTrigger(kOnLid);
    StartSequence(LayLid());
}

engine::Sequence Level27Juicer::LayLid() {
    co_await engine::Wait(kLidTime);
    if (engine::Collider2D* c = lidCollider.Get()) c->SetEnabled(true);
    if (GameObject* l = lid.Get()) l->SetActive(true);
}

void Level27Juicer::OnJuicingStarted() {
    if (Level27Controller* ctrl = lv27Ctrl.Get()) {
        ctrl->OnDestroyBugArmy();
        Function::SetHintStep(ctrl->hint, Level27Controller::kHintHold);
    }
}

void Level27Juicer::OnJuiced() {
    if (Level27Controller* ctrl = lv27Ctrl.Get()) ctrl->OnPass();
}

}  // namespace Amberlane::Level
