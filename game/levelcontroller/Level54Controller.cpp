/*
 * Fades a full-screen image to black and changes the scene after a delay. Fade and scene change
 * are independent: the caller of PlayBlackScreen, Pass and ReloadScene has to match their times.
 */
#include "game/levelcontroller/Level54Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level54Controller>("Level54Controller")
                      .Field("blackScreen", &Level54Controller::blackScreen)
                      .Handler("Pass", &Level54Controller::Pass)
                      .Handler("ReloadScene", &Level54Controller::ReloadScene);

void Load(const char* scene, float t) { Controller::SceneController::Get().LoadScene(scene, t); }

}  // namespace

void Level54Controller::Start() { engine::Audio::PlayMusic(kMusic, 1, 0, 0); }

// Does nothing without an image. The fade ends delay + dur seconds from the call, so with a delay
// of 1 and dur of 2, a scene change needs t of at least 3 to come after full black.
void Level54Controller::PlayBlackScreen(float dur, float delay) {
    engine::Image* image = blackScreen.Get();
    if (!image) return;
    engine::Tween::FadeTo(
        image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, 1, dur)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear);
}

void Level54Controller::Pass(float t) {
    Controller::MainController& main = Controller::MainController::Get();
    // The flags go in before the load is requested, so they are already set when the menu opens.
    main.isEnd = true;
    main.isSlowlyOpenInStartScene = true;
    main.isShowAdvertising = true;
    Load(kMenuScene, t);
}

void Level54Controller::ReloadScene(float t) { Load(kSceneName, t); }

}  // namespace Amberlane::Level
