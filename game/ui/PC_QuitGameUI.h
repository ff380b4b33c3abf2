#pragma once
// The desktop's quit control on the start screen: the first press asks to confirm, a second
// press quits, a press beside the prompt cancels. The start screen's back key presses it
// too. In a phone build (the settings' "platform") the control stays hidden and a back key
// that reaches it is the phone's: the exit hint takes it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
}

namespace Amberlane::UI {

class PC_QuitGameUI : public engine::Component {
public:
    static PC_QuitGameUI* instance() { return instance_; }

    static constexpr const char* K_IS_SHOW = "IsShow";
    static constexpr const char* K_ON_FADE_OUT = "OnFadeOut";
    static constexpr const char* K_ON_FADE_IN = "OnFadeIn";
    static constexpr float kUnblockDelay = 0.5f;  // seconds after a cancel

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> button;         // the quit button
    engine::Handle<engine::GameObject> blockCollider;  // the prompt's backdrop
    bool isQuitConfirm = false;

    void OnQuitButtonClick();
    void OnBackgroundButtonClick();
    void FadeOut();
    void FadeIn();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence UnblockLater();
    static inline PC_QuitGameUI* instance_ = nullptr;
    bool phone_ = false;
};

}  // namespace Amberlane::UI
