/*
 * Keeps the open panels as raw pointers in one list, and routes opening, closing and the back key
 * through it. A panel joins after its Show succeeds, and a normal close removes it after its Hide
 * succeeds. Closing has two halves: the request starts a sequence, which does the work at the end
 * of the frame.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "game/controller/StandIn.h"
#include "game/ui/MessageUI.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UIManager>("UIManager")
                      .Handler("HideUI", static_cast<void (UIManager::*)()>(&UIManager::HideUI))
                      .Handler("ClearUI", &UIManager::ClearUI)
                      .Handler("HideUIHandle", &UIManager::HideUIHandle);
}  // namespace

UIManager& UIManager::Get() {
    return StandIn<UIManager>::Or(instance_, "UIManager", "no panel opens and none is showing");
}

// The manager outlives scene changes, so panels of an unloaded scene have to leave through
// RemoveUI, or the list would keep pointers to destroyed objects.
void UIManager::Awake() {
    instance_ = this;
    gameObject().DontDestroyOnLoad();
}

void UIManager::OnDestroy() {
    uiList.clear();
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) HideUIHandle();
}

bool UIManager::ShowUI(IUserInterface& ui) {
    if (StandIn<UIManager>::Is(this) || !ui.Show()) return false;
    uiList.insert(uiList.begin(), &ui);
    return true;
}

void UIManager::HideUI(IUserInterface& ui) {
    if (uiList.empty()) return;
    StartSequence(DeferredHide(&ui));
}

void UIManager::HideUI() {
    if (uiList.empty()) return;
    // The panel is picked now, so one opened later in this frame isn't closed in its place.
    StartSequence(DeferredHide(uiList.front()));
}

void UIManager::RemoveUI(IUserInterface& ui) {
    auto it = std::find(uiList.begin(), uiList.end(), &ui);
    if (it != uiList.end()) uiList.erase(it);
}

void UIManager::ClearUI() { uiList.clear(); }

void UIManager::HideUIHandle() {
    const MessageUI* message = MessageUI::Instance();
    if (IsShowingUI() && !(message && message->IsShowing)) HideUI();
}

engine::Sequence UIManager::DeferredHide(IUserInterface* ui) {
    co_await engine::EndOfFrame();
    // Only a panel still on the stack is touched: one that left meanwhile may be gone.
    auto it = std::find(uiList.begin(), uiList.end(), ui);
    // Two requests for the same panel in one frame can end here: the first removes its entry and
    // the second finds none.
    if (it == uiList.end()) {
        engine::LogWarning("[UIManager] UI to hide is null.");
        co_return;
    }
    if (!ui->Hide()) co_return;
    it = std::find(uiList.begin(), uiList.end(), ui);  // Hide() may have changed the stack
    if (it != uiList.end()) uiList.erase(it);
}

}  // namespace Amberlane::UI
