#pragma once
// Plays named animations of a skeleton drawn in the UI on its track 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"

namespace engine {
class SkeletonComponent;
class TrackEntry;
}  // namespace engine

namespace Amberlane::Utility {

class ArmatureGraphicAnimation : public engine::Component {
public:
    engine::Handle<engine::SkeletonComponent> skeletonGraphic;  // the one on this object when empty

    // Replaces what track 0 plays now; null (with a warning) for an unknown name.
    engine::TrackEntry* PlayAnimation(const std::string& animationName, bool loop);
    // Queues after what track 0 plays (delay as the skeleton runtime reads it).
    engine::TrackEntry* AddAnimation(const std::string& animationName, bool loop, float delay);

    void Awake() override;
};

// The shared field, for each derived type's registration.
template <class T>
engine::Register<T>& ArmatureFields(engine::Register<T>& r) {
    return r.Field("skeletonGraphic", &ArmatureGraphicAnimation::skeletonGraphic);
}

}  // namespace Amberlane::Utility
