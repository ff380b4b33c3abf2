/*
 * Lets a press on the back key quit the game only when it follows a recent one. Start remembers
 * the colours of the hint's text and image and hides both; OnExit brings them back and starts
 * their fades. The fading flag is the window for the second press: it goes up on the first press
 * and comes down when the text's tween completes, while the image's tween has no say in it.
 */
#include "game/function/Android_BackButton_ExitGame.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageUI.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Android_BackButton_ExitGame>("Android_BackButton_ExitGame")
                      .Field("txtExitGame", &Android_BackButton_ExitGame::txtExitGame)
                      .Field("imaExitGame", &Android_BackButton_ExitGame::imaExitGame)
                      .Field("fadeDelayTime", &Android_BackButton_ExitGame::fadeDelayTime)
                      .Field("fadeTime", &Android_BackButton_ExitGame::fadeTime)
                      .Handler("OnExit", &Android_BackButton_ExitGame::OnExit);

// Forces alpha to 1, so a hint saved half transparent in the scene still shows at full strength
// when OnExit restores it.
engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1}; }

// Both lambdas hold g by reference, so the graphic must exist for as long as the tween calls them.
engine::Tween FadeOut(engine::Graphic& g, float delay, float duration) {
    return engine::Tween::FadeTo(
               &g, [&g] { return g.color; }, [&g](engine::Color c) { g.SetColor(c); }, 0.f, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutQuad);
}

}  // namespace

void Android_BackButton_ExitGame::Awake() { instance_ = this; }

void Android_BackButton_ExitGame::OnDestroy() {
    // A newer instance may have replaced this one in its own Awake; its pointer must survive this
    // destruction.
    if (instance_ == this) instance_ = nullptr;
}

void Android_BackButton_ExitGame::Start() {
    const engine::Color hidden{1, 1, 1, 0};
    if (engine::Text* text = txtExitGame.Get()) {
        textColor_ = Opaque(text->color);
        text->SetColor(hidden);
    }
    if (engine::Image* image = imaExitGame.Get()) {
        imageColor_ = Opaque(image->color);
        image->SetColor(hidden);
    }
}

void Android_BackButton_ExitGame::OnExit() {
    if (fading) {
        engine::LogInfo("[BackButton] Exit Game");
        engine::Application::Quit();
        return;
    }
    fading = true;
    // Old fades end before the colours are restored, or they could go on writing over the fresh
    // hint.
    textFade_.Kill();
    imageFade_.Kill();
    if (engine::Image* image = imaExitGame.Get()) {
        image->SetColor(imageColor_);
        imageFade_ = FadeOut(*image, fadeDelayTime, fadeTime);
    }
    engine::Text* text = txtExitGame.Get();
    if (!text) {
        // Without its text the hint can't say when it is over; the press window still closes.
        textFade_ = engine::Tween::To(
                        this, [] { return 0.f; }, [](float) {}, 1.f, fadeDelayTime + fadeTime)
                        .OnComplete([this] { fading = false; });
        return;
    }
    UI::LanguageUI::ReloadKeyedTexts(text->gameObject());
    text->SetColor(textColor_);
    // With the defaults the flag drops 1 + 1 = 2 seconds after the press.
    textFade_ = FadeOut(*text, fadeDelayTime, fadeTime).OnComplete([this] { fading = false; });
}

}  // namespace Amberlane::Function
