#pragma once
// Level 29, organs. Five creatures each miss a part: the monkey its brain, the fish an eye,
// the flower a petal, the pig its gut, the cactus its red bug. The parts come out two, two
// and one, over three stages; each must be dragged onto the creature it belongs to. The last
// one in passes the level.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level29Controller : public LevelInfomation {
public:
    // Per organ: shown on its creature once placed; the draggable one; its collider.
    engine::Handle<engine::GameObject> petal, brain, eyeball, insect, intestine;
    engine::Handle<engine::GameObject> petal_item, brain_item, eyeball_item, insect_item, intestine_item;
    engine::Handle<engine::BoxCollider2D> petal_collider, brain_collider, eyeball_collider, insect_collider,
        intestine_collider;
    int32_t status = 1;      // the stage, 1 to 3
    int32_t itemStatus = 0;  // organs placed in this stage
    std::string recordItemName;  // the organ being dragged

    void Start() override;

    // Scene handlers: the press on an organ (with its name) and its drop target on release.
    void OnItemClick(const std::string& itemName);
    void OnGetHitInfo(engine::GameObject* hit);

private:
    struct Organ;
    static const Organ* OrganForTarget(const std::string& targetName);
    void Place(const Organ& organ);
    void ShowItem(engine::Handle<engine::GameObject> Level29Controller::*item,
                  engine::Handle<engine::BoxCollider2D> Level29Controller::*collider);
    void SetStatus();

    bool isPass_ = false;
};

}  // namespace Amberlane::Level
