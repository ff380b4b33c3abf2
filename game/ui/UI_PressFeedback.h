/*
 * Declares the press feedback component, whose mouse callbacks and registered handlers lead to the
 * same two methods, so direct presses and bound events behave alike.
 */
#pragma once
// Darkens a pressed object and brings its colour back on release.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace Amberlane::Function {
class Armature_Color;
}

namespace Amberlane::UI {

class UI_PressFeedback : public engine::Component {
public:
    enum class UiType { Object = 0, Armature = 1 };

    static constexpr float kTintSeconds = 0.3f;

    UiType type = UiType::Object;
    // About 0.784 per channel, fully opaque. It is the target colour itself, not a factor: a
    // sprite resting at 0.5 grey would get lighter when pressed.
    engine::Color pressColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1.f};
    engine::Event<> onPressDown;
    engine::Event<> onPressUp;

    void OnPressDown();
    void OnPressUp();

    void Start() override;
    void OnMouseDown() override { OnPressDown(); }
    void OnMouseUp() override { OnPressUp(); }
    // Stops a tint still running, which would go on writing to its target.
    void OnDestroy() override { tint_.Kill(); }

private:
    void TintTo(engine::Color color);

    engine::Handle<engine::SpriteRenderer> renderer_;
    engine::Handle<Function::Armature_Color> armature_;
    // White until Start finds a component to read from.
    engine::Color restingColor_ = engine::Color::White();
    engine::Tween tint_;
};

}  // namespace Amberlane::UI
