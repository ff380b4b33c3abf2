#pragma once
// Observers of the achievements: for each achievement, the callbacks to run when it is
// earned, in the order they were attached. The same callback may be attached twice and then
// runs twice.
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "game/achievement/AchievementType.h"

namespace Amberlane::Achievement {
class IAchievementSubject;
}

namespace Amberlane::Controller {

// A callback without arguments that can be compared, so it can be detached again: a free
// function, or a member function bound to its object. One bound to an engine object is
// skipped once that object is gone.
class AchievementCallback {
public:
    using Function = void (*)();

    AchievementCallback(Function function) : function_(function) {}

    template <auto Method, class T>
    static AchievementCallback Of(T& object) {
        AchievementCallback callback;
        callback.object_ = &object;
        callback.thunk_ = [](void* o) { (static_cast<T*>(o)->*Method)(); };
        if constexpr (std::is_base_of_v<engine::Object, T>) callback.life_ = object.Life();
        return callback;
    }

    bool IsAlive() const { return !object_ || !life_ || life_->alive; }
    void operator()() const;
    bool operator==(const AchievementCallback& other) const {
        return function_ == other.function_ && object_ == other.object_ && thunk_ == other.thunk_;
    }

private:
    AchievementCallback() = default;
    Function function_ = nullptr;
    void* object_ = nullptr;
    void (*thunk_)(void*) = nullptr;
    std::shared_ptr<engine::ObjectLife> life_;
};

class AchievementController : public engine::Component {
public:
    using AchievementType = Achievement::AchievementType;

    // The one the game made at start-up; null before that.
    static AchievementController* Instance() { return instance_; }

    void Attach(AchievementType eventType, AchievementCallback callback);
    // Removes the first occurrence; a type whose list empties leaves the map.
    void Detach(AchievementType eventType, const AchievementCallback& callback);
    void Notify(const Achievement::IAchievementSubject& subject);
    void Notify(AchievementType achievementType);

    bool HasEvent(AchievementType eventType) const { return achievementEvent.contains(eventType); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AchievementController* instance_ = nullptr;
    std::map<AchievementType, std::vector<AchievementCallback>> achievementEvent;
};

}  // namespace Amberlane::Controller
