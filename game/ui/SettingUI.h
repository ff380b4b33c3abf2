#pragma once
// The settings panel of the start screen: volumes, language and the version line. It opens
// and closes through the panel manager, never refuses to close, and saves the volumes every
// time it closes. Its own keyed texts follow a change of language at once, as the player is
// looking at them.
#include "engine/core/Handle.h"
#include "game/ui/UIBehaviour.h"

namespace engine {
class Animator;
}

namespace Amberlane::UI {

class AudioUI;

class SettingUI : public UIBehaviour {
public:
    static constexpr const char* K_IS_OPEN = "IsOpen";

    engine::Handle<engine::Animator> anim;
    engine::Handle<AudioUI> audioUI;

    bool Show() override;
    bool Hide() override;
    // For a save button: the volumes now, the panel stays open.
    void SaveSetting();

    void Awake() override;
};

}  // namespace Amberlane::UI
