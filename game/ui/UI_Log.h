#pragma once
// A button that shares the whole log at once, with the remembered share choices.
#include "engine/core/Component.h"

namespace Amberlane::UI {

class UI_Log : public engine::Component {
public:
    void OnClick();
};

}  // namespace Amberlane::UI
