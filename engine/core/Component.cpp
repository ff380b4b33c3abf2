/*
 * Holds the type-lookup cache behind As and the parts of Component that need the full GameObject,
 * World and Timers types. Sequences and enable callbacks are handed to the World, delayed calls to
 * Timers with the component as owner.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"

namespace engine {

bool ComponentClass::Learn(ComponentClass& asked, bool is) const {
    static int classesAsked = 0;
    if (asked.index_ < 0) asked.index_ = classesAsked++;
    // New slots are zeroed, which Kind reads as not yet known. Growth at least doubles: index 0
    // allocates 16 slots, index 16 allocates 32.
    if (asked.index_ >= known_) {
        const int size = std::max({asked.index_ + 1, known_ * 2, 16});
        auto* grown = new signed char[size_t(size)]();
        std::copy(kinds_, kinds_ + known_, grown);
        delete[] kinds_;
        kinds_ = grown;
        known_ = size;
    }
    kinds_[asked.index_] = is ? 1 : -1;
    return is;
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored here, so a change on an inactive or not yet live object is kept
    // but runs no callback now.
    if (!gameObject_ || !gameObject_->live_ || !gameObject_->activeInHierarchy()) return;
    if (on) World::Instance().RunAwakeAndEnable(*this);
    else World::Instance().RunDisable(*this);
}

void Component::StartSequence(Sequence sequence) { World::Instance().StartSequence(*this, std::move(sequence)); }
void Component::StopAllSequences() { World::Instance().StopSequences(*this); }
void Component::After(float seconds, std::function<void()> fn) { Timers::Instance().After(seconds, this, std::move(fn)); }

}  // namespace engine
