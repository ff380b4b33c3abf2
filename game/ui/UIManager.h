#pragma once
// The stack of open panels, newest first. While any panel is open, world taps, the back key
// and links do nothing; the back key closes the newest panel instead. A hide takes effect at
// the end of the frame, so everything else in that frame still sees the panel open.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/ui/IUserInterface.h"

namespace Amberlane::UI {

class UIManager : public engine::Component {
public:
    // The live manager, or null while none is loaded.
    static UIManager* Instance() { return instance_; }
    // Never null: without a live manager, a stand-in whose stack stays empty.
    static UIManager& Get();

    // Opens the panel; false when it did not open (its Show refused, or no manager is loaded).
    bool ShowUI(IUserInterface& ui);
    void HideUI(IUserInterface& ui);
    void HideUI();  // the newest panel
    void RemoveUI(IUserInterface& ui);
    void ClearUI();
    bool IsShowingUI() const { return !uiList.empty(); }
    // The back key: closes the newest panel unless the message box is showing.
    void HideUIHandle();

    const std::vector<IUserInterface*>& UiList() const { return uiList; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Sequence DeferredHide(IUserInterface* ui);

    static inline UIManager* instance_ = nullptr;
    std::vector<IUserInterface*> uiList;  // index 0 is the newest; the same panel may be in twice
};

}  // namespace Amberlane::UI
