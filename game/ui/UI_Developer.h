#pragma once
// The developer panel: a passcode prompt, then the four run-only switches, a jump to the
// prologue and a wipe of the stored preferences. Its object is switched on by the secret tap
// sequence; Open and Close show and hide its window. Once the passcode has been accepted
// this panel doesn't ask again. The passcode itself is never kept: only its salted hash, in
// the settings file.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/UI_DeveloperSettings.h"

namespace engine {
class Animator;
class InputField;
class Toggle;
}  // namespace engine

namespace Amberlane::UI {

class UI_Developer : public engine::Component {
public:
    static constexpr const char* kWrongPasscode = "<color=red>Error</color>";
    static constexpr const char* kLevelZeroScene = "0_1";
    static constexpr float kLoadLevelZeroDelay = 1.0f;

    engine::Handle<engine::InputField> passcodeField;
    engine::Handle<engine::GameObject> info_passcode;  // the prompt, destroyed once passed
    engine::Handle<engine::GameObject> info;           // the options
    engine::Handle<engine::GameObject> window;         // shown while open
    engine::Handle<engine::Animator> anim;             // "IsOpen", when the panel has one
    engine::Handle<engine::Toggle> developerModeToggle;
    engine::Handle<engine::Toggle> loggerToggle;
    engine::Handle<engine::Toggle> closeCanvasToggle;
    engine::Handle<engine::Toggle> openLevelToggle;

    bool isOpen = false;
    bool isPasscode = false;

    void OnPasscodeEnter();
    void Open();
    void Close();
    void LoadLevel0();
    void DeleteAllData();
    void LoggerToggle();
    void DeveloperModeToggle();
    void CloseCanvasToggle();
    void OpenLevelToggle();
    void SetDeveloperMode(bool value);

    // Tests swap the settings for their own.
    void SetSettings(DeveloperSettings settings) { settings_ = std::move(settings); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowWindow(bool shown);
    DeveloperSettings settings_;
    bool showingError_ = false;
};

}  // namespace Amberlane::UI
