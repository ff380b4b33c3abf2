/*
 * Keeps a set of debug switches behind a passcode and passes each change on to the developer
 * manager. The panel holds no switch values itself: Start copies the manager's into the toggles,
 * and each toggle handler reads its toggle back and sends the result. isPasscode goes from false
 * to true once and decides whether the options appear, while isOpen only tracks the window. A
 * wrong passcode puts the field into an error state, which Update ends when the field has the
 * focus.
 */
#include "game/ui/UI_Developer.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/console/LogConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"

namespace Amberlane::UI {
namespace {

using Controller::DeveloperManager;

const auto kReg = engine::Register<UI_Developer>("UI_Developer")
                      .Field("passcodeField", &UI_Developer::passcodeField)
                      .Field("info_passcode", &UI_Developer::info_passcode)
                      .Field("info", &UI_Developer::info)
                      .Field("window", &UI_Developer::window)
                      .Field("anim", &UI_Developer::anim)
                      .Field("developerModeToggle", &UI_Developer::developerModeToggle)
                      .Field("loggerToggle", &UI_Developer::loggerToggle)
                      .Field("closeCanvasToggle", &UI_Developer::closeCanvasToggle)
                      .Field("openLevelToggle", &UI_Developer::openLevelToggle)
                      .Handler("OnPasscodeEnter", &UI_Developer::OnPasscodeEnter)
                      .Handler("Open", &UI_Developer::Open)
                      .Handler("Close", &UI_Developer::Close)
                      .Handler("LoadLevel0", &UI_Developer::LoadLevel0)
                      .Handler("DeleteAllData", &UI_Developer::DeleteAllData)
                      .Handler("LoggerToggle", &UI_Developer::LoggerToggle)
                      .Handler("DeveloperModeToggle", &UI_Developer::DeveloperModeToggle)
                      .Handler("CloseCanvasToggle", &UI_Developer::CloseCanvasToggle)
                      .Handler("OpenLevelToggle", &UI_Developer::OpenLevelToggle)
                      .Handler("SetDeveloperMode", &UI_Developer::SetDeveloperMode);

// Set without notifying, so filling in the toggles at the start isn't taken for a change by the
// player.
void ShowOn(const engine::Handle<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}
// A missing toggle reads as off.
bool IsOn(const engine::Handle<engine::Toggle>& toggle) {
    const engine::Toggle* t = toggle.Get();
    return t && t->isOn;
}

// Uses nothing of the panel, so the timer can still call it if the panel has gone by then.
void LoadLevelZero() {
    Controller::SceneController::Get().LoadScene(UI_Developer::kLevelZeroScene);
}

}  // namespace

// This overwrites settings_, so SetSettings has an effect only when it is called after Awake.
void UI_Developer::Awake() { settings_ = DeveloperSettings::Load(); }

void UI_Developer::Start() {
    ShowOn(developerModeToggle, DeveloperManager::IsDeveloperMode());
    ShowOn(loggerToggle, DeveloperManager::IsLogger());
    ShowOn(closeCanvasToggle, DeveloperManager::isCloseCanvas());
    ShowOn(openLevelToggle, DeveloperManager::IsOpenLevel());
    // Follows isOpen instead of always hiding, so an Open that came before Start isn't undone.
    ShowWindow(isOpen);
}

void UI_Developer::Update() {
    // Either flag is enough, and isOpen isn't asked, so the key works with the window closed too.
    if ((DeveloperManager::IsLogger() || DeveloperManager::IsEnable()) && engine::Input::GetKeyDown(engine::Key::F10))
        engine::LogConsole::Instance().Toggle();
    // Typing again after a wrong passcode starts from an empty, hidden field.
    engine::InputField* field = passcodeField.Get();
    if (showingError_ && field && field->isFocused()) {
        showingError_ = false;
        field->contentType = engine::InputField::ContentType::Password;
        field->SetTextWithoutNotify("");
    }
}

void UI_Developer::ShowWindow(bool shown) {
    if (engine::Animator* a = anim.Get()) a->SetBool("IsOpen", shown);
    if (engine::GameObject* w = window.Get()) w->SetActive(shown);
}

void UI_Developer::Open() {
    isOpen = true;
    ShowWindow(true);
    // Before the passcode is accepted the options are left as they are; afterwards they come back
    // with the window.
    if (isPasscode)
        if (engine::GameObject* options = info.Get()) options->SetActive(true);
}

void UI_Developer::Close() {
    isOpen = false;
    ShowWindow(false);
}

// A match swaps the prompt for the options and makes later calls return at the top. A miss leaves
// the prompt in place for another try.
void UI_Developer::OnPasscodeEnter() {
    engine::InputField* field = passcodeField.Get();
    if (!field || isPasscode) return;
    if (settings_.PasscodeMatches(field->text)) {
        field->SetTextWithoutNotify("");
        if (engine::GameObject* prompt = info_passcode.Get()) engine::Destroy(prompt);
        if (engine::GameObject* options = info.Get()) options->SetActive(true);
        isPasscode = true;
        return;
    }
    // Shown as it reads, not as stars.
    field->contentType = engine::InputField::ContentType::Standard;
    // The error takes the place of the typed text in the same field, so it has to be cleared
    // before the next try; showingError_ tells Update to do that.
    field->SetText(kWrongPasscode);
    showingError_ = true;
}

// The load is timed and doesn't wait for the overlay, so the scene changes after
// kLoadLevelZeroDelay even when no "BlackScreen" object is found. The timer runs on the main
// controller, not on this panel, which has just been closed.
void UI_Developer::LoadLevel0() {
    Close();
    if (engine::GameObject* black = engine::World::Instance().Find("BlackScreen"))
        if (auto* blackAnim = black->GetComponent<engine::Animator>()) blackAnim->SetTrigger("Close");
    Controller::MainController::Get().Timer(LoadLevelZero, kLoadLevelZeroDelay);
}

void UI_Developer::DeleteAllData() { Controller::SaveController::instance().DeleteAllData(); }

// These handlers send the toggle's present state instead of flipping the manager's value, so a
// repeated call changes nothing further.
void UI_Developer::LoggerToggle() { DeveloperManager::SetLogger(IsOn(loggerToggle)); }
void UI_Developer::DeveloperModeToggle() { DeveloperManager::SetDeveloperMode(IsOn(developerModeToggle)); }
void UI_Developer::CloseCanvasToggle() { DeveloperManager::SetCloseCanvas(IsOn(closeCanvasToggle)); }
void UI_Developer::OpenLevelToggle() { DeveloperManager::SetOpenLevel(IsOn(openLevelToggle)); }

// Acts on the whole object and not just the window. isOpen and isPasscode keep their values, so an
// accepted passcode still counts when the object is switched on again.
void UI_Developer::SetDeveloperMode(bool value) { gameObject().SetActive(value); }

}  // namespace Amberlane::UI
