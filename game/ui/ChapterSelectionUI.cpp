/*
 * Decides at start whether the panel should open, and drives its opening and closing. Start goes
 * through the UI manager instead of calling Show itself, so that the panel lands on the manager's
 * stack. Hide consults the unlocking flag that the cards share through ChapterUI.
 */
#include "game/ui/ChapterSelectionUI.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/controller/MainController.h"
#include "game/ui/ChapterUI.h"
#include "game/ui/UIManager.h"

namespace Amberlane::UI {
namespace {

const auto kReg = UIBehaviour::Handlers(engine::Register<ChapterSelectionUI>("ChapterSelectionUI"))
                      .Field("canvasGroup", &ChapterSelectionUI::canvasGroup)
                      .Field("anim", &ChapterSelectionUI::anim)
                      .Field("chapterItemAnim", &ChapterSelectionUI::chapterItemAnim);

}  // namespace

void ChapterSelectionUI::Start() {
    Controller::MainController& main = Controller::MainController::Get();
    const bool unlockPending = main.isNeedUnlockChapter();
    if (!unlockPending && !main.OpenChapterUI) return;
    // The request is used up only when it is the reason for opening; with an unlock pending it
    // stays set.
    if (!unlockPending) main.OpenChapterUI = false;
    UIManager::Get().ShowUI(*this);
}

bool ChapterSelectionUI::Show() {
    // The group is made opaque before the animators are told to open.
    if (engine::CanvasGroup* group = canvasGroup.Get(); group && group->alpha != 1) group->alpha = 1;
    if (engine::Animator* a = anim.Get()) a->SetBool(kIsOpen, true);
    if (engine::Animator* a = chapterItemAnim.Get()) a->SetBool(kIsOpen, true);
    return true;
}

bool ChapterSelectionUI::Hide() {
    if (ChapterUI::isUnlocking) return false;  // the unlock sequence must be seen to the end
    if (engine::Animator* a = anim.Get()) a->SetBool(kIsOpen, false);
    if (engine::Animator* a = chapterItemAnim.Get()) a->SetBool(kIsOpen, false);
    return true;
}

}  // namespace Amberlane::UI
