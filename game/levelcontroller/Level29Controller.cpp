/*
 * Hands out organs stage by stage and checks where each is dropped. A press stores the organ's
 * name through OnItemClick, and the release brings the object hit to OnGetHitInfo, which looks it
 * up with OrganForTarget and calls Place if the names belong together. Place counts the organs of
 * the stage and either passes the level or lets SetStatus bring out the next ones. The press must
 * come first, as the release is judged by the name it stored.
 */
#include "game/levelcontroller/Level29Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Level {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Handle;

// Ties the two names of an organ to its three handles. The handles are given as pointers to
// members, so one static table serves any controller object, and Place and ShowItem apply them to
// `this`.
struct Level29Controller::Organ {
    const char* name;        // as the press reports it
    const char* targetName;  // the drop target on its creature
    Handle<GameObject> Level29Controller::*placed;
    Handle<GameObject> Level29Controller::*item;
    Handle<BoxCollider2D> Level29Controller::*collider;
};

namespace {

using C = Level29Controller;

engine::Register<C> Registration() {
    engine::Register<C> r("Level29Controller");
    LevelInfomationFields(r)
        .Field("petal", &C::petal)
        .Field("brain", &C::brain)
        .Field("eyeball", &C::eyeball)
        .Field("insect", &C::insect)
        .Field("intestine", &C::intestine)
        .Field("petal_item", &C::petal_item)
        .Field("brain_item", &C::brain_item)
        .Field("eyeball_item", &C::eyeball_item)
        .Field("insect_item", &C::insect_item)
        .Field("intestine_item", &C::intestine_item)
        .Field("petal_collider", &C::petal_collider)
        .Field("brain_collider", &C::brain_collider)
        .Field("eyeball_collider", &C::eyeball_collider)
        .Field("insect_collider", &C::insect_collider)
        .Field("intestine_collider", &C::intestine_collider)
        .Field("status", &C::status)
        .Field("itemStatus", &C::itemStatus)
        .Field("recordItemName", &C::recordItemName)
        .Handler("OnItemClick", &C::OnItemClick)
        .Handler("OnGetHitInfo", &C::OnGetHitInfo);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 1.5f;
constexpr int32_t kLastStage = 3;
constexpr int32_t kOrgansPerStage = 2;

}  // namespace

const Level29Controller::Organ* Level29Controller::OrganForTarget(const std::string& targetName) {
    // The first column must match what the scene passes to OnItemClick, the second the name of the
    // target object, letter for letter.
    static const Organ kOrgans[] = {
        {"Brain", "MonkeyBrainCollider", &C::brain, &C::brain_item, &C::brain_collider},
        {"Eyeball", "FishEyeBallCollider", &C::eyeball, &C::eyeball_item, &C::eyeball_collider},
        {"Petal", "PetalCollider", &C::petal, &C::petal_item, &C::petal_collider},
        {"Intestine", "PigIntestineCollider", &C::intestine, &C::intestine_item, &C::intestine_collider},
        {"Insect", "CochinealInsectCollider", &C::insect, &C::insect_item, &C::insect_collider},
    };
    for (const Organ& o : kOrgans)
        if (targetName == o.targetName) return &o;
    return nullptr;
}

void Level29Controller::Start() {
    // The base class starts first; SetStatus then brings out the organs of the stage held in
    // `status`, a registered field that is 1 by default.
    LevelInfomation::Start();
    SetStatus();
}

void Level29Controller::OnItemClick(const std::string& itemName) { recordItemName = itemName; }

void Level29Controller::OnGetHitInfo(GameObject* hit) {
    if (!hit || isPass_) return;
    const Organ* organ = OrganForTarget(hit->name());
    // Anywhere else the organ simply stays where it was let go.
    if (!organ || recordItemName != organ->name) return;
    Place(*organ);
}

void Level29Controller::Place(const Organ& organ) {
    if (GameObject* shown = (this->*organ.placed).Get()) shown->SetActive(true);
    if (GameObject* item = (this->*organ.item).Get()) item->SetActive(false);
    if (BoxCollider2D* c = (this->*organ.collider).Get()) c->SetEnabled(false);
    ++itemStatus;
    engine::Audio::Play("U1_OrganConnect");
    // The last stage has a single organ, so it is finished at a count of 1 and doesn't reach the
    // test for two below. Stages 1 and 2 go on at the second organ: in stage 1 the count goes 1,
    // 2, then status becomes 2 and the count 0.
    if (itemStatus == 1 && status == kLastStage) {
        isPass_ = true;
        OnLevelPass(kPassDelay);
    }
    if (itemStatus == kOrgansPerStage) {
        ++status;
        // Cleared before the next organs come out, so that their count starts afresh.
        itemStatus = 0;
        SetStatus();
    }
}

void Level29Controller::ShowItem(Handle<GameObject> C::*item, Handle<BoxCollider2D> C::*collider) {
    if (GameObject* o = (this->*item).Get()) o->SetActive(true);
    if (BoxCollider2D* c = (this->*collider).Get()) c->SetEnabled(true);
}

// Only switches things on; Place has already hidden the organs of the stage before. A status
// outside 1 to 3 brings out nothing.
void Level29Controller::SetStatus() {
    switch (status) {
        case 1:
            ShowItem(&C::intestine_item, &C::intestine_collider);
            ShowItem(&C::brain_item, &C::brain_collider);
            break;
        case 2:
            ShowItem(&C::petal_item, &C::petal_collider);
            ShowItem(&C::insect_item, &C::insect_collider);
            break;
        case 3:
            ShowItem(&C::eyeball_item, &C::eyeball_collider);
            break;
        default:
            break;
    }
}

}  // namespace Amberlane::Level
