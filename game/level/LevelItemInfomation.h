#pragma once
// The information panel under the gallery strip: the focused painting's title, its
// narrative once the level has been passed, the slide sound as the focus changes, and the
// start action (the panel's "StartButton" and taps on the focused painting). While the focused
// painting is covered the start button is dimmed under a padlock, and a start shakes the lock.
//
// The texts of the chapter being walked are looked up once, when the strip is built, so
// walking the gallery costs no lookups and no allocations.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class CanvasGroup;
class Graphic;
class Text;
}  // namespace engine

namespace Amberlane::Controller {
class LevelItemController;
}

namespace Amberlane::Level {

class LevelItemInfomation : public engine::Component {
public:
    static constexpr const char* kSlideSound = "S2_Slide";
    static constexpr float kLockShake = 12;        // reference pixels each way
    static constexpr float kLockShakeTime = 0.05f;  // seconds per swing

    engine::Handle<Controller::LevelItemController> lvItemCtrl;
    engine::Handle<engine::CanvasGroup> canvasGroup;  // follows the strip's alphaValue
    engine::Handle<engine::Text> txtLevelName;
    engine::Handle<engine::Text> txtLevelContent;
    engine::Handle<engine::Animator> blackScreenAnim;
    engine::Handle<engine::Graphic> startButton;  // dimmed while the painting is covered
    engine::Handle<engine::GameObject> startLock;  // the padlock over it
    std::string lockedSound = "L21_Lock";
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
    bool isLockShown() const { return lockShown_; }

    void Update() override;

private:
    struct Entry {
        std::string sceneName;
        std::string title;
        std::string narrative;  // empty unless passed
    };
    const Entry* Prepared(int id) const;
    void ShowLock(bool locked);
    void ShakeLock();

    std::vector<Entry> prepared_;
    int preparedFirst_ = 0;
    bool lockShown_ = false;
    engine::Tween lockShake_;
};

}  // namespace Amberlane::Level
