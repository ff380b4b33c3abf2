/*
 * Runs three stages of a level that share one Level44Controller. Holding the spider adds up time,
 * shows the thread and plays its tween, and a release after completion calls SetStatus. The web
 * then picks a random point to blink, and points hand their taps back to it: a matching tap
 * removes a pair, a wrong one starts the web over, and an empty list calls SetStatus. Moths time
 * their stay in the web's trigger, stick and call CatchGoose, while their ground waits for
 * isCatched before it moves on.
 */
#include "game/levelitem/Level44Items.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/levelcontroller/Level44Controller.h"

namespace Amberlane::Level {
namespace {

// These constants serve for their initialisers, which register each class with its fields and
// handlers under string names. Renaming a member does not change its string, so the two must be
// kept in step by hand.
const auto kRegSpider = engine::Register<Level44_Spider>("Level44_Spider")
                            .Field("lv44Ctrl", &Level44_Spider::lv44Ctrl)
                            .Field("anim", &Level44_Spider::anim)
                            .Field("spiderSilk", &Level44_Spider::spiderSilk)
                            .Field("spiderSilkDoanim", &Level44_Spider::spiderSilkDoanim)
                            .Field("displaySpiderSilkTime", &Level44_Spider::displaySpiderSilkTime)
                            .Field("timer", &Level44_Spider::timer)
                            .Field("isClick", &Level44_Spider::isClick)
                            .Handler("OnPresskDown", &Level44_Spider::OnPresskDown)
                            .Handler("OnPressUp", &Level44_Spider::OnPressUp)
                            .Handler("SetComplete", &Level44_Spider::SetComplete);
// recordPoints is left out because Start fills it from points.
const auto kRegSilk = engine::Register<Level44SpiderSilk>("Level44SpiderSilk")
                          .Field("lv44Ctrl", &Level44SpiderSilk::lv44Ctrl)
                          .Field("points", &Level44SpiderSilk::points)
                          .Field("currentPointIndex", &Level44SpiderSilk::currentPointIndex)
                          .Handler("GetPoint", &Level44SpiderSilk::GetPoint)
                          .Handler("PointFailed", &Level44SpiderSilk::PointFailed)
                          .Handler("ResetPoints", &Level44SpiderSilk::ResetPoints);
const auto kRegPoint = engine::Register<Level44Point>("Level44Point")
                           .Field("spiderSilk", &Level44Point::spiderSilk)
                           .Field("number", &Level44Point::number)
                           .Field("diagonalNumber", &Level44Point::diagonalNumber)
                           .Field("ren", &Level44Point::ren)
                           .Field("click", &Level44Point::click)
                           .Field("doanim", &Level44Point::doanim)
                           .Handler("OnClick", &Level44Point::OnClick)
                           .Handler("StartPoint", &Level44Point::StartPoint)
                           .Handler("SetPoint", &Level44Point::SetPoint)
                           .Handler("ResetPoint", &Level44Point::ResetPoint);
const auto kRegGoose = engine::Register<Level44Goose>("Level44Goose")
                           .Field("lv44Ctrl", &Level44Goose::lv44Ctrl)
                           .Field("spiderSilk", &Level44Goose::spiderSilk)
                           .Field("timer", &Level44Goose::timer);
const auto kRegGround = engine::Register<Level44Ground3_0>("Level44Ground3_0")
                            .Field("controller", &Level44Ground3_0::controller)
                            .Handler("GooseComplete", &Level44Ground3_0::GooseComplete);

constexpr float kJoinFade = 0.3f;  // seconds

}  // namespace

// ---- the spider ----

void Level44_Spider::OnPresskDown() {
    isClick = true;
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_CLICK, true);
}

// A release before isComplete_ is set only interrupts the work: Update sees isClick false and
// pauses the tween, and a later press plays it on.
void Level44_Spider::OnPressUp() {
    isClick = false;
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_CLICK, false);
    // One release moves on; the wall is up after it, but a held finger could still lift here.
    if (!isComplete_ || isSpun_) return;
    // Set before the call, so a further release cannot reach SetStatus again.
    isSpun_ = true;
    if (Level44Controller* ctrl = lv44Ctrl.Get()) ctrl->SetStatus();
}

void Level44_Spider::Update() {
    engine::TweenAnimation* spinning = spiderSilkDoanim.Get();
    if (!isClick) {
        if (spinning) spinning->DOPause();
        return;
    }
    // Separate presses add up: with displaySpiderSilkTime at 1, holds of 0.6 and 0.5 seconds bring
    // timer to 1.1, so the thread appears during the second one.
    timer += float(engine::Time::deltaTime);
    if (timer < displaySpiderSilkTime) return;
    // Every later held frame gets here too, hence the test for a thread that is already active.
    if (engine::GameObject* silk = spiderSilk.Get(); silk && !silk->activeSelf()) silk->SetActive(true);
    if (spinning) spinning->DOPlay();
}

// ---- the web ----

void Level44SpiderSilk::Start() { recordPoints = points; }

// OnClick reads a negative result as no point blinking, so real points need numbers from 0 up.
int32_t Level44SpiderSilk::DiagonalNumber() const {
    const Level44Point* p = currentPoint.Get();
    return p ? p->number : -1;
}

void Level44SpiderSilk::GetPoint() {
    if (points.empty()) return;
    // The last point of the list is never the blinking one: it is only ever tapped.
    currentPointIndex = engine::Random::Range(0, int(points.size()) - 1);
    // Handle and index are kept as a pair: the handle answers DiagonalNumber, the index lets
    // PointSuccessful erase the entry.
    currentPoint = points[size_t(currentPointIndex)];
    if (Level44Point* p = currentPoint.Get()) p->StartPoint();
}

// Joins the blinking point and drops both ends of the pair from the list; the tapped point has
// already set its own look in OnClick.
void Level44SpiderSilk::PointSuccessful(int number) {
    if (Level44Point* p = currentPoint.Get()) p->SetPoint();
    // The blinking entry goes first, while its index still holds. With it at 2 and the tapped
    // point at 0, removing the tapped one first would shift it to 1, and this erase would hit its
    // neighbour.
    if (currentPointIndex >= 0 && size_t(currentPointIndex) < points.size())
        points.erase(points.begin() + currentPointIndex);
    // Cleared so that once the list is empty DiagonalNumber gives -1 and further taps do nothing.
    currentPoint.Reset();
    // Found by number, since the erase above may have moved the tapped point to another index.
    RemovePoint(number);
    if (!points.empty()) {
        GetPoint();
    } else if (Level44Controller* ctrl = lv44Ctrl.Get()) {
        ctrl->SetStatus();
    }
}

void Level44SpiderSilk::RemovePoint(int number) {
    for (auto it = points.begin(); it != points.end(); ++it) {
        if (const Level44Point* p = it->Get(); p && p->number == number) {
            // Erasing invalidates the loop's iterator, so the search has to end here.
            points.erase(it);
            return;
        }
    }
}

// Brings back the full list, so pairs joined before the mistake must be woven again.
void Level44SpiderSilk::ResetPoints() {
    points = recordPoints;
    for (const auto& h : points)
        if (Level44Point* p = h.Get()) p->ResetPoint();
}

// The list is refilled first, so that GetPoint draws from the full set and not from what was left.
void Level44SpiderSilk::PointFailed() {
    ResetPoints();
    GetPoint();
}

// ---- an anchor point ----

void Level44Point::OnClick() {
    Level44SpiderSilk* silk = spiderSilk.Get();
    // Nothing to weave until the web has chosen its first point, nor once it is woven.
    if (!silk || silk->DiagonalNumber() < 0) return;
    // The tapped point names its partner: one with diagonalNumber 3 matches only while the point
    // numbered 3 is blinking.
    if (silk->DiagonalNumber() == diagonalNumber) {
        SetPoint();
        silk->PointSuccessful(number);
    } else {
        silk->PointFailed();
    }
}

void Level44Point::StartPoint() {
    if (engine::TweenAnimation* blink = doanim.Get()) blink->DORestart();
}

void Level44Point::SetPoint() {
    // Rewound rather than paused mid-blink, so a joined point shows no stray glow.
    if (engine::TweenAnimation* blink = doanim.Get()) blink->DORewind();
    if (engine::SpriteRenderer* r = ren.Get()) engine::Tween::Fade(*r, 1, kJoinFade);
}

void Level44Point::ResetPoint() {
    if (engine::TweenAnimation* blink = doanim.Get()) blink->DORewind();
    if (engine::SpriteRenderer* r = ren.Get()) engine::Tween::Fade(*r, 0, kJoinFade);
}

// ---- a moth ----

void Level44Goose::Start() {
    dopath = GetComponent<engine::TweenAnimation>();
    gooseCollider = GetComponent<engine::BoxCollider2D>();
}

bool Level44Goose::IsWeb(const engine::Collider2D& other) const {
    // The web's own trigger only: moths already stuck on it are its children, and other moths
    // flying through are triggers too.
    const engine::GameObject* web = spiderSilk.Get();
    return web && &other.gameObject() == web;
}

void Level44Goose::OnTriggerEnter2D(engine::Collider2D& other) {
    // A count and not a flag, because a web object with several colliders sends an enter and an
    // exit for each.
    if (IsWeb(other)) ++inWeb_;
}

void Level44Goose::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsWeb(other)) return;
    if (inWeb_ > 0) --inWeb_;
    // Leaving starts the wait over, so short passes through the web do not add up as the spider's
    // presses do.
    timer = 0;
}

void Level44Goose::Update() {
    if (isStuck_ || inWeb_ == 0) return;
    timer += float(engine::Time::deltaTime);
    if (timer > kStickTime) Stick();
}

// Setting isStuck_ first stops Update from timing the moth again, so CatchGoose is called once for
// each moth.
void Level44Goose::Stick() {
    isStuck_ = true;
    // The path tween has to end here, or it would go on moving the moth after it is caught.
    if (engine::TweenAnimation* path = dopath.Get()) {
        path->DOPause();
        path->DOKill();
    }
    // As a child of the web, the moth follows it from now on.
    if (engine::GameObject* web = spiderSilk.Get()) transform().SetParent(&web->transform(), true);
    if (engine::BoxCollider2D* c = gooseCollider.Get()) c->SetEnabled(false);
    if (Level44Controller* ctrl = lv44Ctrl.Get()) ctrl->CatchGoose();
}

// ---- the moths' ground ----

void Level44Ground3_0::GooseComplete() {
    // A repeated completion must not start a second wait, which would call SetStatus twice.
    if (isDone_) return;
    isDone_ = true;
    StartSequence(MoveOnWhenCaught());
}

engine::Sequence Level44Ground3_0::MoveOnWhenCaught() {
    // A moth still on its way would leave the last ground with a web that can't be passed.
    co_await engine::WaitUntil([this] {
        // With no controller the wait ends at once instead of polling for good, and the lookup
        // after it then skips SetStatus.
        const Level44Controller* c = controller.Get();
        return !c || c->isCatched;
    });
    if (Level44Controller* c = controller.Get()) c->SetStatus();
}

}  // namespace Amberlane::Level
