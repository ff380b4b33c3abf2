#include "game/levelcontroller/Level53Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level53Controller> Registration() {
    engine::Register<Level53Controller> r("Level53Controller");
    LevelInfomationFields(r)
        .Field("hand", &Level53Controller::hand)
        .Field("handCollider", &Level53Controller::handCollider)
        .Field("dancingAnim", &Level53Controller::dancingAnim)
        .Field("blackScreenDoanim", &Level53Controller::blackScreenDoanim)
        .Field("spotlightAnim", &Level53Controller::spotlightAnim)
        .Handler("OnBlackScreenDone", &Level53Controller::OnBlackScreenDone);
    return r;
}
const auto kReg = Registration();

constexpr float kHandAwayY = -10;      // world y, below the picture
constexpr float kHandAwayTime = 2;     // seconds
constexpr float kSpotlightTime = 4;    // before the dancers start
constexpr float kDancingTime = 8.5f;   // before the fade to black
constexpr float kBackgroundFade = 6;   // seconds of fade-out
constexpr float kPassDelay = 3;        // black, then the comic

}  // namespace

void Level53Controller::Awake() { engine::Audio::Play("L53_Background"); }

void Level53Controller::HideHand() {
    // A wick can light again after both burn (the hand is still in it as it leaves), and
    // that check lands here again: the ending runs once.
    if (isEnding_) return;
    isEnding_ = true;
    if (engine::Collider2D* collider = handCollider.Get()) collider->SetEnabled(false);
    engine::Tweens::Play("Carame_ZoomIn");
    engine::GameObject* h = hand.Get();
    if (!h) {
        StartSequence(OpenSpotlight());
        return;
    }
    engine::Handle<Level53Controller> self(this);
    engine::Tween::MoveY(h->transform(), kHandAwayY, kHandAwayTime)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self] {
            if (Level53Controller* c = self.Get()) c->StartSequence(c->OpenSpotlight());
        });
}

engine::Sequence Level53Controller::OpenSpotlight() {
    if (engine::GameObject* h = hand.Get()) h->SetActive(false);
    if (engine::Animator* spotlight = spotlightAnim.Get()) spotlight->SetTrigger(K_OPEN);
    engine::Audio::Play("L53_Spotlight");
    co_await engine::Wait(kSpotlightTime);
    if (engine::Animator* dancers = dancingAnim.Get()) dancers->SetTrigger(K_DANCING);
    co_await engine::Wait(kDancingTime);
    if (engine::TweenAnimation* black = blackScreenDoanim.Get()) black->DOPlay();
    engine::Audio::Stop("L53_Background", kBackgroundFade);
}

void Level53Controller::OnBlackScreenDone() { OnLevelPass(kPassDelay); }

}  // namespace Amberlane::Level
