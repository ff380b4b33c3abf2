/*
 * Keeps the mouse's weight from bite to bite and decides when the level is won or must start over.
 * OnEatFood shuts the foods, plays the bite, changes the weight and the dish, and leaves the rest
 * to timed sequences: the new look, the sound and the reopening of the foods. UpdateMouse gives
 * the verdict while the reopening is still waiting, so it can cancel it. ReStart then reloads the
 * scene.
 */
#include "game/levelcontroller/Level22Controller.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"

namespace Amberlane::Level {
namespace {

using FoodType = Level22Controller::FoodType;

engine::Register<Level22Controller> Registration() {
    engine::Register<Level22Controller> r("Level22Controller");
    LevelInfomationFields(r)
        .Field("lvUiCtrl", &Level22Controller::lvUiCtrl)
        .Field("mouseSkin", &Level22Controller::mouseSkin)
        .Field("mouseAnim", &Level22Controller::mouseAnim)
        .Field("currentWeight", &Level22Controller::currentWeight)
        .Field("meatWeight", &Level22Controller::meatWeight)
        .Field("cheeseWeight", &Level22Controller::cheeseWeight)
        .Field("waterWeight", &Level22Controller::waterWeight)
        .Field("audioDelayTime", &Level22Controller::audioDelayTime)
        .Field("meatRen", &Level22Controller::meatRen)
        .Field("cheeseRen", &Level22Controller::cheeseRen)
        .Field("waterRen", &Level22Controller::waterRen)
        .Field("meatSprite", &Level22Controller::meatSprite)
        .Field("cheeseSprite", &Level22Controller::cheeseSprite)
        .Field("waterSprite", &Level22Controller::waterSprite)
        .Field("meatCollider", &Level22Controller::meatCollider)
        .Field("cheeseCollider", &Level22Controller::cheeseCollider)
        .Field("waterCollider", &Level22Controller::waterCollider)
        .Field("restartCillider", &Level22Controller::restartCillider)
        .Field("meatStatus", &Level22Controller::meatStatus)
        .Field("cheeseStatus", &Level22Controller::cheeseStatus)
        .Field("waterStatus", &Level22Controller::waterStatus)
        .Field("currentFood", &Level22Controller::currentFood)
        .Handler("ReStart", &Level22Controller::ReStart);
    return r;
}
const auto kReg = Registration();

// Keep this longer than kSwallowTime: UpdateMouse can stop ReopenFoods only before its wait is
// over.
constexpr float kEatingTime = 1.333f;    // seconds the foods stay shut after a bite
constexpr float kSwallowTime = 0.9f;     // the mouse shows the new weight after this
constexpr float kPassDelay = 3.0f;
constexpr float kRestartDelay = 1.0f;    // the black closes first
constexpr float kTooHeavy = 100;         // strictly over this is too much
constexpr float kVeryFull = 81;
constexpr float kLittleFull = 50;
constexpr float kFirstServing = 0.8f;    // the first cheese or water takes off a fifth
constexpr const char* kScene = "2_7";

const char* EatingState(FoodType food, float weight) {
    // The rows follow the values of FoodType and the columns go from light to heavy, so a change
    // to the enum's order needs the same change here.
    static constexpr const char* kStates[3][3] = {
        {"1_Bug", "2_Bug", "3_Bug"}, {"1_Cheese", "2_Cheese", "3_Cheese"}, {"1_Water", "2_Water", "3_Water"}};
    // Both limits are strict: 50 gives column 0, 81 gives column 1, and a bug eaten at 60 plays
    // "2_Bug".
    const int fullness = weight > kVeryFull ? 2 : weight > kLittleFull ? 1 : 0;
    return kStates[int(food)][fullness];
}

void Enable(const engine::Handle<engine::Collider2D>& collider, bool on) {
    if (engine::Collider2D* c = collider.Get()) c->SetEnabled(on);
}

// The dish's look after `status` servings: the entry at `status`, or nothing once all are eaten.
void ShowServing(const engine::Handle<engine::SpriteRenderer>& ren,
                 const std::vector<engine::AssetRef<engine::SpriteAsset>>& sprites, int32_t status) {
    engine::SpriteRenderer* r = ren.Get();
    if (!r) return;
    // With three looks, 0 to 2 pick a sprite and 3 clears it. A negative status becomes a huge
    // size_t, so it clears the sprite too and doesn't index the list.
    r->sprite = size_t(status) < sprites.size() ? sprites[size_t(status)] : engine::AssetRef<engine::SpriteAsset>{};
}

}  // namespace

void Level22Controller::OnEatFood(FoodType food) {
    currentFood = int32_t(food);
    // All three foods shut, not just the one eaten, so a bite is settled before the next can
    // begin.
    SetFoodColliders(false);
    StartSequence(ReopenFoods());

    // Played before the weight changes, so the clip fits the mouse as it was: a bug eaten at 45
    // plays "1_Bug", though the weight then goes to 65 with the default meatWeight.
    if (engine::Animator* anim = mouseAnim.Get()) anim->Play(EatingState(food, currentWeight));

    switch (food) {
    case FoodType::meat:
        currentWeight += float(meatWeight);
        ++meatStatus;
        ShowServing(meatRen, meatSprite, meatStatus);
        break;
    case FoodType::cheese:
        currentWeight = Serve(cheeseStatus, cheeseWeight);
        ShowServing(cheeseRen, cheeseSprite, cheeseStatus);
        break;
    case FoodType::water:
        currentWeight = Serve(waterStatus, waterWeight);
        // The last look (the empty glass) stays.
        if (size_t(waterStatus) < waterSprite.size())
            if (engine::SpriteRenderer* r = waterRen.Get()) r->sprite = waterSprite[size_t(waterStatus)];
        break;
    }

    // The weight is already new here, but the skin and the verdict wait for the swallow.
    StartSequence(UpdateMouseLater());
    StartSequence(PlayEatingSound(food));
}

// Counts the serving through the reference and gives back the new weight, which the caller must
// store. From 90 the first cheese leaves 72, and a second at the default weight leaves 52. The
// first serving is worth more on a heavy mouse: it takes off 20 at 100 but only 4 at 20.
float Level22Controller::Serve(int32_t& status, int32_t weight) const {
    const float after = status == 0 ? currentWeight * kFirstServing : currentWeight - float(weight);
    ++status;
    return after;
}

engine::Sequence Level22Controller::ReopenFoods() {
    co_await engine::Wait(kEatingTime);
    // A food reopens only while it has servings left. With four cheese looks, cheeseStatus is 4
    // after the fourth serving, equal to the size, and the cheese stays shut.
    if (size_t(meatStatus) != meatSprite.size()) Enable(meatCollider, true);
    if (size_t(cheeseStatus) != cheeseSprite.size()) Enable(cheeseCollider, true);
    // The glass keeps its last look, the empty glass: one serving fewer than looks.
    if (size_t(waterStatus) + 1 != waterSprite.size()) Enable(waterCollider, true);
}

engine::Sequence Level22Controller::UpdateMouseLater() {
    co_await engine::Wait(kSwallowTime);
    UpdateMouse();
}

engine::Sequence Level22Controller::PlayEatingSound(FoodType food) {
    co_await engine::Wait(audioDelayTime);
    engine::Audio::Play(food == FoodType::water ? "L22_Eatting_Water" : "L22_Eatting_Meat");
}

// Gives the verdict after each bite. With bugs at 20, the eleventh passes only from a weight above
// 80: from 85 it reaches 105, while from exactly 80 it reaches 100, which is not over the limit,
// and the restart is offered.
void Level22Controller::UpdateMouse() {
    engine::Animator* anim = mouseAnim.Get();
    Function::SkinHandle* skin = mouseSkin.Get();
    if (anim) anim->SetFloat(K_WEIGHT, currentWeight);

    if (currentWeight > kTooHeavy) {
        // Drops the waiting ReopenFoods, which would switch the foods back on after the verdict.
        // It has to come before OnLevelPass, or it would also stop a sequence started there on
        // this object.
        StopAllSequences();
        SetFoodColliders(false);
        if (meatStatus == kPassMeat) {
            OnLevelPass(kPassDelay);
            if (anim) anim->SetBool(K_IS_END, true);
            return;
        }
        OfferRestart();
        if (skin) skin->SetSkin("Vomit");
        if (anim) anim->Play("4_END");
        engine::Audio::Play("L22_Vomit");
        return;
    }

    // The same limits as in EatingState, so the skin agrees with the clip of the next bite.
    if (skin) skin->SetSkin(currentWeight > kVeryFull ? "VeryFull" : currentWeight > kLittleFull ? "LittleFull" : "Normal");
    // The last bug left it at 100 or less: nothing more can pass, so the player may start over.
    if (meatStatus == kPassMeat) {
        StopAllSequences();
        SetFoodColliders(false);
        OfferRestart();
    }
}

void Level22Controller::SetFoodColliders(bool on) {
    Enable(meatCollider, on);
    Enable(cheeseCollider, on);
    Enable(waterCollider, on);
}

void Level22Controller::OfferRestart() {
    engine::Collider2D* restart = restartCillider.Get();
    if (!restart) return;
    // Both are switched on, so the spot works whether the object was inactive or only its collider
    // was off.
    restart->gameObject().SetActive(true);
    restart->SetEnabled(true);
}

void Level22Controller::ReStart() {
    // A second tap while the black closes would reload twice.
    if (isRestarting_) return;
    isRestarting_ = true;
    Enable(restartCillider, false);
    Controller::LevelUIController* ui = lvUiCtrl.Get();
    // The inherited levelUICtrl serves when lvUiCtrl is empty. With neither, the scene still
    // reloads, without the black screen.
    if (!ui) ui = levelUICtrl.Get();
    if (ui) ui->OnQuickCloseUIBlackScreen();
    // The lambda captures nothing, so it doesn't depend on this controller when the delay ends.
    After(kRestartDelay, [] { Controller::SceneController::Get().LoadScene(kScene); });
}

}  // namespace Amberlane::Level
