#pragma once
// Tells the player, through the message box, when progress cannot be written (a full disk,
// a read-only folder): once a run, and once more when it can be written again. While the
// preferences cannot be written it retries them now and then, so freed space saves the
// progress without waiting for the next change.
#include "engine/core/Component.h"

namespace Amberlane::UI {

class UI_SaveNotice : public engine::Component {
public:
    float retrySeconds = 3.f;  // real seconds between retries of a failed write

    static constexpr const char* K_FAILED_TITLE = "Save/Failed_Title";
    static constexpr const char* K_FAILED_TEXT = "Save/Failed_Text";
    static constexpr const char* K_AGAIN_TITLE = "Save/Again_Title";
    static constexpr const char* K_AGAIN_TEXT = "Save/Again_Text";

    void Update() override;

private:
    void Tell(const char* titleKey, const char* textKey);
    bool toldFailure_ = false;
    bool toldAgain_ = false;
    float sinceRetry_ = 0;
};

}  // namespace Amberlane::UI
