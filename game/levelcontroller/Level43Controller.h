#pragma once
// Level 43, the five cubes and the lamp. Cubes stand on five slots; dragging one onto
// another swaps their slots. The lamp switch darkens the room and draws the cubes together
// into one picture; right, the picture is taken away into a frame behind a door, and the
// door dragged down shows the eyes. Switching the lamp again spreads the cubes back out.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Light2D.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level43Cube;

class Level43Controller : public LevelInfomation {
public:
    enum class Direction : int32_t { Middle = 0, TopRight = 1, TopLeft = 2, BottomRight = 3, BottomLeft = 4 };

    static constexpr int K_ON_PLAY = engine::Animator::StringToHash("OnPlay");
    static constexpr int kFirstSortingOrder = 20;

    engine::Event<> OnCentral, OnSpread;
    std::vector<engine::Handle<Level43Cube>> cube;  // in answer order
    std::vector<Direction> answer;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> topRightPos, topLeftPos, bottomRightPos, bottomLeftPos, middlePos;
    engine::Handle<engine::GameObject> central_TopRightPos, central_TopLeftPos, central_BottomRightPos,
        central_BottomLeftPos;
    engine::Handle<engine::GameObject> eyes;
    engine::Handle<engine::Light2D> allLight;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::GameObject> dontTouchWall_Cube;
    int32_t sortingOrder = kFirstSortingOrder;

    bool isSwitch() const { return isSwitch_; }
    void SetIsSwitch(bool value) { isSwitch_ = value; }
    bool lightStatus() const { return lightStatus_; }

    // The held cube takes moveCube's slot; moveCube goes to the held one's old slot.
    void Switch(Level43Cube& currentCube, Level43Cube& moveCube);
    void SetSwitch();
    void OnLightSwitch();
    void CheckAnswer();
    void OnNextGround();
    void OpenEyes();
    engine::GameObject* GetTargetTransform(Direction direction) const;
    engine::GameObject* GetCentralTargetTransform(Direction direction) const;

private:
    bool isSwitch_ = false;
    bool lightStatus_ = false;
    bool nextGround_ = false;
    bool eyesOpen_ = false;
};

}  // namespace Amberlane::Level
