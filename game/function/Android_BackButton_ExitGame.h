#pragma once
// The phone's back key on the start screen: the first press shows a hint that fades out, a
// second press while the hint still shows quits.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Amberlane::Function {

class Android_BackButton_ExitGame : public engine::Component {
public:
    static Android_BackButton_ExitGame* instance() { return instance_; }

    engine::Handle<engine::Text> txtExitGame;   // "press again to leave"
    engine::Handle<engine::Image> imaExitGame;  // its backing
    float fadeDelayTime = 1.f;  // seconds the hint stays before it fades
    float fadeTime = 1.f;
    bool fading = false;  // the hint is showing: another press quits

    void OnExit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Android_BackButton_ExitGame* instance_ = nullptr;
    engine::Color textColor_ = engine::Color::White();
    engine::Color imageColor_ = engine::Color::White();
    engine::Tween textFade_;
    engine::Tween imageFade_;
};

}  // namespace Amberlane::Function
