#pragma once
// The level scene's own UI: the pass panel with the level's narrative and its continue
// button, the black overlay, and the back action. Continue closes the overlay; when its
// "Close" animation ends the relay calls OnLoadScene, which picks the next scene.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Amberlane::Controller {

class LevelUIController : public engine::Component {
public:
    static constexpr const char* kIsOpen = "IsOpen";         // pass panel (bool)
    static constexpr const char* kClose = "Close";           // overlay (trigger)
    static constexpr const char* kQuickClose = "QuickClose"; // overlay (trigger)
    static constexpr float kBackDelay = 1;                   // seconds before the gallery is asked for

    engine::Handle<engine::Animator> animPassUI;
    engine::Handle<engine::Animator> animBlackScreen;
    engine::Handle<engine::Text> txtContent;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::string sceneName;
    std::string nextSceneName;
    int32_t id = 0;
    int32_t pictureIndex = 0;
    bool isBackTrigger = false;  // the back action has been taken
    bool isReturnMenu = false;   // no next level: continue does nothing

    void SetLevelInformation(int levelId, const std::string& content);
    void ShowPassUI();
    void OnContinue();
    void OnBackButtonClick();
    void OnLoadScene();
    void OnCloseUIBlackScreen();
    void OnQuickCloseUIBlackScreen();
    void SetPictureIndex(int index) { pictureIndex = index; }

private:
    // The level UI takes no more input, and pointer input passes through it.
    void LockInput();
};

}  // namespace Amberlane::Controller
