/*
 * Builds the achievement set when the component wakes and subscribes each member to the level-pass
 * event, then undoes both on destroy. The first instance to wake owns the set; a later one keeps
 * an empty list, so its teardown detaches nothing. The callbacks point into objects owned by
 * subjects_, so attaching follows filling the list and detaching comes before clearing it.
 */
#include "game/achievement/AchievementManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/achievement/Achievements.h"
#include "game/controller/AchievementController.h"
#include "game/controller/GameEventController.h"
#include "game/controller/SaveManager.h"

namespace Amberlane::Achievement {
namespace {

using Controller::AchievementController;
using Controller::EventCallback;
using Controller::GameEventController;

const auto kReg = engine::Register<AchievementManager>("AchievementManager");

// Attach and Detach both take their callback from here, so the two name the same method on the
// same subject.
EventCallback ProcessOf(IAchievementSubject& subject) {
    return EventCallback::Of<&IAchievementSubject::Process>(subject);
}

}  // namespace

void AchievementManager::Awake() {
    // Two sets would each earn the same pass and write it twice.
    if (instance_) {
        engine::LogWarning("[AchievementManager] Achievements are already set up; this one stays idle");
        return;
    }
    instance_ = this;
    auto* controller = gameObject().GetComponent<AchievementController>();
    if (!controller) controller = gameObject().AddComponent<AchievementController>();
    {
        // Each record loads two keys and a first launch writes every one of them: one write.
        const Controller::SaveManager::Batch batch;
        subjects_ = CreateAchievements(*controller);
    }
    for (auto& subject : subjects_) GameEventController::Instance().Attach(GameEventType::LevelPass, ProcessOf(*subject));
}

void AchievementManager::OnDestroy() {
    for (auto& subject : subjects_) GameEventController::Instance().Detach(GameEventType::LevelPass, ProcessOf(*subject));
    subjects_.clear();
    // An idle duplicate being destroyed must not clear the pointer to the active instance.
    if (instance_ == this) instance_ = nullptr;
}

IAchievementSubject* AchievementManager::Find(AchievementType type) const {
    for (const auto& subject : subjects_)
        if (subject->achievementType() == type) return subject.get();
    return nullptr;
}

}  // namespace Amberlane::Achievement
