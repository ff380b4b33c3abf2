#pragma once
// A banner pointing to the game's page on the phone store: shown once on the first visit of
// the start screen in a run, and again when the end credits finish. Not a panel of the
// manager; it blocks the world while shown and closes by its own button. Without a store
// page in the settings it never opens.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
}

namespace Amberlane::UI {

class AdvertisingBannerUI : public engine::Component {
public:
    static constexpr const char* K_IS_OPEN = "IsOpen";
    static constexpr float kFirstVisitDelay = 3.f;    // seconds
    static constexpr float kAfterCreditsDelay = 1.f;

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> blockCollider;

    void Open();  // now
    void Open(float time);
    void Close();
    // Opens the store page.
    void View();
    // The end credits are over.
    void CreditDoneShowBanner();

    void Awake() override;
    void Start() override;

private:
    engine::Sequence FirstVisit();
    engine::Sequence OpenAfter(float time);
};

}  // namespace Amberlane::UI
