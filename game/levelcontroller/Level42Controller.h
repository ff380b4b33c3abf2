#pragma once
// Level 42, paired items. Each stage shows its own set: two items, each to be dragged onto
// the place of the same name. A placed item shows its mark on the place; in the stage of the
// hearts the mark is the empty outline that the heart fills. Two placed items open the
// next stage; the last set, shown when every stage is done, declares the pass in the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level42Controller : public LevelInfomation {
public:
    static constexpr int32_t kHeartStage = 3;
    static constexpr int32_t kItemsPerStage = 2;

    std::vector<engine::Handle<engine::GameObject>> setObject;     // one per stage, and the end
    std::vector<engine::Handle<engine::GameObject>> item;          // the draggable items
    std::vector<engine::Handle<engine::GameObject>> mark;          // "<place>_Mark"
    std::vector<engine::Handle<engine::GameObject>> itemCollider;  // the places, named like the items
    int32_t status = 0;                                            // the stage
    int32_t itemStatus = 0;                                        // items placed in the stage
    std::string recordItemName;                                    // the item being dragged

    void Start() override;

    // Scene handlers: the press on an item (with its name), and every item's drop target.
    void OnItemClick(const std::string& itemName);
    void OnGetHitInfo(engine::GameObject* hit);

private:
    void SetStage();
};

}  // namespace Amberlane::Level
