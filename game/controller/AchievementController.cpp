/*
 * Keeps a list of callbacks per achievement type and runs that list when the type is notified. The
 * overload taking a subject only reads its type and passes it to the other Notify. Attach appends,
 * and Detach searches by equality, so a caller can detach with a freshly built callback that names
 * the same function or the same object and method.
 */
#include "game/controller/AchievementController.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "game/achievement/IAchievementSubject.h"

namespace Amberlane::Controller {
namespace {
const auto kReg = engine::Register<AchievementController>("AchievementController");
}  // namespace

void AchievementCallback::operator()() const {
    if (!IsAlive()) return;
    if (function_) function_();
    else if (thunk_) thunk_(object_);
}

void AchievementController::Awake() {
    // The first controller to wake stays published; a later one doesn't replace it, and destroying
    // that later one leaves the pointer alone.
    if (!instance_) instance_ = this;
}

void AchievementController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AchievementController::Attach(AchievementType eventType, AchievementCallback callback) {
    achievementEvent[eventType].push_back(std::move(callback));
}

void AchievementController::Detach(AchievementType eventType, const AchievementCallback& callback) {
    auto it = achievementEvent.find(eventType);
    if (it == achievementEvent.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end()) return;
    list.erase(found);
    if (list.empty()) achievementEvent.erase(it);
}

void AchievementController::Notify(const Achievement::IAchievementSubject& subject) {
    Notify(subject.achievementType());
}

void AchievementController::Notify(AchievementType achievementType) {
    // Looked up afresh for every call: an observer may attach or detach while we run, and
    // the list may even leave the map.
    for (size_t i = 0;; ++i) {
        auto it = achievementEvent.find(achievementType);
        if (it == achievementEvent.end() || i >= it->second.size()) return;
        // Copied because the callback may change the vector, which could move or destroy the
        // element while it runs.
        const AchievementCallback callback = it->second[i];
        callback();
    }
}

}  // namespace Amberlane::Controller
