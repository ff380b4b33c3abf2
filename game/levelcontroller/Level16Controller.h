#pragma once
// Level 16, finger sequence. Stage 1: drag the loose hand onto its wrist and tap it once it
// holds. Stage 2: the big hand shows a sequence of arm and finger moves, and the player
// repeats it by tapping the arm and the fingers; each correct repetition moves the blood
// mark on and starts the next, longer round. The ring replays the demonstration, and so
// does ten seconds without a tap. Three rounds pass the level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

enum class Lv16Action : int32_t { arm = 0, foreFinger = 1, middleFinger = 2, ringFinger = 3, littelFinger = 4 };

class Level16Controller : public LevelInfomation {
public:
    static constexpr int kRounds = 3;

    engine::Handle<engine::Animator> anim;  // the big hand
    float replayAnimationTime = 10;         // idle seconds before the demonstration replays
    float animationSpeed = 0.367f;          // seconds between demonstrated moves
    engine::Handle<engine::GameObject> blood;
    engine::Handle<engine::GameObject> dontTouchWall;
    std::vector<engine::Vec3> bloodPos;  // local positions, one per round
    std::vector<Lv16Action> round1Action, round2Action, round3Action;
    engine::Handle<engine::GameObject> ground1, ground2;
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;
    int32_t status = 1;  // the round, 1 to 3
    float time = 0;      // idle seconds
    bool startTime = false;
    bool onceClick = false;
    std::vector<std::string> animationName;  // the round's trigger names
    std::vector<std::string> answerName;     // the latest taps, oldest first

    // The trigger an action fires on the big hand; empty for a value that is no action.
    static std::string TriggerOf(Lv16Action action);

    // Scene handlers.
    void OnItemClick(const std::string& name);
    void OnNextGround();
    void OnChangeGround();
    void ResetTime() { time = 0; }

    // The ring was pulled, or the idle clock ran out.
    void OnPlayAnimation();

    bool isRoundPassing() const { return roundPassing_; }

    void Awake() override;
    void Update() override;

private:
    void LoadRound();
    void CheckAnswer();
    void PassRound();
    engine::Sequence PlayDemonstration(int generation);

    int demonstration_ = 0;      // bumped by each demonstration; an older one stops at its next step
    bool roundPassing_ = false;  // the blood mark is on its way; taps wait for the next round
};

}  // namespace Amberlane::Level
