#pragma once
// The start screen: the long intro on the first visit of a run, the candle already lit on a
// return, the slow fade-in after the prologue and the epilogue, the end credits, and the
// exit key (handed to the phone's exit hint or the desktop's quit prompt).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
}

namespace Amberlane::Controller {

class StartSceneController : public engine::Component {
public:
    static StartSceneController* instance() { return instance_; }

    static constexpr const char* kMenuMusic = "Music_track_2";
    static constexpr float kIntroSeconds = 2.0f;

    bool IsStarting = false;  // the first-visit intro is running; the paintings ignore taps
    std::string endCreditsObj;  // prefab of the end-credits player
    engine::Handle<engine::GameObject> doanim;  // holds the start screen's tweens
    engine::Handle<engine::Animator> blackScreenAnim;
    engine::Handle<engine::Animator> candleAnim;

    void EndCreditDone();
    void HandleInputExitGameForAndroid();
    void HandleInputExitGameForPC();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Sequence Run();
    void PlayTweens(const char* id);
    void StopListeningForCredits();

    static inline StartSceneController* instance_ = nullptr;
    engine::ListenerToken creditsToken_ = 0;
    bool listeningForCredits_ = false;
};

}  // namespace Amberlane::Controller
