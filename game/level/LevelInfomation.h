#pragma once
// The base of every level controller (levels 1 to 53). On its first frame it finds the
// level's row by scene name, tells the main controller where the player is, fills the pass
// panel's narrative, installs the back key and reports the level start. A level declares its
// pass once with OnLevelPass; the pass flow then records it, raises the level-pass event and
// opens the pass panel (or, after the last painting, the comic).
//
// One call, one pass: a level that calls OnLevelPass again is refused with a warning, so
// the record, the chapter count and the reports can't be bumped twice. A scene with no row
// in the level table logs an error and runs no pass flow at all.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "game/ui/LevelUIController.h"

namespace Amberlane::Level {

class LevelInfomation : public engine::Component {
public:
    std::string sceneName;
    int32_t id = 0;
    int32_t chapter = 0;
    int32_t pictureIndex = 0;  // 0-based position in the chapter
    std::string passContant;   // the narrative shown on the pass panel
    engine::Handle<Controller::LevelUIController> levelUICtrl;

    // Waits `time` seconds (none: the next frame), then runs the pass flow.
    void OnLevelPass(float time);
    void OnLevelPass() { OnLevelPass(0.f); }

    // Levels with first-frame work of their own run this first.
    void Start() override;

    bool isLevelFound() const { return levelFound_; }
    bool isPassRequested() const { return passRequested_; }

protected:
    engine::Sequence OnTimeupSetLevelPass(float time);
    void ProcessLevelPass();

private:
    bool levelFound_ = false;
    bool passRequested_ = false;
};

// The base's fields and handlers, for each level controller's registration:
//   engine::Register<Level2Controller> r("Level2Controller");  LevelInfomationFields(r).Field(...);
template <class T>
engine::Register<T>& LevelInfomationFields(engine::Register<T>& r) {
    return r.Field("sceneName", &LevelInfomation::sceneName)
        .Field("id", &LevelInfomation::id)
        .Field("chapter", &LevelInfomation::chapter)
        .Field("pictureIndex", &LevelInfomation::pictureIndex)
        .Field("passContant", &LevelInfomation::passContant)
        .Field("levelUICtrl", &LevelInfomation::levelUICtrl)
        // Scenes call it with the delay as the argument, or with none for no delay.
        .Handler("OnLevelPass", static_cast<void (LevelInfomation::*)(float)>(&LevelInfomation::OnLevelPass));
}

}  // namespace Amberlane::Level
