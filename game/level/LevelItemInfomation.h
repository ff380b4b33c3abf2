#pragma once
// The information panel under the gallery strip: the focused painting's title, its
// narrative once the level has been passed, the slide sound as the focus changes, and the
// start action (the panel's "StartButton" and taps on the focused painting).
//
// The texts of the chapter being walked are looked up once, when the strip is built, so
// walking the gallery costs no lookups and no allocations.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Amberlane::Controller {
class LevelItemController;
}

namespace Amberlane::Level {

class LevelItemInfomation : public engine::Component {
public:
    static constexpr const char* kSlideSound = "S2_Slide";

    engine::Handle<Controller::LevelItemController> lvItemCtrl;
    engine::Handle<engine::CanvasGroup> canvasGroup;  // follows the strip's alphaValue
    engine::Handle<engine::Text> txtLevelName;
    engine::Handle<engine::Text> txtLevelContent;
    engine::Handle<engine::Animator> blackScreenAnim;
    std::string sceneName;
    int32_t levelId = 0;
    std::string recordName;  // sceneName as the previous frame saw it
    bool isStart = true;     // no slide sound for the first painting shown

    // Looks up the scene names and texts of levels firstId..lastId ahead of the walk.
    void PrepareLevels(int firstId, int lastId);
    void UpdateLevelInformation(int id);
    // Lit, the first painting, or a developer switch on.
    bool CanPlayLevel() const;
    void OnStartButtonClick();

    void Update() override;

private:
    struct Entry {
        std::string sceneName;
        std::string title;
        std::string narrative;  // empty unless passed
    };
    const Entry* Prepared(int id) const;

    std::vector<Entry> prepared_;
    int preparedFirst_ = 0;
};

}  // namespace Amberlane::Level
