#pragma once
// A screen-space canvas drawn over the world. Its children are laid out in reference pixels
// of a 1920x1080 screen and scaled by Screen::height / 1080, so a layout looks the same at
// 1280x720 and 1920x1080; on a wider screen the canvas is wider, not taller.
// Canvases draw in ascending sortingOrder (ties: the one enabled first draws first); a
// canvas under another canvas is an ordinary element of the outer one.
#include "engine/core/Component.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per reference pixel.
    static float ScaleFactor();
    // The canvas itself: the whole screen.
    static UiNode RootNode();

    // True when no ancestor carries a Canvas (so this one draws on its own).
    bool isRootCanvas() const;
    long long enableSequence() const { return enableSequence_; }

private:
    long long enableSequence_ = 0;
};

}  // namespace engine
