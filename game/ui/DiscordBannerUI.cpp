/*
 * Offers the banner after a delay and keeps the world blocked from the request until shortly after
 * closing. Start checks the conditions and calls Open, which blocks and then asks the UI manager
 * to show the panel; the manager's answer decides whether the block stays. Closing takes the same
 * route through the manager, and Hide releases the block later.
 */
#include "game/ui/DiscordBannerUI.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/controller/SaveManager.h"
#include "game/ui/LanguageUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_SocialMedia.h"

namespace Amberlane::UI {
namespace {

const auto kReg = engine::Register<DiscordBannerUI>("DiscordBannerUI")
                      .Field("anim", &DiscordBannerUI::anim)
                      .Field("btnConfirm", &DiscordBannerUI::btnConfirm)
                      .Field("btnClose", &DiscordBannerUI::btnClose)
                      .Field("openDelay", &DiscordBannerUI::openDelay)
                      .Field("blockCollider", &DiscordBannerUI::blockCollider)
                      .Handler("Open", &DiscordBannerUI::Open)
                      .Handler("Close", &DiscordBannerUI::Close)
                      .Handler("OnConfirmButtonClick", &DiscordBannerUI::OnConfirmButtonClick);

}  // namespace

void DiscordBannerUI::Awake() {
    if (engine::Button* confirm = btnConfirm.Get())
        confirm->onClick.AddListener(*this, [this] { OnConfirmButtonClick(); });
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener(*this, [this] { Close(); });
}

void DiscordBannerUI::Start() {
    if (!NeedShow || StartScreenSettings::CommunityInvite().empty()) return;
    if (Controller::SaveManager::Load<bool>(K_CLICKED_SAVE_KEY, false)) return;
    Open(openDelay);
}

// The manager must not keep a disabled panel on its stack; OnDestroy repeats the removal.
void DiscordBannerUI::OnDisable() {
    UIManager::Get().RemoveUI(*this);
}

void DiscordBannerUI::OnDestroy() {
    UIManager::Get().RemoveUI(*this);
}

void DiscordBannerUI::Open(float time) {
    // Blocked before the wait, so the world takes no taps during the delay, 1.5 s by default.
    SetBlocking(true);
    StartSequence(OpenAfter(time));
}

engine::Sequence DiscordBannerUI::OpenAfter(float time) {
    co_await engine::Wait(time);
    if (!UIManager::Get().ShowUI(*this)) SetBlocking(false);  // nothing could ever close it
}

bool DiscordBannerUI::Show() {
    // Cleared here and not in Start, so an opening that never gets this far leaves the offer for a
    // later visit in the same run.
    NeedShow = false;
    isOpen = true;
    LanguageUI::ReloadKeyedTexts(gameObject());
    if (engine::Animator* a = anim.Get()) a->SetBool(K_OPEN, isOpen);
    return true;
}

bool DiscordBannerUI::Hide() {
    isOpen = false;
    if (engine::Animator* a = anim.Get()) a->SetBool(K_OPEN, isOpen);
    StartSequence(UnblockLater());
    return true;
}

engine::Sequence DiscordBannerUI::UnblockLater() {
    co_await engine::Wait(kUnblockDelay);
    // If the banner was opened again within the 0.5 s, isOpen is true and the block has to stay.
    if (!isOpen) SetBlocking(false);
}

void DiscordBannerUI::Close() {
    // Calling Hide directly would close the banner but leave it on the manager's stack.
    UIManager::Get().HideUI(*this);
}

void DiscordBannerUI::OnConfirmButtonClick() {
    Controller::SaveManager::Save<bool>(K_CLICKED_SAVE_KEY, true);
    engine::Application::OpenURL(StartScreenSettings::CommunityInvite());
}

void DiscordBannerUI::SetBlocking(bool on) {
    if (engine::GameObject* block = blockCollider.Get()) block->SetActive(on);
}

}  // namespace Amberlane::UI
