#pragma once
// The comic between chapters ("Comic"): the comic the pass flow chose fades in out of black
// with its music and sounds, waits for "ContinueButton", fades out, then opens the menu (a
// chapter unlock waits to be shown), the epilogue (after the last comic) or the next level's
// transition. States: dark -> fading in -> waiting for continue -> fading out -> next scene.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/level/Chapters.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Amberlane::Comic {

class ComicSceneState : public engine::Component {
public:
    static constexpr const char* kMusic = "AmbienceSound1";
    static constexpr const char* kEpilogueScene = "4_11";
    static constexpr int kLastPainting = Level::Chapters::kLastPainting;

    engine::Handle<engine::GameObject> chapter1Comic;
    engine::Handle<engine::GameObject> chapter2Comic;
    engine::Handle<engine::GameObject> chapter3Comic;
    engine::Handle<engine::GameObject> chapter4Comic;
    engine::Handle<engine::GameObject> continueButton;
    engine::Handle<engine::Button> btnContinue;
    engine::Handle<engine::Animator> continueButtonAnim;
    engine::Handle<engine::Image> imgBlackScreen;
    // Seconds.
    float showComicDelay = 1;
    float blackScreenFadeInDuration = 1.5f;
    float showContinueButtonTime = 2;
    float hideComicDelay = 1;
    float blackScreenFadeOutDuration = 1.5f;
    int32_t currentComic = 0;

    void ContinueClick();

    // The scene the comic leads to, as things stand now.
    static std::string NextScene();
    // The sound a comic plays beside the music; empty for none.
    static const char* ComicSound(int comic);

    void Start() override;

private:
    engine::GameObject* ComicObject(int comic) const;
    void FadeBlackScreen(float alpha, float seconds, engine::Ease ease, std::function<void()> done);

    engine::Tween fade_;
    bool leaving_ = false;
};

}  // namespace Amberlane::Comic
