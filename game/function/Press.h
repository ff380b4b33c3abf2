#pragma once
// Hold-to-act: a press on its collider starts its sound and raises pressDown; the release
// stops the sound (faded over fadeTime when that isn't 0) and raises pressUp.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Amberlane::Function {

class Press : public engine::Component {
public:
    std::string audioId;  // empty: silent
    float fadeTime = 0;   // seconds
    engine::Event<> pressDown;
    engine::Event<> pressUp;

    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace Amberlane::Function
