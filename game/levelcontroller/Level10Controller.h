#pragma once
// Level 10, the family portrait: "Bro1", "Bro2", "Mom" and "Father" each dragged onto the
// pale patch of wallpaper where it used to hang. All four back, the lamp comes on.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level10Controller : public LevelInfomation {
public:
    // Indexed 0 "Bro1", 1 "Bro2", 2 "Mom", 3 "Father".
    std::vector<engine::Handle<engine::GameObject>> item;
    std::vector<engine::Handle<engine::GameObject>> itemAnswerPos;
    float dislimit = 0.5f;  // world units from its place
    engine::Handle<engine::GameObject> dontouchWall;
    engine::Handle<engine::Animator> lightAnim;
    engine::Handle<engine::GameObject> recordDragItem;
    int32_t pictureOrder = 5;             // the sorting order of the portrait taken last
    float pictureColliderPos = 0.00001f;  // its z, nearer the camera each time

    // A portrait was taken up: it goes in front of the others.
    void OnPictureClick(engine::SpriteRenderer* renderer, engine::GameObject& portrait);
    // A portrait was let go.
    void OnCheckPosition();

private:
    void CheckAnswer();
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
