#pragma once
// A painting on the start screen that opens a panel when tapped (the "ChapterPainting" opens
// the chapter panel). Taps are ignored while a panel is open or the first-visit intro plays.
//
// A tap whose press began on a button drawn above the painting (a card of the chapter panel,
// a banner's close button) is that button's, not the painting's: the tap dispatch of the
// world sees it too.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::UI {
class UIBehaviour;
}

namespace Amberlane::Menu {

class MenuPainting : public engine::Component {
public:
    engine::Handle<UI::UIBehaviour> ui;  // the panel it opens

    virtual void OnClick();

    void Update() override;

protected:
    static bool IsPanelOpen();
    // False for a tap whose press began on a button drawn above the painting.
    bool IsOwnTap() const { return !pressOnButton_; }
    void OpenPanel();

private:
    bool pressOnButton_ = false;  // the current (or last) press began on an interface control
};

}  // namespace Amberlane::Menu
