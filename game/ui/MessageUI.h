#pragma once
// The one modal message box: a title, a text and a close button, with callbacks run on
// close. It sits outside the panel stack; while it shows, the back key closes nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Amberlane::UI {

class MessageUI : public engine::Component {
public:
    static MessageUI* Instance() { return instance_; }

    bool IsShowing = false;  // from the start of a show to the start of a hide
    std::vector<std::function<void()>> onCloseButtonCallBack;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> messageWindow;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtContent;
    engine::Handle<engine::Button> btnClose;
    float showDuration = 0.25f;  // seconds
    float hideDuration = 0.25f;

    // Texts come translated; a null callback adds nothing.
    void ShowMessage(const std::string& title, const std::string& message, std::function<void()> callback = {});
    void Show();
    void Hide();
    void ClearCallBack() { onCloseButtonCallBack.clear(); }
    // The close button: the callbacks in the order added, then Hide().
    void OnCloseButtonClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fade(float to, float duration, std::function<void()> done);

    static inline MessageUI* instance_ = nullptr;
    engine::Tween fade_;
};

}  // namespace Amberlane::UI
