#pragma once
// One of level 5's four weights: where it stands now and its slot in the home area. Its Drag
// (glued to a slot from the first frame) carries it and reports the drop area it lands on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level5Weight : public engine::Component {
public:
    std::string currentStandName = "OriginalArea";
    engine::Handle<engine::GameObject> originalFollowTarget;  // its home slot
};

}  // namespace Amberlane::Level
