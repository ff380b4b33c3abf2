/*
 * Drives a level of two stages from one object. In the first, Update clones drops on a timer and
 * OnAddOil raises a mark with each one caught, until EarFull starts the boy's tween.
 * BlackScreenStep then swaps the stage objects and WakeBugs sets the bugs moving before the black
 * screen is played back. In the second, OnBugInJuicer counts the bugs and has the lid laid after
 * the last, and OnPass ends the level. The hint's step is changed along the way to suit what the
 * player has to do next.
 */
#include "game/levelcontroller/Level27Controller.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/levelitem/Level27Items.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::Register<Level27Controller> Registration() {
    engine::Register<Level27Controller> r("Level27Controller");
    LevelInfomationFields(r)
        .Field("juicer", &Level27Controller::juicer)
        .Field("boyDoanim", &Level27Controller::boyDoanim)
        .Field("blackScreenDoanim", &Level27Controller::blackScreenDoanim)
        .Field("status1", &Level27Controller::status1)
        .Field("status2", &Level27Controller::status2)
        .Field("bugArmy", &Level27Controller::bugArmy)
        .Field("bugs", &Level27Controller::bugs)
        .Field("oil", &Level27Controller::oil)
        .Field("oilPosAddition", &Level27Controller::oilPosAddition)
        .Field("rangeArea", &Level27Controller::rangeArea)
        .Field("bugRangeArea", &Level27Controller::bugRangeArea)
        .Field("water", &Level27Controller::water)
        .Field("bug", &Level27Controller::bug)
        .Field("dontTouchWall", &Level27Controller::dontTouchWall)
        .Field("instantiateTime", &Level27Controller::instantiateTime)
        .Field("time", &Level27Controller::time)
        .Field("isTimer", &Level27Controller::isTimer)
        .Field("isClick", &Level27Controller::isClick)
        .Field("status", &Level27Controller::status)
        .Field("bugCount", &Level27Controller::bugCount)
        .Field("hint", &Level27Controller::hint)
        .Handler("OnBoyClickDown", &Level27Controller::OnBoyClickDown)
        .Handler("OnBoyClickUp", &Level27Controller::OnBoyClickUp)
        .Handler("BlackScreenStep", &Level27Controller::BlackScreenStep)
        .Handler("OnAddOil", &Level27Controller::OnAddOil)
        .Handler("OnBugInJuicer", &Level27Controller::OnBugInJuicer)
        .Handler("OnDestroyBugArmy", &Level27Controller::OnDestroyBugArmy)
        .Handler("OnPass", &Level27Controller::OnPass);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 2.0f;
constexpr float kBugWakeGap = 0.2f;  // at most, between two bugs waking
const int kOnOne = engine::Animator::StringToHash("OnOne");

// Where a dropped bug rests, by the region it falls in.
constexpr float kRightOfRange = 2.2f;
constexpr float kLeftOfRange = -7.3f;
constexpr Vec2 kRightBand{-4.1f, -4.0f};
constexpr Vec2 kLeftBand{-3.6f, -2.8f};

}  // namespace

// Min and Max sort the corners on each axis, so their order doesn't matter: (3, -1) and (1, 2)
// give Min (1, -1) and Max (3, 2). With a single corner both return that point, and with none they
// return a default Vec2.
Vec2 Level27Controller::RangeArea::Min() const {
    if (range.size() < 2) return range.empty() ? Vec2{} : range[0];
    return {std::min(range[0].x, range[1].x), std::min(range[0].y, range[1].y)};
}

Vec2 Level27Controller::RangeArea::Max() const {
    if (range.size() < 2) return range.empty() ? Vec2{} : range[0];
    return {std::max(range[0].x, range[1].x), std::max(range[0].y, range[1].y)};
}

void Level27Controller::Update() {
    if (!isTimer) return;
    time += engine::Time::deltaTime;
    // The time beyond the limit is dropped, and a long frame makes one drop at most. With a limit
    // of 1.2 and frames of 0.5 the sum goes 0.5, 1.0, 1.5; a drop appears and counting restarts at
    // 0, not at 0.3.
    if (time >= instantiateTime) {
        MakeWater();
        time = 0;
    }
}

void Level27Controller::MakeWater() {
    GameObject* original = water.Get();
    if (!original || rangeArea.empty()) return;
    // The bound is the smaller of the number of areas and 2, so three areas give the same draw as
    // two.
    const RangeArea& area = rangeArea[size_t(engine::Random::Range(0, int(std::min<size_t>(rangeArea.size(), 2))))];
    const Vec2 lo = area.Min(), hi = area.Max();
    const float x = engine::Random::Range(lo.x, hi.x);
    const float y = engine::Random::Range(lo.y, hi.y);
    GameObject* drop = engine::World::Instance().Instantiate(*original);
    if (!drop) return;
    // The clone is placed and turned upright before it is activated, so with an inactive original
    // it first shows in its new place.
    drop->transform().SetPosition({x, y, 0});
    drop->transform().SetRotation(0);
    drop->SetActive(true);
}

float Level27Controller::OilY() const {
    GameObject* mark = oil.Get();
    // A missing mark reads as full, so the next release of the boy ends the stage instead of
    // leaving it without an end.
    return mark ? mark->transform().localPosition().y : kOilFull;
}

void Level27Controller::OnAddOil() {
    engine::Audio::Play("L27_Ear");
    GameObject* mark = oil.Get();
    if (!mark) return;
    // The height is tested before it is raised, so the drop that fills the ear doesn't end the
    // stage by itself. From -3.5 with steps of 0.25, two drops bring the mark to -3.0 and the
    // third finds it full. If the boy is held at that moment, only the timer stops, and
    // OnBoyClickUp ends the stage on release.
    if (OilY() >= kOilFull) {
        isTimer = false;
        if (!isClick) EarFull();
    } else {
        mark->transform().SetLocalPosition(mark->transform().localPosition() + oilPosAddition);
        Function::SetHintStep(hint, kHintRoll);
    }
}

void Level27Controller::OnBoyClickDown() { isClick = true; }

void Level27Controller::OnBoyClickUp() {
    // Needs no further drop: a mark that became full while the boy was held is noticed here.
    if (OilY() >= kOilFull) {
        EarFull();
        isTimer = false;
    }
    isClick = false;
}

void Level27Controller::EarFull() {
    // Done on each call, even after the stage is over. It puts the mark back at exactly the full
    // height, as the last step may have carried it beyond.
    if (GameObject* mark = oil.Get()) mark->transform().SetLocalPosition({0, kOilFull, 0});
    // The late drops and the next releases find the stage over already.
    if (earFull_) return;
    earFull_ = true;
    Function::SetHintStep(hint, kHintNone);
    if (engine::TweenAnimation* boy = boyDoanim.Get()) boy->DOPlay();
}

void Level27Controller::BlackScreenStep() {
    if (status == 0) {
        if (GameObject* s = status1.Get()) s->SetActive(true);
        if (GameObject* s = status2.Get()) s->SetActive(false);
    } else if (status == 1) {
        if (GameObject* s = status1.Get()) s->SetActive(false);
        if (GameObject* s = status2.Get()) s->SetActive(true);
    }
    // With the default status of 1, the first call shows status2 and moves the hint on to the
    // bugs. From 0 it takes two calls, the first of which shows status1.
    ++status;
    if (status == 2) Function::SetHintStep(hint, kHintBugs);
    StartSequence(WakeBugs());
}

engine::Sequence Level27Controller::WakeBugs() {
    for (const auto& b : bugs) {
        if (engine::Animator* a = b.Get()) a->SetTrigger(kOnOne);
        // The random gap keeps the bugs from moving in step. It follows the last bug too, so the
        // screen clears after the whole list: five bugs ask for at most 1 second of waiting.
        co_await engine::Wait(engine::Random::Range(0.f, kBugWakeGap));
    }
    if (engine::TweenAnimation* black = blackScreenDoanim.Get()) black->DOPlayBackwards();
}

// The bands hold a lower and an upper y in their x and y members, not a point. A bug let go at x =
// 3 is right of 2.2 and rests between -4.1 and -4.0; one at x = 0 gets a height from bugRangeArea.
float Level27Controller::GetY(const engine::Transform& bugPos) const {
    const float x = bugPos.position().x;
    if (x > kRightOfRange) return engine::Random::Range(kRightBand.x, kRightBand.y);
    if (x < kLeftOfRange) return engine::Random::Range(kLeftBand.x, kLeftBand.y);
    return engine::Random::Range(bugRangeArea.Min().y, bugRangeArea.Max().y);
}

void Level27Controller::OnBugInJuicer() {
    ++bugCount;
    // The count must match the length of `bugs`, empty handles included, so that list has to hold
    // one entry for each bug that can reach the juicer. Equality holds for one value of the
    // growing count, so the lid is laid once.
    const bool allIn = bugCount == int32_t(bugs.size());
    Function::SetHintStep(hint, allIn ? kHintHold : kHintBugs);
    if (allIn)
        if (Level27Juicer* j = juicer.Get()) j->OnLayLid();
}

void Level27Controller::OnDestroyBugArmy() {
    if (GameObject* army = bugArmy.Get()) engine::Destroy(army);
}

void Level27Controller::OnPass() {
    if (GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    Function::FinishHint(hint);
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level

namespace engine {

bool FieldCodec<Amberlane::Level::Level27Controller::RangeArea>::Read(const nlohmann::json& j, RangeArea& v,
                                                                      LoadContext& ctx, std::string_view key) {
    if (!j.is_object() || !j.contains("range")) return detail::Fail(ctx, key, "expected { \"range\": [[x, y], [x, y]] }");
    const std::string rangeKey = std::string(key) + ".range";
    if (!FieldCodec<std::vector<Vec2>>::Read(j["range"], v.range, ctx, rangeKey)) return false;
    // Min and Max would accept a shorter list, but data from a scene must give both corners; one
    // or three points make the load of this field fail.
    if (v.range.size() != 2) return detail::Fail(ctx, rangeKey, "expected two corners");
    return true;
}

nlohmann::json FieldCodec<Amberlane::Level::Level27Controller::RangeArea>::Write(const RangeArea& v) {
    return {{"range", FieldCodec<std::vector<Vec2>>::Write(v.range)}};
}

}  // namespace engine
