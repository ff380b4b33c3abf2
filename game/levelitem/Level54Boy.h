#pragma once
// The boy at the centre of level 54: he turns black when the hands have him, and his eyes
// light red before the end.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level54Boy : public engine::Component {
public:
    static constexpr int K_BLACK = engine::Animator::StringToHash("OnBlack");
    static constexpr int K_RED_EYE = engine::Animator::StringToHash("OnRedEye");

    engine::Handle<engine::Animator> anim;

    void TurnBlack();
    void ShowRedEye();
    // Grows to scale 1 over dur seconds after delay seconds.
    void Amplify(float dur, float delay);
};

}  // namespace Amberlane::Level
