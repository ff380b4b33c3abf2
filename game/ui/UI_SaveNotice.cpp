/*
 * Polls the write state on each update, retries failed preference writes, and shows at most one
 * failure and one recovery message per component. Two flags keep that order: recovery is told only
 * after a failure was. The save manager's failures are reported too, but only the preferences are
 * retried here.
 */
#include "game/ui/UI_SaveNotice.h"

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/controller/LanguageManager.h"
#include "game/controller/SaveManager.h"
#include "game/ui/MessageUI.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_SaveNotice>("UI_SaveNotice").Field("retrySeconds", &UI_SaveNotice::retrySeconds);
}  // namespace

void UI_SaveNotice::Update() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    if (prefs.WriteFailing()) {
        // Unscaled time keeps the retries going while the game is paused. With retrySeconds at 3
        // and frames of 0.5 s, the sixth frame flushes.
        sinceRetry_ += engine::Time::unscaledDeltaTime;
        if (sinceRetry_ >= retrySeconds) {
            sinceRetry_ = 0;
            prefs.Flush();
        }
    } else {
        sinceRetry_ = 0;
    }

    // Asked again after the flush, so a retry that worked can be reported in the same frame.
    const bool failing = prefs.WriteFailing() || Controller::SaveManager::LastWriteFailed();
    if (failing && !toldFailure_) {
        // Set before Tell, so a missing message box gives one warning, not one per frame.
        toldFailure_ = true;
        Tell(K_FAILED_TITLE, K_FAILED_TEXT);
    } else if (!failing && toldFailure_ && !toldAgain_) {
        toldAgain_ = true;
        Tell(K_AGAIN_TITLE, K_AGAIN_TEXT);
    }
}

void UI_SaveNotice::Tell(const char* titleKey, const char* textKey) {
    MessageUI* box = MessageUI::Instance();
    if (!box) {
        engine::LogWarning(std::string("[UI_SaveNotice] No message box to show ") + textKey);
        return;
    }
    box->ShowMessage(Controller::LanguageManager::GetTranslation(titleKey),
                     Controller::LanguageManager::GetTranslation(textKey));
}

}  // namespace Amberlane::UI
