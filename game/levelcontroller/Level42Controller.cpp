/*
 * Matches dragged items to places by object name and moves through the stages. OnItemClick
 * remembers the name of the pressed item, OnGetHitInfo checks it against the object hit, and a
 * match hides item and place, updates the mark and counts. When the stage has its full count,
 * SetStage hides the old set and shows the next.
 */
#include "game/levelcontroller/Level42Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;
using Objects = std::vector<engine::Handle<GameObject>>;

engine::Register<Level42Controller> Registration() {
    engine::Register<Level42Controller> r("Level42Controller");
    LevelInfomationFields(r)
        .Field("setObject", &Level42Controller::setObject)
        .Field("item", &Level42Controller::item)
        .Field("mark", &Level42Controller::mark)
        .Field("itemCollider", &Level42Controller::itemCollider)
        .Field("status", &Level42Controller::status)
        .Field("itemStatus", &Level42Controller::itemStatus)
        .Field("recordItemName", &Level42Controller::recordItemName)
        .Handler("OnItemClick", &Level42Controller::OnItemClick)
        .Handler("OnGetHitInfo", &Level42Controller::OnGetHitInfo);
    return r;
}
const auto kReg = Registration();

GameObject* FirstNamed(const Objects& list, const std::string& name) {
    for (const auto& h : list)
        if (GameObject* o = h.Get(); o && o->name() == name) return o;
    return nullptr;
}

void SetActive(const Objects& list, int32_t index, bool on) {
    if (index < 0 || size_t(index) >= list.size()) return;
    if (GameObject* o = list[size_t(index)].Get()) o->SetActive(on);
}

}  // namespace

void Level42Controller::Start() {
    LevelInfomation::Start();
    SetStage();
}

void Level42Controller::SetStage() {
    // Stage 0 has no set before it to hide.
    if (status > 0) SetActive(setObject, status - 1, false);
    SetActive(setObject, status, true);
}

void Level42Controller::OnItemClick(const std::string& itemName) { recordItemName = itemName; }

void Level42Controller::OnGetHitInfo(GameObject* hit) {
    // A miss keeps recordItemName, so the next hit is still compared with it until another press
    // replaces it.
    if (!hit || recordItemName.empty() || hit->name() != recordItemName) return;
    if (status == kHeartStage) {
        // The heart stage works the other way round: its mark is hidden, not shown, and found by
        // bone name. Any name but Heart_Left takes the right one.
        const char* bone = recordItemName == "Heart_Left" ? "Bone_Left_Mark" : "Bone_Right_Mark";
        if (GameObject* m = FirstNamed(mark, bone)) m->SetActive(false);
        engine::Audio::Play("U1_OrganConnect");
    } else if (GameObject* m = FirstNamed(mark, recordItemName + "_Mark")) {
        m->SetActive(true);
    }
    if (GameObject* placed = FirstNamed(item, recordItemName)) placed->SetActive(false);
    if (GameObject* place = FirstNamed(itemCollider, recordItemName)) place->SetActive(false);
    // The same item can't be counted twice: it is gone, and so is its place.
    recordItemName.clear();
    ++itemStatus;
    // The second item of stage 0 makes itemStatus 2: status becomes 1, the count returns to 0, set
    // 0 goes and set 1 appears.
    if (itemStatus >= kItemsPerStage) {
        ++status;
        itemStatus = 0;
        SetStage();
    }
}

}  // namespace Amberlane::Level
