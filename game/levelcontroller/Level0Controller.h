#pragma once
// The prologue: five stages shown one after another in one scene. Each stage ends with one
// SetStatus call; the black screen then closes, the stage roots switch (SetGround) and it
// opens again, lifting the input wall (SetDonttouchWall). The fifth end finishes the level
// itself: the prologue is marked cleared, the first chapter's unlock is left pending and the
// menu opens behind the closing black screen.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"

namespace Amberlane::Level {

class Level0Controller : public engine::Component {
public:
    static constexpr const char* kSceneName = "0_1";
    static constexpr int kLevelId = 0;
    static constexpr int kStageCount = 5;
    static constexpr float kMenuDelay = 3;  // seconds: the gallery opens behind the "Close"

    engine::Handle<engine::GameObject> ground1;
    engine::Handle<engine::GameObject> ground2;
    engine::Handle<engine::GameObject> ground3;
    engine::Handle<engine::GameObject> ground4;
    engine::Handle<engine::GameObject> ground5;
    engine::Handle<engine::GameObject> mainCamera;
    engine::Handle<engine::GameObject> donttouchWall;
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;
    int32_t status = 0;  // stages finished

    // Ends the current stage; the black screen starts `time` seconds later.
    void SetStatus(float time);

    // Scene handlers (the black-screen tween calls the first two).
    void SetGround();
    void SetDonttouchWall(bool value);
    void PlayBlackScreen();

    // A stage has ended and the stage roots have not switched for it yet.
    bool isStageEnding() const { return stageEnding_; }

    void Start() override;

private:
    void OnPass();

    bool stageEnding_ = false;
};

}  // namespace Amberlane::Level
