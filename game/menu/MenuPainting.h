#pragma once
// A painting on the start screen that opens a panel when tapped (the "ChapterPainting" opens
// the chapter panel). Taps are ignored while a panel is open or the first-visit intro plays.
//
// A tap on a button drawn above the painting (a card of the chapter panel, a banner's close
// button) is that button's alone: the tap dispatch never brings it here.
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

protected:
    static bool IsPanelOpen();
    void OpenPanel();
};

}  // namespace Amberlane::Menu
