#pragma once
// The game's name on the start screen, in Chinese lettering for either Chinese and in Latin
// lettering for every other language; it follows each change of language while enabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::UI {

class GameLogoUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> chLogo;
    engine::Handle<engine::GameObject> enLogo;

    void SetLogo();

    void Awake() override;
    void Start() override;
};

}  // namespace Amberlane::UI
