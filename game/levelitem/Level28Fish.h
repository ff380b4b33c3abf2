#pragma once
// A fish of level 28: it wears one of the controller's signs, and each tap moves it on to
// the next one, round to the first after the last.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level28Controller;

class Level28Fish : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> logoRen;  // the sign on its side
    engine::Handle<Level28Controller> lv28Ctrl;
    engine::Handle<engine::Animator> anim;                     // its own, taken at start
    std::vector<engine::AssetRef<engine::SpriteAsset>> logo;  // the controller's, taken at start
    int32_t status = 0;                                        // the sign shown

    void Start() override;

    // Scene handler: the tap on the fish.
    void OnChangeLogo();

    // Called by the controller once the signs are right.
    void Light();
};

}  // namespace Amberlane::Level
