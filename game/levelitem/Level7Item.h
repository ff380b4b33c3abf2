#pragma once
// One of level 7's tiles: it shows one colour of the controller's palette. A tap steps it
// and its neighbours one colour on.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level7Controller;

class Level7Item : public engine::Component {
public:
    engine::Handle<Level7Controller> lv7Controller;
    int32_t startColorIndex = 0;
    std::vector<engine::Handle<Level7Item>> aroundItem;  // the neighbours
    std::vector<engine::Color> color;                    // the controller's palette
    engine::Handle<engine::SpriteRenderer> thisRenderer;

    int32_t currentColor() const { return currentColor_; }

    // Scene handler: a tap on the tile.
    void AddAroundColor();
    void AddColor();

    void Start() override;

private:
    void Show();
    int32_t currentColor_ = 0;  // a palette index
};

}  // namespace Amberlane::Level
