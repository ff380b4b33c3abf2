#pragma once
// The epilogue (scene "4_11"): the boy among the reaching hands. It is not a painting and
// records nothing: surviving ends the game in the start screen's end credits, failing
// plays the scene again. The hand controller decides; this fades the picture out and
// changes the scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace Amberlane::Level {

class Level54Controller : public engine::Component {
public:
    static constexpr const char* kSceneName = "4_11";
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kMusic = "AmbienceSound1";

    engine::Handle<engine::Image> blackScreen;  // full screen, clear until the end

    // The black screen's alpha goes to 1 over dur seconds, starting delay seconds from now.
    void PlayBlackScreen(float dur, float delay);
    // The end of the game: the start screen is told to roll the credits; it opens t seconds later.
    void Pass(float t);
    // Another try: this scene again, t seconds later.
    void ReloadScene(float t);

    void Start() override;
};

}  // namespace Amberlane::Level
