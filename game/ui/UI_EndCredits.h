#pragma once
// The end-credits roll. It walls off the screen while it rolls; two events of its animation
// fade out the epilogue's music and, at the end, tell whoever listens that the credits are
// over before the roll removes itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Amberlane::UI {

class UI_EndCredits : public engine::Component {
public:
    static constexpr const char* kMusic = "4-11BackgroundMusic";

    // Runs once the roll has finished.
    static inline engine::Event<> onEndCreditDone;

    std::string endCreditDontTouchWall;  // prefab of the wall that swallows every tap meanwhile
    float musicFadeOut = 2.f;            // seconds
    engine::Handle<engine::GameObject> wall;

    // Animation events.
    void FadeOutMusic();
    void CreditsDone();

    void Start() override;
    void OnDestroy() override;

private:
    bool done_ = false;
};

}  // namespace Amberlane::UI
