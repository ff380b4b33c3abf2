#pragma once
// Level 27, drops in the ear and bugs in the juicer. Stage 1: drops of oil appear over the
// boy and fall; the player slides the boy so that they land in his ear, and each one raises
// the mark in the ear. Once it is full the boy shudders and the screen goes black. Stage 2:
// the bugs must be dragged one by one into the juicer; with all of them in, the lid closes
// and the juicer's button must be held down for five seconds in all.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "game/function/IdleHint.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level27Juicer;

class Level27Controller : public LevelInfomation {
public:
    // A rectangle by two opposite corners: range[0] the lower, range[1] the upper bound.
    struct RangeArea {
        std::vector<engine::Vec2> range;
        engine::Vec2 Min() const;
        engine::Vec2 Max() const;
    };

    static constexpr float kOilFull = -3.0f;  // the mark's local y when the ear is full
    // The hint's steps: roll the boy under the drops, carry the bugs in, hold the button.
    static constexpr int kHintRoll = 0;
    static constexpr int kHintBugs = 1;
    static constexpr int kHintHold = 2;
    static constexpr int kHintNone = -1;

    engine::Handle<Level27Juicer> juicer;
    engine::Handle<engine::TweenAnimation> boyDoanim;
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;
    engine::Handle<engine::GameObject> status1, status2;
    engine::Handle<engine::GameObject> bugArmy;
    std::vector<engine::Handle<engine::Animator>> bugs;  // one per bug to be juiced
    engine::Handle<engine::GameObject> oil;               // the mark in the ear
    engine::Vec3 oilPosAddition;
    std::vector<RangeArea> rangeArea;  // where drops appear
    RangeArea bugRangeArea;            // the band where dropped bugs come to rest
    engine::Handle<engine::GameObject> water;  // a drop, to clone
    engine::Handle<engine::GameObject> bug;    // kept for the scene; no code uses it
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<Function::IdleHint> hint;
    float instantiateTime = 1.2f;  // seconds between drops
    float time = 0;
    bool isTimer = true;
    bool isClick = false;
    int32_t status = 1;
    int32_t bugCount = 0;

    void Update() override;

    // Scene handlers.
    void OnBoyClickDown();
    void OnBoyClickUp();
    void BlackScreenStep();
    void OnDestroyBugArmy();
    void OnPass();

    // Called by the items.
    void OnAddOil();
    void OnBugInJuicer();
    // The world y at which a bug dropped at bugPos comes to rest.
    float GetY(const engine::Transform& bugPos) const;

private:
    void MakeWater();
    void EarFull();
    engine::Sequence WakeBugs();
    float OilY() const;

    bool earFull_ = false;  // the boy has shuddered; stage 1 is over
};

}  // namespace Amberlane::Level

namespace engine {
template <>
struct FieldCodec<Amberlane::Level::Level27Controller::RangeArea> {
    using RangeArea = Amberlane::Level::Level27Controller::RangeArea;
    static bool Read(const nlohmann::json& j, RangeArea& v, LoadContext& ctx, std::string_view key);
    static nlohmann::json Write(const RangeArea& v);
    static void Copy(const RangeArea& a, RangeArea& b, const RemapTable&) { b = a; }
};
}  // namespace engine
