#pragma once
// The gallery as a returning player meets it: the real game booted headless with progress
// preloaded into the stored preferences (which levels are passed, the prologue cleared or
// not, a chapter unlock pending), and helpers to open the gallery of a chapter and to read
// its strip. Input goes through the harness: presses and glides at screen points.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/level/LevelItemController.h"
#include "game/level/LevelItemInfomation.h"
#include "harness/Harness.h"

namespace gallerytest {

struct Progress {
    std::set<int> passed = {};     // level ids passed; each lights the next painting
    bool prologueCleared = true;
    bool unlockPending = false;
    int chapter = 1;               // the highest chapter reached
};

// The stored preferences of a player with that progress, records and all (54 of them).
inline harness::HarnessOptions OptionsFor(const Progress& p) {
    harness::HarnessOptions o;
    o.prefs.emplace_back("isFirstStartGame", p.prologueCleared ? 0 : 1);
    o.prefs.emplace_back("IsUnlockChapter", p.unlockPending ? 1 : 0);
    o.prefs.emplace_back("Chapter", p.chapter);
    o.prefs.emplace_back("DataCount", 54);
    int schedule = 0;
    for (int i = 0; i < 54; ++i) {
        const std::string n = std::to_string(i);
        o.prefs.emplace_back("ID" + n, i);
        o.prefs.emplace_back("PassState" + n, p.passed.count(i) ? 0 : 1);
        o.prefs.emplace_back("SpotlightState" + n, p.passed.count(i - 1) ? 0 : 1);
        if (p.passed.count(i)) schedule = i;
    }
    o.prefs.emplace_back("levelSchedule", schedule);
    return o;
}

class GalleryTest : public testing::Test {
protected:
    // Boots to the menu with that progress.
    void Start(const Progress& progress = {}, harness::HarnessOptions options = {}) {
        harness::HarnessOptions o = OptionsFor(progress);
        o.draw = options.draw;
        for (auto& pref : options.prefs) o.prefs.push_back(pref);
        ASSERT_TRUE(h.Boot(o));
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        h.RunFrames(2);
        main = Amberlane::Controller::MainController::instance();
        ASSERT_NE(main, nullptr);
    }
    // Opens the gallery of `chapter` the way a chapter card does (its scene load included).
    void OpenGallery(int chapter) {
        main->CurrentChapter = chapter;
        Amberlane::Controller::SceneController::instance()->LoadScene("ChooseLevel");
        ASSERT_TRUE(h.UntilScene("ChooseLevel", 2));
        h.RunFrames(1);
        strip = Get<Amberlane::Controller::LevelItemController>("LevelItemController");
        info = Get<Amberlane::Level::LevelItemInfomation>("ChooseLevelCanvas/LevelInfo");
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(info, nullptr);
    }
    template <class T> T* Get(const std::string& path) const {
        engine::GameObject* o = h.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A horizontal stroke across the strip of `pixels` (negative: towards smaller x), at the
    // height of the paintings, pressed and released at rest.
    void Flick(float pixels, float seconds = 0.05f) {
        const float units = pixels / 100.f;  // 100 px a world unit on the 1920x1080 screen
        // Between two paintings, so the stroke is never a tap on the focused one.
        ASSERT_TRUE(h.Drag(engine::Vec2{4.f, 1.f}, engine::Vec2{4.f + units, 1.f}, seconds));
    }
    // Frames until the strip has come to rest at a painting.
    void Settle() { h.Wait(0.7f); }
    float StripX() const { return h.Find("LevelItemController")->transform().position().x; }

    harness::Harness h;
    Amberlane::Controller::MainController* main = nullptr;
    Amberlane::Controller::LevelItemController* strip = nullptr;
    Amberlane::Level::LevelItemInfomation* info = nullptr;
};

}  // namespace gallerytest
