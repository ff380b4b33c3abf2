/*
 * Opens and closes the panel through one animator flag. Show first puts the window at startPos and
 * reloads its texts, while Hide only clears the flag and leaves the position to the next Show.
 * Missing handles are skipped, and neither method ever refuses.
 */
#include "game/ui/DesignerUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LanguageUI.h"

namespace Amberlane::UI {
namespace {
const auto kReg = UIBehaviour::Handlers(engine::Register<DesignerUI>("DesignerUI"))
                      .Field("anim", &DesignerUI::anim)
                      .Field("rect", &DesignerUI::rect)
                      .Field("startPos", &DesignerUI::startPos);
}  // namespace

bool DesignerUI::Show() {
    if (engine::RectTransform* r = rect.Get()) r->transform().SetLocalPosition(startPos);
    // Opened after a change of language, it speaks the new one.
    LanguageUI::ReloadKeyedTexts(gameObject());
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, true);
    return true;
}

bool DesignerUI::Hide() {
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, false);
    return true;
}

}  // namespace Amberlane::UI
