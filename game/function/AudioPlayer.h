#pragma once
// Plays or stops one sound for scene events and animation events.
#include <string>

#include "engine/core/Component.h"

namespace Amberlane::Function {

class AudioPlayer : public engine::Component {
public:
    std::string audioId;
    float fadeOut = 0;  // seconds, when stopping

    void OnPlaySound();  // nothing for an empty id
    void OnStopSound();
};

}  // namespace Amberlane::Function
