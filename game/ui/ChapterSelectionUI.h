#pragma once
// The chapter panel of the start screen ("ChapterSelectionUI"). It opens by itself when a
// chapter unlock waits to be shown, or when a scene asked for it (OpenChapterUI); it refuses
// to close while a card plays its unlock sequence.
#include "engine/core/Handle.h"
#include "game/ui/UIBehaviour.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace Amberlane::UI {

class ChapterSelectionUI : public UIBehaviour {
public:
    static constexpr const char* kIsOpen = "IsOpen";

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Animator> anim;             // the panel
    engine::Handle<engine::Animator> chapterItemAnim;  // its cards

    bool Show() override;
    bool Hide() override;

    void Start() override;
};

}  // namespace Amberlane::UI
