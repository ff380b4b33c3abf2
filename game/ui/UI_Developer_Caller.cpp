/*
 * Follows the taps with two nested counters: clickCount for taps on the current code, statusIndex
 * for codes completed. OnClick advances them and restarts the pause timer, Update gives up the
 * attempt when that timer runs out, and both fall back through OnReset. The codes are read once,
 * in Awake.
 */
#include "game/ui/UI_Developer_Caller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/ui/UI_DeveloperSettings.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_Developer_Caller>("UI_Developer_Caller")
                      .Field("developer", &UI_Developer_Caller::developer)
                      .Handler("OnClick", &UI_Developer_Caller::OnClick)
                      .Handler("OnReset", &UI_Developer_Caller::OnReset);
}  // namespace

void UI_Developer_Caller::Awake() { status = DeveloperSettings::Load().tapSequence; }

void UI_Developer_Caller::Start() {
    // The panel starts hidden each time the scene opens.
    if (engine::GameObject* panel = developer.Get()) panel->SetActive(isDeveloperModeOpen);
}

void UI_Developer_Caller::Update() {
    if (!isTimer) return;
    timer += engine::Time::deltaTime;
    if (timer > kMaxPauseSeconds) OnReset();
}

// With codes 1, 4 the taps 1 1 1 4 4 4 take statusIndex from 0 to 2 and open the panel. A wrong
// tap only resets; it doesn't count as the first tap of a new attempt. An empty list fails the
// range test at once.
void UI_Developer_Caller::OnClick(int clickStatus) {
    if (statusIndex >= int(status.size()) || clickStatus != status[size_t(statusIndex)]) {
        OnReset();
        return;
    }
    isTimer = true;
    timer = 0;
    if (++clickCount < kTapsPerCode) return;
    clickCount = 0;
    if (++statusIndex >= int(status.size())) OpenPanel();
}

void UI_Developer_Caller::OnReset() {
    isTimer = false;
    timer = 0;
    clickCount = 0;
    statusIndex = 0;
}

void UI_Developer_Caller::OpenPanel() {
    if (engine::GameObject* panel = developer.Get()) panel->SetActive(!isDeveloperModeOpen);
    OnReset();
}

}  // namespace Amberlane::UI
