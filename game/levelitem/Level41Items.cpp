/*
 * Moves a ball along a repeating path and lets a fish catch it while it is within reach. Trigger
 * callbacks record where the ball is in otherName and isRange; Update turns the name into restarts
 * and speed changes, and the fish's tap reads isRange. A catch pauses and hides the ball, shows
 * the fish's own copy and reports to the controller, while a miss may make the controller restart.
 * A backtrack ball also runs a timed drop before its follower takes over.
 */
#include "game/levelitem/Level41Items.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace Amberlane::Level {
namespace {

using BallType = Level41Ball::BallType;

const bool kBallTypeNames = engine::RegisterEnum<BallType>({{"original", 0}, {"accelerate", 1}, {"backtrack", 2}});

engine::Register<Level41Ball> BallRegistration() {
    engine::Register<Level41Ball> r("Level41Ball");
    r.Field("balltype", &Level41Ball::balltype)
        .Field("isRange", &Level41Ball::isRange)
        .Field("restartPos", &Level41Ball::restartPos)
        .Field("fishName", &Level41Ball::fishName)
        .Field("followTarger", &Level41Ball::followTarger)
        .Field("smoothFollow", &Level41Ball::smoothFollow)
        .Field("otherName", &Level41Ball::otherName)
        .Field("recordSmoothTime", &Level41Ball::recordSmoothTime)
        .Field("accelerateSpeedUp", &Level41Ball::accelerateSpeedUp)
        .Field("accelerateSpeedN", &Level41Ball::accelerateSpeedN)
        .Field("backSpeed", &Level41Ball::backSpeed)
        .Handler("OnStart", &Level41Ball::OnStart)
        .Handler("OnPause", &Level41Ball::OnPause);
    return r;
}
const auto kBallReg = BallRegistration();

engine::Register<Level41Fish> FishRegistration() {
    engine::Register<Level41Fish> r("Level41Fish");
    r.Field("lvBall", &Level41Fish::lvBall)
        .Field("fishBall", &Level41Fish::fishBall)
        .Field("lv41", &Level41Fish::lv41)
        .Field("fishCollider", &Level41Fish::fishCollider)
        .Field("anim", &Level41Fish::anim)
        .Handler("OnClick", &Level41Fish::OnClick)
        .Handler("OnCatchBall", &Level41Fish::OnCatchBall)
        .Handler("ActiveFishBall", &Level41Fish::ActiveFishBall)
        .Handler("UnActiveFishBall", &Level41Fish::UnActiveFishBall)
        .Handler("OnPlayEndAnimtion", &Level41Fish::OnPlayEndAnimtion);
    return r;
}
const auto kFishReg = FishRegistration();

constexpr engine::Vec3 kDropFrom{8.64f, 7, 0};
constexpr engine::Vec3 kDropTo{8.64f, 0, 0};
constexpr engine::Vec3 kFlyTo{8.64f, 20, 0};
constexpr float kDropTime = 2;   // seconds
constexpr float kRestTime = 1;   // seconds at the bottom of the drop

}  // namespace

// ---- the ball ----

void Level41Ball::Awake() {
    if (!smoothFollow) smoothFollow = GetComponent<Function::SmoothFollowTarget>();
    if (Function::SmoothFollowTarget* follow = smoothFollow.Get()) {
        if (!followTarger) followTarger = follow->target();
        // Recorded before anything changes it, because OnPause puts this value back.
        recordSmoothTime = follow->smoothTime();
    }
}

void Level41Ball::Start() {
    if (balltype == BallType::backtrack) BeginBacktrack();
}

void Level41Ball::SetSmoothTime(float seconds) {
    if (Function::SmoothFollowTarget* follow = smoothFollow.Get()) follow->SetSmoothTime(seconds);
}

// Each lap starts from rest, so every pass of the fish takes the same time.
void Level41Ball::Restart() {
    transform().SetPosition({restartPos.x, restartPos.y, 0});
    if (Function::SmoothFollowTarget* follow = smoothFollow.Get()) follow->m_f3FollowVelocity = {};
}

void Level41Ball::Update() {
    // The name stays set until a trigger is left, so a branch may run for several frames; it only
    // sets fixed values, so repeating it adds nothing.
    if (otherName == "BottomCollider") {
        Restart();
        // With the defaults, an accelerate ball uses 0.3 from the Accelerate trigger on and
        // returns to 1.0 here for the next lap.
        if (balltype == BallType::accelerate) SetSmoothTime(accelerateSpeedN);
    } else if (otherName == "TopCollider") {
        Restart();
    } else if (otherName == "Accelerate" && balltype == BallType::accelerate) {
        SetSmoothTime(accelerateSpeedUp);
    }
}

void Level41Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    otherName = other.gameObject().name();
    if (otherName == fishName) isRange = true;
}

void Level41Ball::OnTriggerExit2D(engine::Collider2D& other) {
    otherName.clear();
    // Leaving some other trigger does not touch isRange; only the fish's own trigger ends the
    // reach.
    if (other.gameObject().name() == fishName) isRange = false;
}

void Level41Ball::OnStart() {
    gameObject().SetActive(true);
    if (balltype == BallType::backtrack) BeginBacktrack();
}

// A stopped ball leaves nothing pending behind it: the drop, the rest and the flight are
// cancelled, and the stop it rests on takes the next drop again.
void Level41Ball::OnPause() {
    // Cleared by hand rather than left to a trigger exit: a stale true would let a tap count as a
    // catch with no ball there.
    isRange = false;
    otherName.clear();
    if (balltype == BallType::backtrack) {
        StopAllSequences();
        // The tween runs apart from the sequence, so stopping the sequence alone would leave it
        // moving the ball.
        dropIn_.Kill();
        backtracking_ = false;
        if (Function::SmoothFollowTarget* follow = smoothFollow.Get()) follow->SetEnabled(false);
        if (engine::Collider2D* stop = BacktrackStop()) stop->SetEnabled(true);
    }
    // Undoes the accelerate or backtrack value, so the next start has the recorded speed.
    SetSmoothTime(recordSmoothTime);
    Restart();
    gameObject().SetActive(false);
}

// Its first frame and OnStart both ask for the drop when the ball is first shown; it runs once.
void Level41Ball::BeginBacktrack() {
    // The flag stays set after the sequence has finished; only OnPause clears it, so a new drop
    // needs a pause first.
    if (backtracking_) return;
    backtracking_ = true;
    StartSequence(Backtrack());
}

engine::Sequence Level41Ball::Backtrack() {
    // The follower is off during the drop, or it and the tween would both be setting the position.
    if (Function::SmoothFollowTarget* follow = smoothFollow.Get()) follow->SetEnabled(false);
    transform().SetPosition(kDropFrom);
    dropIn_ = engine::Tween::Move(transform(), kDropTo, kDropTime);
    // Waits on the tween itself, not on a time. With the rest, the flight up begins about 2 + 1 =
    // 3 seconds after the drop starts.
    co_await engine::WaitUntil([this] { return !dropIn_.IsActive(); });
    co_await engine::Wait(kRestTime);
    if (Function::SmoothFollowTarget* follow = smoothFollow.Get()) follow->SetEnabled(true);
    // The ball is not tweened upward: its target is put at y 20 and the follower, now on again,
    // brings it there.
    if (engine::GameObject* target = followTarger.Get()) target->transform().SetPosition(kFlyTo);
    SetSmoothTime(backSpeed);
    // Stays off until OnPause enables it for the next drop.
    if (engine::Collider2D* stop = BacktrackStop()) stop->SetEnabled(false);
}

engine::Collider2D* Level41Ball::BacktrackStop() const {
    // Looked up by name at each use and found even while inactive; the result is null if the
    // object or its collider is absent, so callers test it.
    engine::GameObject* stop = engine::World::Instance().FindIncludingInactive("Backtrack");
    return stop ? stop->GetComponent<engine::Collider2D>() : nullptr;
}

// ---- the fish ----

void Level41Fish::Awake() {
    if (!fishCollider) fishCollider = GetComponent<engine::BoxCollider2D>();
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Level41Fish::OnClick() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_ON_CATCH);
    Level41Controller* ctrl = lv41.Get();
    const Level41Ball* ball = lvBall.Get();
    // A catch leads to OnPause, which clears isRange, so a second tap cannot count the same ball.
    if (ball && ball->isRange) {
        OnCatchBall();
        if (ctrl) ctrl->AddStatus();
    } else if (ctrl && ctrl->status != 0) {
        ctrl->OnRestart();
    }
}

void Level41Fish::OnCatchBall() {
    if (Level41Ball* ball = lvBall.Get()) ball->OnPause();
    ActiveFishBall();
    if (engine::BoxCollider2D* c = fishCollider.Get()) c->SetEnabled(false);
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_CATCH, true);
}

// Undoes OnCatchBall on the fish's side only; the paused ball comes back through its own OnStart.
void Level41Fish::Reset() {
    UnActiveFishBall();
    if (engine::BoxCollider2D* c = fishCollider.Get()) c->SetEnabled(true);
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_CATCH, false);
}

void Level41Fish::ActiveFishBall() {
    if (engine::GameObject* b = fishBall.Get()) b->SetActive(true);
}

void Level41Fish::UnActiveFishBall() {
    if (engine::GameObject* b = fishBall.Get()) b->SetActive(false);
}

void Level41Fish::OnPlayEndAnimtion() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_ON_LIFT);
}

}  // namespace Amberlane::Level
