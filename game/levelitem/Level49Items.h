#pragma once
// Level 49's items: the focus slider, which keeps how far its knob is from the middle of its
// track (0 in the middle, 1 at either end), and the shutter button.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level49Controller;

class Level49Silder : public engine::Component {
public:
    float max = 0;  // world y of the track's ends
    float min = 0;
    engine::Event<> onValueChange;

    float moveValue() const { return moveValue_; }
    float dValue() const { return dValue_; }

    void Awake() override;
    void Update() override;

private:
    void Measure();
    float moveValue_ = 0;
    float dValue_ = 0;    // max - min
    float offset = 0;     // world y at the last frame
    float distance = 0;   // y change in the last frame
};

class Level49ControllerItem : public engine::Component {
public:
    engine::Handle<Level49Controller> lv49Ctrl;
    engine::Handle<engine::SpriteRenderer> mainRenderer;
    engine::AssetRef<engine::SpriteAsset> downSprite;
    engine::AssetRef<engine::SpriteAsset> upSprite;

    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace Amberlane::Level
