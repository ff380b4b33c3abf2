#pragma once
// The state of the current run: where the player is, the one-shot flags by which a scene
// tells the next what to do, the marks kept in the stored preferences, and a timer that
// keeps running across scene loads.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Amberlane::Controller {

using Delegate_Timer = std::function<void()>;

class MainController : public engine::Component {
public:
    // The live controller, or null while none is loaded.
    static MainController* instance() { return instance_; }
    // Never null: without a live controller the run state (and the timer) live on a stand-in.
    static MainController& Get();

    int32_t CurrentChapter = 1;
    int32_t currentLevelId = 0;
    std::string currentSceneName;
    bool HasEnteredMenuScene = false;
    bool isSlowlyOpenInStartScene = false;
    bool isShowAdvertising = false;
    bool isEnd = false;
    bool OpenChapterUI = false;
    bool isPlayComic = false;
    int32_t PlayComicChapter = 0;

    // Preference-backed marks.
    bool IsLevelZeroNotCleared() const;
    // The prologue has been opened at least once (a cleared one counts, whatever the mark).
    bool IsPrologueStarted() const;
    bool isNeedUnlockChapter() const;
    int Chapter() const;  // the highest chapter the player may enter

    void SetLevelZeroCleared();
    void SetPrologueStarted();
    void SetUnlockChapter(int value);
    void SetCurrentLevelInfo(int chapter, int level);
    void SetNextCurrentChapter();
    void SetOpenChapterUI(bool value) { OpenChapterUI = value; }

    // Calls function once after `time` game seconds, whatever scene is loaded by then.
    // Give the object the callback belongs to as owner: once it is destroyed the call is
    // dropped instead of reaching into a dead object.
    void Timer(Delegate_Timer function, float time, const engine::Object* owner = nullptr);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline MainController* instance_ = nullptr;
};

}  // namespace Amberlane::Controller
