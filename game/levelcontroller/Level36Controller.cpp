/*
 * Plays in turns that pass from the pot to the flowers and back. OnHonneyClick locks the pot,
 * raises the wall and starts the flights; SetBee then shares the bees out at random and keeps the
 * flower that got the most in rightFlower. OnFlowerClick compares the tap with it and starts
 * BeeToBottle or WrongFlower, and both go through ResetTurn, which makes the pot tappable again.
 * Colliders and wall decide which step can come next, so the order in which they are switched
 * matters.
 */
#include "game/levelcontroller/Level36Controller.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/utility/SceneList.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;
using engine::Vec3;
using Utility::At;

engine::Register<Level36Controller> Registration() {
    engine::Register<Level36Controller> r("Level36Controller");
    LevelInfomationFields(r)
        .Field("honneyAnim", &Level36Controller::honneyAnim)
        .Field("dontTouchWall", &Level36Controller::dontTouchWall)
        .Field("honnetCollider", &Level36Controller::honnetCollider)
        .Field("rightCollider", &Level36Controller::rightCollider)
        .Field("bottleBeeSpawnPos", &Level36Controller::bottleBeeSpawnPos)
        .Field("bottleBee", &Level36Controller::bottleBee)
        .Field("beeRightPos", &Level36Controller::beeRightPos)
        .Field("beeObj", &Level36Controller::beeObj)
        .Field("bee", &Level36Controller::bee)
        .Field("beeFollow", &Level36Controller::beeFollow)
        .Field("beeStand", &Level36Controller::beeStand)
        .Field("flowerCollider", &Level36Controller::flowerCollider)
        .Field("flowerRen", &Level36Controller::flowerRen)
        .Field("flowerCutObj", &Level36Controller::flowerCutObj)
        .Field("beePath", &Level36Controller::beePath)
        .Field("rightFlower", &Level36Controller::rightFlower)
        .Field("beeCount", &Level36Controller::beeCount)
        .Field("spaBee", &Level36Controller::spaBee)
        .Handler("OnHonneyClick", &Level36Controller::OnHonneyClick)
        .Handler("SetBee", &Level36Controller::SetBee)
        .Handler("OnFlowerClick", &Level36Controller::OnFlowerClick);
    return r;
}
const auto kReg = Registration();

constexpr const char* kBuzz = "L36_Bee";
constexpr float kBuzzFade = 3.0f;
constexpr float kSettleTime = 1.0f;
constexpr float kWallAfterSettle = 2.0f;
constexpr float kToBottleTime = 1.5f;
constexpr float kNextTurnWall = 1.0f;
constexpr float kWrongReset = 1.0f;
constexpr float kWrongWall = 2.0f;
constexpr float kPassDelay = 2.0f;
constexpr Vec3 kBottleMouth{5.937f, 4.135f, 0};
constexpr Vec3 kPotMouth{0, 4, 0};
constexpr engine::Vec2 kBottledGap{0.75f, 0.65f};  // the bottled bees sit in rows of three
constexpr int kBottledRow = 3;

// Child slot k of a flower's stand (the stand itself when it has too few).
Vec3 SlotPosition(const GameObject& stand, int k) {
    const engine::Transform* slot = stand.transform().GetChild(k);
    return slot ? slot->position() : stand.transform().position();
}

// Takes a random entry out of the list.
int TakeRandom(std::vector<int>& list) {
    // The list must not be empty. The index relies on Range leaving out its upper bound: three
    // entries give 0, 1 or 2.
    const size_t at = size_t(engine::Random::Range(0, int(list.size())));
    const int picked = list[at];
    list.erase(list.begin() + std::ptrdiff_t(at));
    return picked;
}

}  // namespace

void Level36Controller::OnHonneyClick() {
    engine::Audio::Play(kBuzz);
    if (engine::Animator* pot = honneyAnim.Get()) pot->SetTrigger("OnOpen");
    if (engine::Collider2D* c = honnetCollider.Get()) c->SetEnabled(false);
    SetWall(true);
    isFlying_ = true;
    for (const auto& p : beePath)
        if (engine::TweenAnimation* path = p.Get()) path->DORestart();
}

void Level36Controller::SetBee() {
    // Every bee's flight may report its end: the bees settle once per turn.
    if (!isFlying_) return;
    isFlying_ = false;
    // Both lists hold the indices of filled handles only, so the draws below can use At's result
    // without a null test.
    std::vector<int> flowers, targets;
    for (int i = 0; i < int(beeStand.size()); ++i)
        if (beeStand[size_t(i)]) flowers.push_back(i);
    for (int i = 0; i < int(beeFollow.size()); ++i)
        if (beeFollow[size_t(i)]) targets.push_back(i);
    // Two flowers are the least, one for the five bees and one for the two, and seven bees fill
    // them. This is checked before any draw because TakeRandom cannot take an empty list.
    if (flowers.size() < 2 || targets.size() < size_t(kRightBees + kDecoyBees)) {
        engine::LogError("[Level36Controller] " + std::to_string(flowers.size()) + " flowers and " +
                         std::to_string(targets.size()) + " bees are too few for a turn");
        return;
    }
    auto settle = [&](int flower, int slots) {
        const GameObject& stand = *At(beeStand, flower);
        for (int k = 0; k < slots; ++k) {
            GameObject* target = At(beeFollow, TakeRandom(targets));
            engine::Tween::Move(target->transform(), SlotPosition(stand, k), kSettleTime);
        }
    };
    // With ten bees and six flowers, five bees go here and two to the next draw; the three left
    // take one each of the four remaining flowers, and one flower stays empty.
    rightFlower = TakeRandom(flowers);
    settle(rightFlower, kRightBees);
    settle(TakeRandom(flowers), kDecoyBees);
    // The rest, one to a flower, in list order; a bee without a flower of its own stays out.
    for (size_t j = 0; j < targets.size() && j < flowers.size(); ++j) {
        GameObject* target = At(beeFollow, targets[j]);
        engine::Tween::Move(target->transform(), SlotPosition(*At(beeStand, flowers[j]), 0), kSettleTime);
    }
    if (targets.size() > flowers.size())
        engine::LogWarning("[Level36Controller] " + std::to_string(targets.size() - flowers.size()) +
                           " bees have no flower left");
    // A move takes one second and the wall stays for two, so it is still up while the colliders
    // below are already on.
    After(kWallAfterSettle, [this] { SetWall(false); });
    SetFlowerColliders(true);
}

void Level36Controller::OnFlowerClick(int32_t flowerIndex) {
    // Off before anything else, so that a turn takes one tap; only SetBee switches them on again.
    SetFlowerColliders(false);
    engine::Audio::Play(kBuzz);
    engine::Audio::Stop(kBuzz, kBuzzFade);
    // The tapped flower bows as its bees lift.
    if (engine::SpriteRenderer* ren = At(flowerRen, flowerIndex)) ren->SetEnabled(false);
    if (GameObject* bowed = At(flowerCutObj, flowerIndex)) bowed->SetActive(true);
    // rightFlower is -1 from a success until the next SetBee; the second test keeps a flower
    // number of -1 from matching it.
    if (flowerIndex == rightFlower && rightFlower >= 0) StartSequence(BeeToBottle(flowerIndex));
    else StartSequence(WrongFlower());
}

engine::Sequence Level36Controller::BeeToBottle(int32_t flowerIndex) {
    GameObject* original = beeObj.Get();
    GameObject* from = At(beeRightPos, flowerIndex);
    GameObject* flying = original ? engine::World::Instance().Instantiate(*original) : nullptr;
    if (flying) {
        if (from) flying->transform().SetPosition(from->transform().position());
        flying->SetActive(true);
        engine::Tween::Move(flying->transform(), kBottleMouth, kToBottleTime);
        spaBee = flying;
    }
    co_await engine::Wait(kToBottleTime);
    // Read through the handle again after the wait, as the object may have gone in the meantime.
    // The count rises whether or not there was a bee to show.
    if (GameObject* f = spaBee.Get()) engine::Destroy(f);
    ++beeCount;
    SetWall(true);
    GameObject* bottle = bottleBeeSpawnPos.Get();
    if (GameObject* template_ = bottleBee.Get(); template_ && bottle) {
        if (GameObject* inBottle = engine::World::Instance().Instantiate(*template_, &bottle->transform())) {
            // Counted from zero: the fifth bee has k = 4, which is column 1 and row 1, so it sits
            // at (0.75, -0.65) from the spawn object.
            const int k = beeCount - 1;
            inBottle->transform().SetLocalPosition(
                {kBottledGap.x * float(k % kBottledRow), -kBottledGap.y * float(k / kBottledRow), 0});
            inBottle->SetActive(true);
        }
    }
    ResetTurn();
    if (GameObject* r = rightCollider.Get()) r->SetActive(false);
    rightFlower = -1;
    // The last bee leaves the wall up and ends the sequence here, so no new turn starts while the
    // pass is pending.
    if (beeCount == kBottled) {
        OnLevelPass(kPassDelay);
        co_return;
    }
    co_await engine::Wait(kNextTurnWall);
    SetWall(false);
}

// The wall stands for two seconds in all: one with the tapped flower still bowed, one after the
// reset.
engine::Sequence Level36Controller::WrongFlower() {
    SetWall(true);
    co_await engine::Wait(kWrongReset);
    ResetTurn();
    co_await engine::Wait(kWrongWall - kWrongReset);
    SetWall(false);
}

void Level36Controller::ResetTurn() {
    // The targets jump back without a tween. The shorter of the two lists sets how many, so bee
    // needs an entry for each target.
    for (size_t i = 0; i < bee.size() && i < beeFollow.size(); ++i)
        if (GameObject* target = beeFollow[i].Get()) target->transform().SetPosition(kPotMouth);
    for (const auto& cut : flowerCutObj)
        if (GameObject* c = cut.Get()) c->SetActive(false);
    for (const auto& r : flowerRen)
        if (engine::SpriteRenderer* ren = r.Get()) ren->SetEnabled(true);
    SetFlowerColliders(false);
    // rightFlower is not cleared here; after a wrong tap it keeps its value, which no tap can test
    // while the flowers' colliders are off.
    if (engine::Collider2D* c = honnetCollider.Get()) c->SetEnabled(true);
}

void Level36Controller::SetFlowerColliders(bool on) {
    for (const auto& c : flowerCollider)
        if (engine::BoxCollider2D* collider = c.Get()) collider->SetEnabled(on);
}

void Level36Controller::SetWall(bool on) {
    if (GameObject* wall = dontTouchWall.Get()) wall->SetActive(on);
}

}  // namespace Amberlane::Level
