#pragma once
// The start screen's main painting ("StartPainting"): until the prologue has been cleared it
// closes the black overlay and opens the prologue a second later; afterwards it opens its
// panel like the other menu paintings. Until the prologue has first been opened, its cue (a
// glow, a hand and a line of text) says that this is where the game begins.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/menu/MenuPainting.h"

namespace engine {
class Animator;
}

namespace Amberlane::Menu {

class MenuStartPainting : public MenuPainting {
public:
    static constexpr const char* kPrologueScene = "0_1";
    static constexpr float kPrologueDelay = 1.0f;  // seconds: the overlay closes first

    engine::Handle<engine::Animator> blackScreenAnim;
    engine::Handle<engine::GameObject> startCue;

    void OnClick() override;

    void Start() override;

private:
    bool openingPrologue_ = false;  // a second tap while the overlay closes does nothing
};

}  // namespace Amberlane::Menu
