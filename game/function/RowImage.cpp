/*
 * Maps each grid cell to an index in rowObjects and moves that object to its cell, once, in Start.
 */
#include "game/function/RowImage.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<RowImage>("RowImage")
                      .Field("xCount", &RowImage::xCount)
                      .Field("yCount", &RowImage::yCount)
                      .Field("offset", &RowImage::offset)
                      .Field("rowObjects", &RowImage::rowObjects);

}  // namespace

void RowImage::Start() {
    if (yCount <= 0) return;
    for (int i = 0; i < yCount; ++i)
        for (int j = 0; j < xCount; ++j) {
            // With xCount 3, row 1, column 2 is index 1 * 3 + 2 = 5; an offset of (2, 1.5) puts it
            // at (4, -1.5, 0).
            const size_t index = size_t(i) * size_t(xCount) + size_t(j);
            // Indices only grow, so the first one missing means the rest are too; objects already
            // placed stay placed.
            if (index >= rowObjects.size()) {
                // A short list lays out what it has instead of reading past its end.
                engine::LogError("[RowImage] \"" + gameObject().name() + "\" needs " +
                                 std::to_string(xCount * yCount) + " objects, has " +
                                 std::to_string(rowObjects.size()));
                return;
            }
            // An empty handle leaves a gap in the grid; later objects don't move up.
            if (engine::GameObject* o = rowObjects[index].Get())
                o->transform().SetPosition({float(j) * offset.x, -float(i) * offset.y, 0});
        }
}

}  // namespace Amberlane::Function
