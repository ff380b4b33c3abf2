#pragma once
// Watches the secret sequence on the hidden tap areas: each code of `status` tapped three
// times, in order, with at most half a second between taps. A wrong tap or a longer pause
// starts again from the first code; the whole sequence calls up the developer panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::UI {

class UI_Developer_Caller : public engine::Component {
public:
    static constexpr int kTapsPerCode = 3;
    static constexpr float kMaxPauseSeconds = 0.5f;

    static inline bool isDeveloperModeOpen = false;

    engine::Handle<engine::GameObject> developer;  // the panel's object
    std::vector<int> status;  // the codes to enter, from the settings file
    int statusIndex = 0;
    int clickCount = 0;
    bool isTimer = false;
    float timer = 0;  // seconds since the last matching tap

    // Bound to the hidden tap areas, each passing its own code.
    void OnClick(int clickStatus);
    void OnReset();
    static void SetDeveloperModeOpenStatus(bool value) { isDeveloperModeOpen = value; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OpenPanel();
};

}  // namespace Amberlane::UI
