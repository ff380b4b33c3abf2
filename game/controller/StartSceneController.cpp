/*
 * Plays the start screen as one sequence steered by flags in MainController, which Run reads and
 * updates as it goes. It picks the first-visit intro or the return state, then the slow fade, then
 * the end credits if isEnd is set. The credits finish in EndCreditDone, reached through the
 * credits' event, the registered handler, or directly when the prefab can't be shown. Update works
 * apart from the sequence and passes Escape to an exit object found by name.
 */
#include "game/controller/StartSceneController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/controller/MainController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_EndCredits.h"
#include "game/utility/HandlerCall.h"

namespace Amberlane::Controller {
namespace {
const auto kReg = engine::Register<StartSceneController>("StartSceneController")
                      .Field("endCreditsObj", &StartSceneController::endCreditsObj)
                      .Field("doanim", &StartSceneController::doanim)
                      .Field("blackScreenAnim", &StartSceneController::blackScreenAnim)
                      .Field("candleAnim", &StartSceneController::candleAnim)
                      .Handler("EndCreditDone", &StartSceneController::EndCreditDone);
}  // namespace

void StartSceneController::Awake() { instance_ = this; }

void StartSceneController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void StartSceneController::Start() { StartSequence(Run()); }

engine::Sequence StartSceneController::Run() {
    MainController& main = MainController::Get();
    // While isEnd is set the menu music is held back; EndCreditDone starts it once the credits are
    // over.
    if (!main.isEnd) engine::Audio::PlayMusic(kMenuMusic, 1, 0, 0);
    if (!main.HasEnteredMenuScene) {
        // Set before the wait, so leaving during the intro still counts as a visit.
        main.HasEnteredMenuScene = true;
        IsStarting = true;
        PlayTweens("IconText_Fade");
        main.isShowAdvertising = true;
        // The fade and the credits below also wait for these two seconds on a first visit.
        co_await engine::Wait(kIntroSeconds);
        IsStarting = false;
    } else {
        PlayTweens("IconText");
        if (engine::Animator* candle = candleAnim.Get()) candle->SetBool("IsOpened", true);
    }
    if (main.isSlowlyOpenInStartScene) {
        if (engine::Animator* black = blackScreenAnim.Get()) black->SetBool("IsSlowlyOpen", true);
        // Cleared even when no black-screen animator is found, so the request does not carry over
        // to a later visit.
        main.isSlowlyOpenInStartScene = false;
    }
    if (main.isEnd) {
        // Any earlier subscription goes first, or its token would be overwritten and could no
        // longer be removed. Listening starts before the prefab is created, so an end signalled
        // during creation is heard too.
        StopListeningForCredits();
        creditsToken_ = UI::UI_EndCredits::onEndCreditDone.AddListener(*this, [this] { EndCreditDone(); });
        listeningForCredits_ = true;
        if (endCreditsObj.empty() || !engine::World::Instance().InstantiatePrefab(endCreditsObj)) {
            // Without the roll nothing would ever end the credits: carry on as if they had.
            engine::LogError("[StartSceneController] End credits \"" + endCreditsObj + "\" could not be shown");
            EndCreditDone();
        }
    }
}

void StartSceneController::PlayTweens(const char* id) {
    if (engine::GameObject* tweens = doanim.Get()) engine::Tweens::Play(*tweens, id);
}

void StartSceneController::StopListeningForCredits() {
    // The flag, not the token's value, tells whether a listener exists, so a second call removes
    // nothing.
    if (listeningForCredits_) UI::UI_EndCredits::onEndCreditDone.RemoveListener(creditsToken_);
    listeningForCredits_ = false;
}

void StartSceneController::EndCreditDone() {
    // Unsubscribing first keeps a later credits event from restarting the music through this
    // listener.
    StopListeningForCredits();
    engine::Audio::PlayMusic(kMenuMusic, 1, 0, 0);
    MainController::Get().isEnd = false;
}

void StartSceneController::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    // An open panel takes the key: the panel manager closes it.
    if (UI::UIManager::Get().IsShowingUI()) return;
#if defined(__ANDROID__)
    HandleInputExitGameForAndroid();
#else
    HandleInputExitGameForPC();
#endif
}

void StartSceneController::HandleInputExitGameForAndroid() {
    // A false result is only logged; the key press then has no other effect.
    if (!Utility::CallHandlerOnNamed("Android_BackButton_ExitGame", "OnExit"))
        engine::LogWarning("[StartSceneController] No Android_BackButton_ExitGame on the start screen");
}

void StartSceneController::HandleInputExitGameForPC() {
    if (!Utility::CallHandlerOnNamed("PC_QuitGameUI", "OnQuitButtonClick"))
        engine::LogWarning("[StartSceneController] No PC_QuitGameUI on the start screen");
}

}  // namespace Amberlane::Controller
