#pragma once
// Lays objects out in a grid on the first frame: row by row from the world origin, rows
// going down, columns offset.x apart and rows offset.y apart.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Function {

class RowImage : public engine::Component {
public:
    int32_t xCount = 0;
    int32_t yCount = 0;
    engine::Vec2 offset;
    std::vector<engine::Handle<engine::GameObject>> rowObjects;  // at least xCount * yCount

    void Start() override;
};

}  // namespace Amberlane::Function
