#include "game/ui/AdvertisingBannerUI.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/controller/MainController.h"
#include "game/ui/LanguageUI.h"
#include "game/ui/UI_EndCredits.h"
#include "game/ui/UI_SocialMedia.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<AdvertisingBannerUI>("AdvertisingBannerUI")
                      .Field("anim", &AdvertisingBannerUI::anim)
                      .Field("blockCollider", &AdvertisingBannerUI::blockCollider)
                      .Handler("Open", static_cast<void (AdvertisingBannerUI::*)()>(&AdvertisingBannerUI::Open))
                      .Handler("OpenWithDelay", static_cast<void (AdvertisingBannerUI::*)(float)>(&AdvertisingBannerUI::Open))
                      .Handler("Close", &AdvertisingBannerUI::Close)
                      .Handler("View", &AdvertisingBannerUI::View)
                      .Handler("CreditDoneShowBanner", &AdvertisingBannerUI::CreditDoneShowBanner);
}  // namespace

void AdvertisingBannerUI::Start() { StartSequence(FirstVisit()); }

// One frame late: the start screen raises the flag on its own first frame, and which of
// the two starts first is not ours to rely on.
engine::Sequence AdvertisingBannerUI::FirstVisit() {
    co_await engine::NextFrame();
    Controller::MainController& main = Controller::MainController::Get();
    // Without a store page the banner is off altogether and leaves the flag to the run.
    if (StartScreenSettings::StorePage().empty()) co_return;
    if (main.isShowAdvertising && !main.isEnd) Open(kFirstVisitDelay);
    main.isShowAdvertising = false;
}

void AdvertisingBannerUI::Awake() {
    UI_EndCredits::onEndCreditDone.AddListener(*this, [this] {
        if (isActiveAndEnabled()) CreditDoneShowBanner();
    });
}

void AdvertisingBannerUI::CreditDoneShowBanner() { Open(kAfterCreditsDelay); }

void AdvertisingBannerUI::Open() { Open(0); }

void AdvertisingBannerUI::Open(float time) {
    if (StartScreenSettings::StorePage().empty()) return;  // nothing to point to
    StartSequence(OpenAfter(time));
}

engine::Sequence AdvertisingBannerUI::OpenAfter(float time) {
    if (engine::GameObject* block = blockCollider.Get()) block->SetActive(true);
    co_await engine::Wait(time);
    LanguageUI::ReloadKeyedTexts(gameObject());  // the language may have changed since the menu opened
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, true);
}

void AdvertisingBannerUI::Close() {
    StopAllSequences();  // a pending open must not bring it back
    if (engine::GameObject* block = blockCollider.Get()) block->SetActive(false);
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, false);
}

void AdvertisingBannerUI::View() { engine::Application::OpenURL(StartScreenSettings::StorePage()); }

}  // namespace Amberlane::UI
