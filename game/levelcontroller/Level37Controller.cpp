/*
 * Keeps a queue in which a bee's index in bees is its place, and edits that list at the moment of
 * a tap, while the bees are still moving. Wave fills the queue and saves a copy in recordBees;
 * OnBeeClick sends a bee in, makes it hop or moves it forward; BeeInTheJuicer ends the trip in
 * and, once the queue is empty, starts the next wave or closes the lid. ResetWave rebuilds the
 * queue from the copy. A tap shuts the colliders, and OpenBeesCollider has to be called before the
 * next tap can arrive.
 */
#include "game/levelcontroller/Level37Controller.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/levelitem/Level37Items.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;
using engine::Vec3;
using BeeSort = Level37Controller::BeeSort;

const bool kSortNames = engine::RegisterEnum<BeeSort>({{"sort1", 0}, {"sort2", 1}, {"sort3", 2}});

engine::Register<Level37Controller> Registration() {
    engine::Register<Level37Controller> r("Level37Controller");
    LevelInfomationFields(r)
        .Field("doPath1", &Level37Controller::doPath1)
        .Field("doPath2", &Level37Controller::doPath2)
        .Field("doPath3", &Level37Controller::doPath3)
        .Field("goOutPath", &Level37Controller::goOutPath)
        .Field("juicer", &Level37Controller::juicer)
        .Field("set1", &Level37Controller::set1)
        .Field("set2", &Level37Controller::set2)
        .Field("set3", &Level37Controller::set3)
        .Field("bee", &Level37Controller::bee)
        .Field("resetCollider", &Level37Controller::resetCollider)
        .Field("places", &Level37Controller::places)
        .Field("goOutWayPoint", &Level37Controller::goOutWayPoint)
        .Field("status", &Level37Controller::status)
        .Field("beeBackCount", &Level37Controller::beeBackCount)
        .Field("isClicked", &Level37Controller::isClicked)
        .Handler("BeeInTheJuicer", &Level37Controller::BeeInTheJuicer)
        .Handler("OnReset", &Level37Controller::OnReset)
        .Handler("OpenBeesCollider", &Level37Controller::OpenBeesCollider);
    return r;
}
const auto kReg = Registration();

constexpr Vec3 kBeeSpawn{15, -4.5f, 0};  // off screen, right
constexpr float kLineUpTime = 1.5f;      // to its place
constexpr float kNextBeeGap = 0.25f;
constexpr float kSettleTime = 1.25f;     // after the last bee, before taps count
constexpr float kFlyOutGap = 0.25f;      // between bees leaving the juicer on a reset

}  // namespace

void Level37Controller::Start() {
    LevelInfomation::Start();
    StartSequence(Wave());
}

Vec3 Level37Controller::PlacePosition(int place) const {
    if (place < 0 || size_t(place) >= places.size()) return {};
    GameObject* p = places[size_t(place)].Get();
    return p ? p->transform().position() : Vec3{};
}

// Wave holds the returned reference across its waits, so it must name a member and not a
// temporary. A status other than 0 or 1 gives set3.
const std::vector<BeeSort>& Level37Controller::WaveSet() const {
    if (status == 0) return set1;
    if (status == 1) return set2;
    return set3;
}

engine::TweenAnimation* Level37Controller::PathOf(BeeSort sort) const {
    switch (sort) {
        case BeeSort::sort1: return doPath1.Get();
        case BeeSort::sort2: return doPath2.Get();
        case BeeSort::sort3: return doPath3.Get();
    }
    return nullptr;
}

engine::Sequence Level37Controller::Wave() {
    CloseBeesCollider();
    bees.clear();
    const std::vector<BeeSort>& kinds = WaveSet();
    if (kinds.size() != places.size())
        engine::LogError("[Level37Controller] Wave " + std::to_string(status) + " has " +
                         std::to_string(kinds.size()) + " bees for " + std::to_string(places.size()) + " places");
    GameObject* original = bee.Get();
    if (!original) {
        engine::LogError("[Level37Controller] No bee to make the queue from");
        co_return;
    }
    // The shorter list ends the loop, so a mismatch is reported above but the wave still runs.
    for (size_t i = 0; i < places.size() && i < kinds.size(); ++i) {
        GameObject* made = engine::World::Instance().Instantiate(*original);
        Level37Bee* b = made ? made->GetComponent<Level37Bee>() : nullptr;
        if (!b) co_return;
        made->transform().SetPosition(kBeeSpawn);
        made->SetActive(true);
        engine::Tween::Move(made->transform(), PlacePosition(int(i)), kLineUpTime);
        bees.emplace_back(b);
        b->SetCurrentPlace(int(i));
        b->SetSort(kinds[i]);
        co_await engine::Wait(kNextBeeGap);
    }
    // From its creation the last bee gets 0.25 + 1.25 = 1.5 seconds, exactly its line-up time, so
    // the colliders open as it arrives.
    co_await engine::Wait(kSettleTime);
    OpenBeesCollider();
    allBees.insert(allBees.end(), bees.begin(), bees.end());
    recordBees = bees;
}

void Level37Controller::OnBeeClick(Level37Bee* tapped) {
    if (!tapped) return;
    const int p = tapped->currentPlace();
    if (p < 0 || size_t(p) >= bees.size() || bees[size_t(p)].Get() != tapped) return;  // not in the queue
    CloseBeesCollider();
    isClicked = true;
    const BeeSort sort = tapped->beeSort;
    // Kinds 0, 1 and 2 enter from places 0, 1 and 2 and jump 0, 1 and 2 places, so entry and n are
    // equal.
    const int entry = EntryPlace(sort);
    const int n = JumpLength(sort);
    if (p == entry) {
        engine::Audio::Play("L37_Bee_Fade");
        engine::TweenAnimation* path = PathOf(sort);
        if (!path) engine::LogError("[Level37Controller] No way into the juicer for this kind of bee");
        if (path) {
            path->DORestart();
            GameObject* pathObject = path->target ? path->target.Get() : &path->gameObject();
            tapped->GoJuicer(*pathObject);
        }
        recordBee = tapped;
        // The bees behind close up by one. The loop works with the old indices, so the erase has
        // to come after it.
        for (size_t i = size_t(p) + 1; i < bees.size(); ++i)
            if (Level37Bee* behind = bees[i].Get()) behind->Move(int(i) - 1);
        bees.erase(bees.begin() + p);
    } else if (p < entry || sort == BeeSort::sort1) {
        // Either too near the head to go in, or a sort1 bee, which has no jump and must wait until
        // it stands at place 0.
        tapped->Jump();
    } else {
        // Here p is greater than n, so p - n is at least 1. A sort3 bee at place 4 lands at 2, and
        // the bees at 2 and 3 step back to 3 and 4: A B C D E becomes A B E C D.
        tapped->MoveAndJump(p - n);
        for (int i = p - n; i < p; ++i)
            if (Level37Bee* passed = bees[size_t(i)].Get()) passed->Move(i + 1);
        const engine::Handle<Level37Bee> moving = bees[size_t(p)];
        bees.erase(bees.begin() + p);
        bees.insert(bees.begin() + (p - n), moving);
    }
}

void Level37Controller::BeeInTheJuicer() {
    Level37Bee* in = recordBee.Get();
    if (!in) return;  // a path ended with no bee on it
    // Cleared so that a second report for the same trip returns above.
    recordBee.Reset();
    in->InJuicer();
    if (!bees.empty()) return;
    // With this false OnReset does nothing between waves, when recordBees still holds the wave
    // that has just gone in.
    isClicked = false;
    if (status < kWaves - 1) {
        ++status;
        StartSequence(Wave());
    } else if (Level37Juicer* j = juicer.Get()) {
        CloseBeesCollider();
        j->OnLayLid();
    }
}

void Level37Controller::OnReset() {
    if (!isClicked) return;
    CloseBeesCollider();
    isClicked = false;
    StartSequence(ResetWave());
}

engine::Sequence Level37Controller::ResetWave() {
    // The queue is the wave's first one again before anyone is back, so the bees that
    // reopen the colliders reopen them on the whole queue.
    const std::vector<engine::Handle<Level37Bee>> queue = recordBees;
    bees = queue;
    beeBackCount = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        Level37Bee* b = queue[i].Get();
        if (!b) {
            // A lost bee cannot report back, so it counts as back at once; otherwise the count
            // would stay below the size of recordBees and the colliders would stay shut.
            OnBeeBack();
            continue;
        }
        if (b->isInJuicer()) {
            b->OutJuicer(int(i));
            co_await engine::Wait(kFlyOutGap);
        } else {
            b->BackToPlace(int(i));
        }
    }
}

void Level37Controller::OnBeeBack() {
    ++beeBackCount;
    if (beeBackCount == int32_t(recordBees.size())) {
        beeBackCount = 0;
        OpenBeesCollider();
    }
}

void Level37Controller::OpenBeesCollider() { SetBeesCollider(true); }

void Level37Controller::CloseBeesCollider() { SetBeesCollider(false); }

// Reaches just the bees in the queue; one that has gone in was erased from it. The reset button's
// collider goes on and off with theirs.
void Level37Controller::SetBeesCollider(bool on) {
    for (const auto& b : bees)
        if (Level37Bee* queued = b.Get())
            if (engine::BoxCollider2D* box = queued->boxCollider.Get()) box->SetEnabled(on);
    if (engine::Collider2D* reset = resetCollider.Get()) reset->SetEnabled(on);
}

}  // namespace Amberlane::Level
