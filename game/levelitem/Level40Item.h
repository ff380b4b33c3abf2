#pragma once
// Level 40's lock mark: a tap shows its next sign, round to the first after the last.
#include <cstdint>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level40Item : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> ren;
    std::vector<engine::AssetRef<engine::SpriteAsset>> mark;
    int32_t status = 0;  // the sign shown

    void Start() override;

    // Scene handler: the item's tap.
    void OnClick();

private:
    void Show();
};

}  // namespace Amberlane::Level
