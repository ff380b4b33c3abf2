#pragma once
// Level 32, the box stack. The boxes must be pushed off the stack one by one, from the top,
// each to the side its arrow shows; a box pushed the wrong way brings the whole stack back.
// Under the boxes stand the parents: a cut across each chest frees a heart. With both hearts
// out the boxes come back down, all but the top one, and the boy takes its place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level32Controller : public LevelInfomation {
public:
    enum class Direct : int32_t { left = 0, right = 1 };

    std::vector<engine::Handle<engine::GameObject>> boxs;          // in the order they are handled
    std::vector<engine::Handle<engine::Collider2D>> boxsCollider;  // only the current box's is on
    std::vector<engine::Handle<engine::TweenAnimation>> boxsDoanim;  // each carries its box away
    std::vector<Direct> boxDirectStatus;  // the side each box must go to
    engine::Handle<engine::BoxCollider2D> backGroundCollider;  // on for the cutting
    engine::Handle<engine::GameObject> mom, father, boy;
    Direct boxDirect = Direct::left;  // side of the last release
    std::vector<engine::Handle<engine::TweenAnimation>> recordDoanim;  // boxes pushed right so far
    int32_t status = -1;  // the current box
    int32_t cutCount = 0;
    int32_t heartCount = 0;

    void Start() override;

    // Scene handlers.
    void OnBoxClickUp();
    void OnCut(const std::string& name);
    void OnHeartCount();

private:
    void SetBoxColliders(bool on);
    void EnableCurrentBox();
    // Sends the box back onto the stack; the box at `status` may be taken again after it.
    void BackToMiddle(engine::GameObject& box, float seconds);
    engine::Sequence EnableCurrentBoxAfter(float seconds);
    engine::Sequence BoxesComeBack();
    void OnBoxesDone();

    bool isBoxesDone_ = false;
    bool isComingBack_ = false;
};

}  // namespace Amberlane::Level
