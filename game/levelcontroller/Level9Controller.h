#pragma once
// Level 9, developing photos: each of the four photos is stirred in the water until its
// picture is out. When the fourth is, the level passes, after the finger lets go if it
// still holds a photo.
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level9Controller : public LevelInfomation {
public:
    static constexpr int kPhotos = 4;

    engine::Handle<engine::GameObject> passcolliderWall;
    std::array<bool, kPhotos> photoState{};  // developed, in the order they came out
    int32_t photoStateIndex = 0;
    bool isClick = false;  // a photo is held
    bool isPass = false;   // solved, waiting for the release

    // Scene handlers: a photo's touch down and up.
    void OnClickDown();
    void OnClickUp();
    // A photo is fully developed.
    void SetState();

private:
    void Pass();
    bool passDeclared_ = false;
};

}  // namespace Amberlane::Level
