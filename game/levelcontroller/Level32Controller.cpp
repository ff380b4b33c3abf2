#include "game/levelcontroller/Level32Controller.h"

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/utility/SceneList.h"

namespace Amberlane::Level {
namespace {

using Utility::At;
using engine::GameObject;
using Direct = Level32Controller::Direct;

const bool kDirectNames = engine::RegisterEnum<Direct>({{"left", 0}, {"right", 1}});

engine::Register<Level32Controller> Registration() {
    engine::Register<Level32Controller> r("Level32Controller");
    LevelInfomationFields(r)
        .Field("boxs", &Level32Controller::boxs)
        .Field("boxsCollider", &Level32Controller::boxsCollider)
        .Field("boxsDoanim", &Level32Controller::boxsDoanim)
        .Field("boxDirectStatus", &Level32Controller::boxDirectStatus)
        .Field("backGroundCollider", &Level32Controller::backGroundCollider)
        .Field("mom", &Level32Controller::mom)
        .Field("father", &Level32Controller::father)
        .Field("boy", &Level32Controller::boy)
        .Field("boxDirect", &Level32Controller::boxDirect)
        .Field("recordDoanim", &Level32Controller::recordDoanim)
        .Field("status", &Level32Controller::status)
        .Field("cutCount", &Level32Controller::cutCount)
        .Field("heartCount", &Level32Controller::heartCount)
        .Handler("OnBoxClickUp", &Level32Controller::OnBoxClickUp)
        .Handler("OnCut", &Level32Controller::OnCut)
        .Handler("OnHeartCount", &Level32Controller::OnHeartCount);
    return r;
}
const auto kReg = Registration();

constexpr float kMiddle = 2.0f;       // |x| up to this is no side at all
constexpr float kNudgeBack = 0.5f;    // a box let go in the middle
constexpr float kWrongBack = 1.0f;    // a box pushed the wrong way, and the stack with it
constexpr float kComeBackGap = 0.25f;
constexpr float kBoyPop = 0.05f;
constexpr float kPassDelay = 5.0f;    // after the boy is shown
constexpr int32_t kHearts = 2;
constexpr const char* kMom = "Mom";

}  // namespace

void Level32Controller::Start() {
    LevelInfomation::Start();
    status = 0;
    EnableCurrentBox();
}

void Level32Controller::SetBoxColliders(bool on) {
    for (const auto& c : boxsCollider)
        if (engine::Collider2D* collider = c.Get()) collider->SetEnabled(on);
}

void Level32Controller::EnableCurrentBox() {
    if (engine::Collider2D* c = At(boxsCollider, status)) c->SetEnabled(true);
}

void Level32Controller::OnBoxClickUp() {
    GameObject* box = At(boxs, status);
    if (isBoxesDone_ || !box) return;
    const float x = box->transform().position().x;
    if (x >= -kMiddle && x <= kMiddle) {
        BackToMiddle(*box, kNudgeBack);
        return;
    }
    boxDirect = x > kMiddle ? Direct::right : Direct::left;
    const bool right = size_t(status) < boxDirectStatus.size() && boxDirect == boxDirectStatus[size_t(status)];
    if (right) {
        if (engine::Collider2D* c = At(boxsCollider, status)) c->SetEnabled(false);
        if (engine::TweenAnimation* away = At(boxsDoanim, status)) {
            away->DOPlayForward();
            recordDoanim.push_back(away);
        }
        if (size_t(status) + 1 < boxs.size()) {
            ++status;
            EnableCurrentBox();
        } else {
            OnBoxesDone();
        }
        return;
    }
    // The wrong way: this box goes back, and if the stack had begun, the whole stack with it.
    BackToMiddle(*box, kWrongBack);
    if (!recordDoanim.empty()) {
        status = 0;
        // The list is kept: playing a box's way back again when it is already back does nothing.
        for (const auto& record : recordDoanim) {
            engine::TweenAnimation* away = record.Get();
            if (!away) continue;
            away->DOPlayBackwards();
            engine::Tween::MoveX(away->transform(), 0, kWrongBack);
        }
    }
}

void Level32Controller::BackToMiddle(GameObject& box, float seconds) {
    SetBoxColliders(false);
    engine::Tween::MoveX(box.transform(), 0, seconds);
    StartSequence(EnableCurrentBoxAfter(seconds));
}

engine::Sequence Level32Controller::EnableCurrentBoxAfter(float seconds) {
    co_await engine::Wait(seconds);
    EnableCurrentBox();
}

void Level32Controller::OnBoxesDone() {
    isBoxesDone_ = true;
    if (GameObject* m = mom.Get()) m->SetActive(true);
    if (GameObject* f = father.Get()) f->SetActive(true);
    if (engine::BoxCollider2D* bg = backGroundCollider.Get()) bg->SetEnabled(true);
}

void Level32Controller::OnCut(const std::string& name) {
    ++cutCount;
    engine::Handle<GameObject>& parent = name == kMom ? mom : father;
    if (GameObject* p = parent.Get()) engine::Destroy(p);
    // The cut closed the background with its own zones; the other parent still needs it.
    if (cutCount == 1)
        if (engine::BoxCollider2D* bg = backGroundCollider.Get()) bg->SetEnabled(true);
}

void Level32Controller::OnHeartCount() {
    ++heartCount;
    if (heartCount != kHearts || isComingBack_) return;
    isComingBack_ = true;
    StartSequence(BoxesComeBack());
}

engine::Sequence Level32Controller::BoxesComeBack() {
    // Down to the second box: the top one stays away, and the boy takes its place.
    for (int32_t i = int32_t(boxs.size()) - 1; i >= 1; --i) {
        if (engine::TweenAnimation* away = At(boxsDoanim, i)) away->DOPlayBackwards();
        if (GameObject* box = At(boxs, i)) engine::Tween::MoveX(box->transform(), 0, kWrongBack);
        co_await engine::Wait(kComeBackGap);
    }
    if (GameObject* b = boy.Get()) b->SetActive(true);
    OnLevelPass(kPassDelay);
    co_await engine::Wait(kBoyPop);
    if (GameObject* b = boy.Get()) b->transform().SetLocalScale({1, 1, 1});
}

}  // namespace Amberlane::Level
