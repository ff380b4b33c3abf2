#pragma once
// A banner inviting the player to the game's community chat server. It is offered at most
// once a run, only when the settings give an invite, and never again once the player has
// followed it. It is a panel of the manager, so the back key closes it.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/ui/IUserInterface.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Amberlane::UI {

class DiscordBannerUI : public engine::Component, public IUserInterface {
public:
    static constexpr const char* K_CLICKED_SAVE_KEY = "is_discord-banner-clicked";
    static constexpr float kUnblockDelay = 0.5f;  // seconds after closing
    static constexpr int K_OPEN = engine::AnimatorHash("IsOpen");
    // True at the start of each run, false once the banner has been shown.
    static inline bool NeedShow = true;

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Button> btnConfirm;
    engine::Handle<engine::Button> btnClose;
    float openDelay = 1.5f;  // seconds after the start screen's first frame
    engine::Handle<engine::GameObject> blockCollider;  // swallows taps on the world while shown
    bool isOpen = false;

    bool Show() override;
    bool Hide() override;
    // Blocks the world at once, shows the banner through the panel manager after `time` s.
    void Open(float time);
    void Close();
    // Remembers that the invite was followed, then opens it. The banner stays open.
    void OnConfirmButtonClick();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence OpenAfter(float time);
    engine::Sequence UnblockLater();
    void SetBlocking(bool on);
};

}  // namespace Amberlane::UI
