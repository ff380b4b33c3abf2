#pragma once
// Level 20, eyes on a grid. An eye is pressed and slid into an empty square next to it.
// Each stage has a pattern of squares, shown on its door; with an eye in every square of it,
// the door opens on the next stage. Four doors pass the level. At the start one eye walks
// a short way by itself, to show how eyes move.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "engine/ui/Image.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level20EyeItem;

class Level20Controller : public LevelInfomation {
public:
    static constexpr int32_t kStages = 4;

    engine::Handle<engine::Image> continueImage;  // hit-testing off until the end
    engine::Handle<engine::TweenAnimation> doAnim;
    std::vector<engine::Handle<engine::GameObject>> s1AnswerList, s2AnswerList, s3AnswerList, s4AnswerList;
    std::vector<engine::Handle<engine::GameObject>> s1ItemTrack;  // the demonstration's path
    engine::Handle<engine::GameObject> s1EyeItem;
    engine::Handle<engine::GameObject> dontTouchWall;
    int32_t status = 1;  // the stage, 1 to 4; 5 once every door is open
    engine::Handle<Level20EyeItem> dragingItem;

    // Scene handler: a stage's door has finished opening.
    void SetDoorMoveDone();

    // An eye was let go.
    void OnEyeReleased();

    void Start() override;

private:
    void CheckAnswer();
    const std::vector<engine::Handle<engine::GameObject>>* AnswerList() const;
    engine::Sequence Demonstrate();

    bool passed_ = false;
};

}  // namespace Amberlane::Level
