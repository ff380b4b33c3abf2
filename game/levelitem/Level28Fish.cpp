/*
 * Steps a fish through the controller's signs and asks the controller to check the result after a
 * step. Start takes the sign list first and then makes one step itself, so the fish opens on the
 * sign after its stored status.
 */
#include "game/levelitem/Level28Fish.h"

#include "engine/core/Registry.h"
#include "game/levelcontroller/Level28Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level28Fish>("Level28Fish")
                      .Field("logoRen", &Level28Fish::logoRen)
                      .Field("lv28Ctrl", &Level28Fish::lv28Ctrl)
                      .Field("anim", &Level28Fish::anim)
                      .Field("logo", &Level28Fish::logo)
                      .Field("status", &Level28Fish::status)
                      .Handler("OnChangeLogo", &Level28Fish::OnChangeLogo);

const int kIsLitting = engine::Animator::StringToHash("IsLitting");
const int kIsLit = engine::Animator::StringToHash("IsLit");

}  // namespace

void Level28Fish::Start() {
    anim = GetComponent<engine::Animator>();
    if (Level28Controller* ctrl = lv28Ctrl.Get()) logo = ctrl->logo;
    OnChangeLogo();
}

void Level28Fish::OnChangeLogo() {
    if (logo.empty()) return;
    ++status;
    // With four signs, status 3 steps to 4 and wraps to 0. A stored status below -1 also lands on
    // 0, so the index below stays in range.
    if (status >= int32_t(logo.size()) || status < 0) status = 0;
    if (engine::Animator* a = anim.Get()) a->SetTrigger(kIsLitting);
    if (engine::SpriteRenderer* r = logoRen.Get()) r->sprite = logo[size_t(status)];
    if (Level28Controller* ctrl = lv28Ctrl.Get()) ctrl->Check();
}

void Level28Fish::Light() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(kIsLit);
}

}  // namespace Amberlane::Level
