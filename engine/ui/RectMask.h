#pragma once
// Clips the subtree to this element's rect: nothing below draws or takes the pointer
// outside it (the viewport of a scroll view).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
