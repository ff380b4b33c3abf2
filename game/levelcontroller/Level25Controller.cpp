/*
 * Runs the steps of a level in which a tummy is cut open and a loose link is put back. The scene
 * calls the three handlers in turn: OnTummyCut reveals the parts, OnSetLinkPos starts the link's
 * tween, and OnSetMoth, at that tween's end, brings out the ending and passes the level.
 */
#include "game/levelcontroller/Level25Controller.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level25Controller> Registration() {
    engine::Register<Level25Controller> r("Level25Controller");
    LevelInfomationFields(r)
        .Field("Crack", &Level25Controller::Crack)
        .Field("smile", &Level25Controller::smile)
        .Field("link", &Level25Controller::link)
        .Field("linkCollider", &Level25Controller::linkCollider)
        .Field("linkDoanim", &Level25Controller::linkDoanim)
        .Handler("OnTummyCut", &Level25Controller::OnTummyCut)
        .Handler("OnSetLinkPos", &Level25Controller::OnSetLinkPos)
        .Handler("OnSetMoth", &Level25Controller::OnSetMoth);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 2.5f;  // the moth flies off first

void Show(const engine::Handle<engine::GameObject>& object) { Utility::SetActive(object, true); }

}  // namespace

void Level25Controller::OnTummyCut() {
    Show(Crack);
    Show(link);
    Show(linkCollider);
}

void Level25Controller::OnSetLinkPos() {
    // The two handles are checked apart, so a missing tween still leaves the collider to be
    // switched off. With the box disabled, the moving link takes no second tap through it.
    if (engine::TweenAnimation* move = linkDoanim.Get()) engine::Tweens::Play(move->gameObject(), "Move");
    if (engine::GameObject* o = linkCollider.Get())
        if (auto* box = o->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void Level25Controller::OnSetMoth() {
    // Every "Move" tween of the link may end here; the moth comes out once.
    if (isMothOut_) return;
    // Set before the tweens and the pass are started, so a later call returns above and
    // OnLevelPass is asked for once.
    isMothOut_ = true;
    Show(smile);
    engine::Tweens::Play("Moth");
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
