#pragma once
// Level 22, feeding the mouse. Each tap on the bugs, the cheese or the water feeds it one
// serving: bugs make it heavier, cheese and water lighter (the first serving of each takes
// off a fifth, later ones a fixed amount). Over 100 before the eleventh bug it is sick and
// the level must be started again; the eleventh bug taking it over 100 solves the level.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/SkinHandle.h"
#include "game/level/LevelInfomation.h"
#include "game/ui/LevelUIController.h"

namespace Amberlane::Level {

class Level22Controller : public LevelInfomation {
public:
    enum class FoodType : int32_t { meat = 0, cheese = 1, water = 2 };

    static constexpr int K_WEIGHT = engine::Animator::StringToHash("Weight");
    static constexpr int K_IS_END = engine::Animator::StringToHash("IsEnd");
    static constexpr int32_t kPassMeat = 11;  // the bug that must take it over

    engine::Handle<Controller::LevelUIController> lvUiCtrl;
    engine::Handle<Function::SkinHandle> mouseSkin;  // "Normal", "LittleFull", "VeryFull", "Vomit"
    engine::Handle<engine::Animator> mouseAnim;
    float currentWeight = 0;
    int32_t meatWeight = 20;
    int32_t cheeseWeight = 20;
    int32_t waterWeight = 20;
    float audioDelayTime = 0;  // seconds from the bite to the chewing sound
    engine::Handle<engine::SpriteRenderer> meatRen, cheeseRen, waterRen;
    // The food's look per serving eaten; entry 0 is the full dish.
    std::vector<engine::AssetRef<engine::SpriteAsset>> meatSprite, cheeseSprite, waterSprite;
    engine::Handle<engine::Collider2D> meatCollider, cheeseCollider, waterCollider, restartCillider;
    int32_t meatStatus = 0;
    int32_t cheeseStatus = 0;
    int32_t waterStatus = 0;
    int32_t currentFood = 0;

    // Called by the foods.
    void OnEatFood(FoodType food);
    // Scene handler: a tap on the restart spot.
    void ReStart();

private:
    engine::Sequence ReopenFoods();
    engine::Sequence UpdateMouseLater();
    engine::Sequence PlayEatingSound(FoodType food);
    void UpdateMouse();
    void SetFoodColliders(bool on);
    void OfferRestart();
    float Serve(int32_t& status, int32_t weight) const;

    bool isRestarting_ = false;
};

}  // namespace Amberlane::Level
