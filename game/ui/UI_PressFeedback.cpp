/*
 * Tints a sprite or an armature on press and release, and invokes the matching event. Start looks
 * up the one component that the type calls for and remembers its colour. TintTo then works on
 * whichever handle is filled, so a missing component costs the tint but not the events.
 */
#include "game/ui/UI_PressFeedback.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/Armature_Color.h"

namespace Amberlane::UI {
namespace {
// These names and numbers must match the UiType enumerators.
const bool kTypeNames = engine::RegisterEnum<UI_PressFeedback::UiType>({{"Object", 0}, {"Armature", 1}});
const auto kReg = engine::Register<UI_PressFeedback>("UI_PressFeedback")
                      .Field("feedbackType", &UI_PressFeedback::type)  // "type" names the component in scene files
                      .Field("pressColor", &UI_PressFeedback::pressColor)
                      .Field("onPressDown", &UI_PressFeedback::onPressDown)
                      .Field("onPressUp", &UI_PressFeedback::onPressUp)
                      .Handler("OnPressDown", &UI_PressFeedback::OnPressDown)
                      .Handler("OnPressUp", &UI_PressFeedback::OnPressUp);
}  // namespace

// The resting colour is taken once, here. A colour given to the object later is not picked up, and
// the next release returns to the one seen at start.
void UI_PressFeedback::Start() {
    if (type == UiType::Object) {
        renderer_ = GetComponent<engine::SpriteRenderer>();
        if (renderer_) restingColor_ = renderer_->color;
        else engine::LogWarning("[UI_PressFeedback] No SpriteRenderer on \"" + gameObject().Path() + "\"");
    } else if (type == UiType::Armature) {
        armature_ = GetComponent<Function::Armature_Color>();
        if (armature_) restingColor_ = armature_->color;
        else engine::LogWarning("[UI_PressFeedback] No Armature_Color on \"" + gameObject().Path() + "\"");
    }
}

void UI_PressFeedback::OnPressDown() {
    // Listeners run before the tint starts, here and on release.
    onPressDown.Invoke();
    TintTo(pressColor);
}

void UI_PressFeedback::OnPressUp() {
    onPressUp.Invoke();
    TintTo(restingColor_);
}

void UI_PressFeedback::TintTo(engine::Color color) {
    // The new tween takes over from wherever the colour is now.
    if (engine::SpriteRenderer* renderer = renderer_.Get()) {
        // Only one tween may drive the colour. On a quick release the darkening would otherwise
        // still be running and pull against the way back.
        tint_.Kill();
        tint_ = engine::Tween::Tint(*renderer, color, kTintSeconds);
    } else if (Function::Armature_Color* armature = armature_.Get()) {
        tint_.Kill();
        // The lambdas hold a plain pointer to the armature, not the handle, so the tween must not
        // outlive it; OnDestroy kills the tween.
        tint_ = engine::Tween::To(
            armature, [armature] { return armature->color; }, [armature](engine::Color c) { armature->color = c; },
            color, kTintSeconds);
    }
}

}  // namespace Amberlane::UI
