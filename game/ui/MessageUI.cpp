/*
 * Shows the message box by fading one canvas group, and runs the stored callbacks when the close
 * button is pressed. The group also gates input: a show opens it when the fade-in completes, and a
 * hide shuts it before the fade-out begins. Both directions share fade_, so starting one stops the
 * other. IsShowing follows the request and not the fade.
 */
#include "game/ui/MessageUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<MessageUI>("MessageUI")
                      .Field("canvasGroup", &MessageUI::canvasGroup)
                      .Field("messageWindow", &MessageUI::messageWindow)
                      .Field("txtTitle", &MessageUI::txtTitle)
                      .Field("txtContent", &MessageUI::txtContent)
                      .Field("btnClose", &MessageUI::btnClose)
                      .Field("showDuration", &MessageUI::showDuration)
                      .Field("hideDuration", &MessageUI::hideDuration)
                      .Handler("Show", &MessageUI::Show)
                      .Handler("Hide", &MessageUI::Hide)
                      .Handler("ClearCallBack", &MessageUI::ClearCallBack)
                      .Handler("OnCloseButtonClick", &MessageUI::OnCloseButtonClick);
}  // namespace

void MessageUI::Awake() { instance_ = this; }

// The fade holds a raw pointer to the canvas group and its completion step captures this, so it is
// killed before the component goes. The comparison keeps a newer box's registration intact.
void MessageUI::OnDestroy() {
    fade_.Kill();
    if (instance_ == this) instance_ = nullptr;
}

void MessageUI::Start() {
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener(*this, [this] { OnCloseButtonClick(); });
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
        group->alpha = 0;
    }
}

// Callbacks pile up: a second message shown before the first is closed replaces its texts, but one
// press of the button then runs the callbacks of both.
void MessageUI::ShowMessage(const std::string& title, const std::string& message, std::function<void()> callback) {
    if (engine::Text* t = txtTitle.Get()) t->SetText(title);
    if (engine::Text* t = txtContent.Get()) t->SetText(message);
    if (callback) onCloseButtonCallBack.push_back(std::move(callback));
    Show();
}

void MessageUI::Show() {
    if (engine::GameObject* window = messageWindow.Get(); window && !window->activeInHierarchy())
        window->SetActive(true);
    IsShowing = true;
    Fade(1, showDuration, [this] {
        if (engine::CanvasGroup* group = canvasGroup.Get()) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    });
}

// The callbacks are dropped here, not run, so a hide that doesn't come from the close button
// discards them.
void MessageUI::Hide() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    Fade(0, hideDuration, {});
    IsShowing = false;
    ClearCallBack();
}

void MessageUI::OnCloseButtonClick() {
    // A callback may show a new message; it must not run the callbacks it adds now.
    auto callbacks = std::move(onCloseButtonCallBack);
    onCloseButtonCallBack.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
    Hide();
}

// The old fade is killed first, so two fades never write alpha at once. Without a group there is
// nothing to animate and done runs immediately, so the caller's last step isn't lost.
void MessageUI::Fade(float to, float duration, std::function<void()> done) {
    fade_.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        if (done) done();
        return;
    }
    fade_ = engine::Tween::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
    if (done) fade_.OnComplete(std::move(done));
}

}  // namespace Amberlane::UI
