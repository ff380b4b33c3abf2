/*
 * Puts up the tap wall when the credits start and takes it down when they end. Start keeps the
 * wall in a handle, which stays empty if no prefab is named or none could be made, and the later
 * steps test it. The normal end comes through CreditsDone, while OnDestroy covers the other ways
 * out.
 */
#include "game/ui/UI_EndCredits.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_EndCredits>("UI_EndCredits")
                      .Field("endCreditDontTouchWall", &UI_EndCredits::endCreditDontTouchWall)
                      .Field("musicFadeOut", &UI_EndCredits::musicFadeOut)
                      .Handler("FadeOutMusic", &UI_EndCredits::FadeOutMusic)
                      .Handler("CreditsDone", &UI_EndCredits::CreditsDone);
}  // namespace

void UI_EndCredits::Start() {
    if (endCreditDontTouchWall.empty()) return;
    engine::GameObject* made = engine::World::Instance().InstantiatePrefab(endCreditDontTouchWall);
    if (!made) {
        engine::LogError("[UI_EndCredits] No wall \"" + endCreditDontTouchWall + "\"; taps reach the menu meanwhile");
        return;
    }
    made->SetActive(true);
    wall = made;
}

void UI_EndCredits::FadeOutMusic() { engine::Audio::Stop(kMusic, musicFadeOut); }

void UI_EndCredits::CreditsDone() {
    if (done_) return;  // one ending, even if the clip's last event fires twice
    done_ = true;
    // Listeners run before the wall and the roll are destroyed. The event is static, so it belongs
    // to no single roll and a listener can subscribe before one exists.
    onEndCreditDone.Invoke();
    auto& world = engine::World::Instance();
    if (engine::GameObject* w = wall.Get()) world.Destroy(w);
    world.Destroy(&gameObject());
}

// Removed some other way (the scene left mid-roll): the wall goes with it.
void UI_EndCredits::OnDestroy() {
    if (engine::GameObject* w = wall.Get()) engine::World::Instance().Destroy(w);
}

}  // namespace Amberlane::UI
