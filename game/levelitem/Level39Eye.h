#pragma once
// Level 39's eye: shut until the rainbow opens it, then it looks about.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level39Eye : public engine::Component {
public:
    static constexpr int K_ON_OPEN = engine::Animator::StringToHash("OnOpen");
    static constexpr int K_ON_IDLE = engine::Animator::StringToHash("OnIdle");

    engine::Handle<engine::Animator> anim;

    void Open();
};

}  // namespace Amberlane::Level
