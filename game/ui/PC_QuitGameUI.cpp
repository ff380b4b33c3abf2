/*
 * Runs a quit that takes two presses, with isQuitConfirm carrying the state between them. The
 * first press raises the backdrop and the prompt, the second ends the application, and a press on
 * the background resets the state. The animator hears of a cancel at once, while a sequence takes
 * the backdrop down later. The platform is read once in Awake and turns the same entry point into
 * the phone's back key.
 */
#include "game/ui/PC_QuitGameUI.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/function/Android_BackButton_ExitGame.h"
#include "game/ui/LanguageUI.h"
#include "game/ui/UI_SocialMedia.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<PC_QuitGameUI>("PC_QuitGameUI")
                      .Field("anim", &PC_QuitGameUI::anim)
                      .Field("button", &PC_QuitGameUI::button)
                      .Field("blockCollider", &PC_QuitGameUI::blockCollider)
                      .Handler("OnQuitButtonClick", &PC_QuitGameUI::OnQuitButtonClick)
                      .Handler("OnBackgroundButtonClick", &PC_QuitGameUI::OnBackgroundButtonClick)
                      .Handler("FadeOut", &PC_QuitGameUI::FadeOut)
                      .Handler("FadeIn", &PC_QuitGameUI::FadeIn);
}  // namespace

void PC_QuitGameUI::Awake() {
    instance_ = this;
    phone_ = StartScreenSettings::IsPhone();
    // The object itself stays on, so the start screen's back key still finds it.
    if (phone_) {
        if (engine::GameObject* b = button.Get()) b->SetActive(false);
        if (engine::GameObject* block = blockCollider.Get()) block->SetActive(false);
    }
}

void PC_QuitGameUI::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PC_QuitGameUI::OnQuitButtonClick() {
    // On a phone the press is only passed on, and the confirm state is left alone.
    if (phone_) {
        if (auto* exit = Function::Android_BackButton_ExitGame::instance()) exit->OnExit();
        else engine::LogWarning("[PC_QuitGameUI] No Android_BackButton_ExitGame for the back key");
        return;
    }
    if (isQuitConfirm) {
        engine::LogInfo("Quit Game");
        engine::Application::Quit();
        return;
    }
    isQuitConfirm = true;
    StopAllSequences();  // a cancel's pending unblock must not undo this
    if (engine::GameObject* block = blockCollider.Get()) {
        block->SetActive(true);
        // The language may have changed since the prompt was last shown, so its texts are renewed
        // at each opening.
        LanguageUI::ReloadKeyedTexts(*block);
    }
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_SHOW, true);
}

void PC_QuitGameUI::OnBackgroundButtonClick() {
    isQuitConfirm = false;
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_SHOW, false);
    StartSequence(UnblockLater());
}

// Takes the backdrop down half a second after a cancel. If the cancel comes at 10.0 s and a new
// quit press at 10.2 s, that press stops this sequence, and the backdrop doesn't vanish at 10.5 s
// under the open prompt.
engine::Sequence PC_QuitGameUI::UnblockLater() {
    co_await engine::Wait(kUnblockDelay);
    if (engine::GameObject* block = blockCollider.Get()) block->SetActive(false);
}

void PC_QuitGameUI::FadeOut() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_ON_FADE_OUT);
    if (engine::GameObject* b = button.Get()) b->SetActive(false);
}

void PC_QuitGameUI::FadeIn() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_ON_FADE_IN);
    // Awake switched the button off in a phone build, and without the phone_ test a fade-in would
    // bring it back.
    if (engine::GameObject* b = button.Get(); b && !phone_) b->SetActive(true);
}

}  // namespace Amberlane::UI
