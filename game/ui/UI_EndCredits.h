#pragma once
// The end-credits roll. Whoever must know when the credits are over listens here.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Amberlane::UI {

class UI_EndCredits : public engine::Component {
public:
    // Runs once the roll has finished.
    static inline engine::Event<> onEndCreditDone;
};

}  // namespace Amberlane::UI
