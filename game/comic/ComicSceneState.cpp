/*
 * Runs a comic scene: shows the comic MainController asks for, fades the black screen away, offers
 * a continue button, and on its click fades to black and loads the next scene. Start and
 * ContinueClick each chain timed steps. Their fades share one tween handle, so a new fade ends the
 * one before it.
 */
#include "game/comic/ComicSceneState.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"

namespace Amberlane::Comic {
namespace {

using Controller::MainController;

const auto kReg = engine::Register<ComicSceneState>("ComicSceneState")
                      .Field("chapter1Comic", &ComicSceneState::chapter1Comic)
                      .Field("chapter2Comic", &ComicSceneState::chapter2Comic)
                      .Field("chapter3Comic", &ComicSceneState::chapter3Comic)
                      .Field("chapter4Comic", &ComicSceneState::chapter4Comic)
                      .Field("continueButton", &ComicSceneState::continueButton)
                      .Field("btnContinue", &ComicSceneState::btnContinue)
                      .Field("continueButtonAnim", &ComicSceneState::continueButtonAnim)
                      .Field("imgBlackScreen", &ComicSceneState::imgBlackScreen)
                      .Field("showComicDelay", &ComicSceneState::showComicDelay)
                      .Field("blackScreenFadeInDuration", &ComicSceneState::blackScreenFadeInDuration)
                      .Field("showContinueButtonTime", &ComicSceneState::showContinueButtonTime)
                      .Field("hideComicDelay", &ComicSceneState::hideComicDelay)
                      .Field("blackScreenFadeOutDuration", &ComicSceneState::blackScreenFadeOutDuration)
                      .Field("currentComic", &ComicSceneState::currentComic)
                      .Handler("ContinueClick", &ComicSceneState::ContinueClick);

}  // namespace

// Comic 1 and unknown numbers give an empty string, which the callers take as no sound to play or
// stop.
const char* ComicSceneState::ComicSound(int comic) {
    switch (comic) {
        case 2: return "Rocking_Chair";
        case 3: return "TV";
        case 4: return "Drawing";
        default: return "";
    }
}

// The order of the tests matters: a pending chapter unlock leads to the menu even after the last
// painting, ahead of the epilogue.
std::string ComicSceneState::NextScene() {
    const MainController& main = MainController::Get();
    if (main.isNeedUnlockChapter()) return "Menu";
    if (main.currentLevelId == kLastPainting) return kEpilogueScene;
    return "Transitions";
}

engine::GameObject* ComicSceneState::ComicObject(int comic) const {
    switch (comic) {
        case 1: return chapter1Comic.Get();
        case 2: return chapter2Comic.Get();
        case 3: return chapter3Comic.Get();
        case 4: return chapter4Comic.Get();
        default: return nullptr;
    }
}

void ComicSceneState::Start() {
    MainController& main = MainController::Get();
    // Kept as a copy, so ContinueClick stops the same sound that was started here even if
    // MainController's value changes meanwhile.
    currentComic = main.PlayComicChapter;
    main.isPlayComic = false;
    // Null means either a number outside 1 to 4 or an unset reference. The scene carries on
    // regardless, so the continue button still comes up.
    if (engine::GameObject* comic = ComicObject(currentComic)) comic->SetActive(true);
    else engine::LogWarning("[ComicSceneState] No comic " + std::to_string(currentComic) + " to show");
    // Tests the number and not the object, so the music plays even when the comic's object is
    // missing.
    if (currentComic >= 1 && currentComic <= 4) {
        engine::Audio::PlayMusic(kMusic, 1, 0);
        if (const std::string sound = ComicSound(currentComic); !sound.empty()) engine::Audio::Play(sound);
    }
    After(showComicDelay, [this] {
        FadeBlackScreen(0, blackScreenFadeInDuration, engine::Ease::InQuad, {});
        // Counted from the start of the fade, not its end: with a showComicDelay of 1 and a
        // showContinueButtonTime of 2, the button appears 3 s after Start, however long the fade
        // takes.
        After(showContinueButtonTime, [this] {
            if (engine::GameObject* button = continueButton.Get()) button->SetActive(true);
        });
    });
}

void ComicSceneState::ContinueClick() {
    // A second click during the delay or fade would queue another scene load. The flag covers this
    // even when btnContinue is unset and can't be disabled.
    if (leaving_) return;
    leaving_ = true;
    if (const std::string sound = ComicSound(currentComic); !sound.empty()) engine::Audio::Stop(sound);
    if (engine::Button* button = btnContinue.Get()) button->SetInteractable(false);
    if (engine::Animator* anim = continueButtonAnim.Get()) anim->SetTrigger("OnHide");
    After(hideComicDelay, [this] {
        // NextScene is static and is asked only when the fade ends, so it sees MainController's
        // state at that moment and the callback needs no capture.
        FadeBlackScreen(1, blackScreenFadeOutDuration, engine::Ease::OutQuad,
                        [] { Controller::SceneController::Get().LoadScene(NextScene()); });
    });
}

void ComicSceneState::FadeBlackScreen(float alpha, float seconds, engine::Ease ease, std::function<void()> done) {
    engine::Image* black = imgBlackScreen.Get();
    // Without an image the callback runs at once, so leaving still loads the next scene and only
    // the fade is skipped.
    if (!black) {
        if (done) done();
        return;
    }
    // If the button appears before the fade-in ends, an early click can start the fade-out while
    // the first is running; both would then write the same colour.
    fade_.Kill();
    // The lambdas hold a plain pointer, so the image must stay alive while the fade runs.
    fade_ = engine::Tween::FadeTo(
                black, [black] { return black->color; }, [black](engine::Color c) { black->color = c; }, alpha, seconds)
                .SetEase(ease);
    if (done) fade_.OnComplete(std::move(done));
}

}  // namespace Amberlane::Comic
