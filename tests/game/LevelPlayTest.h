#pragma once
// Play tests of one level scene: the real boot to the menu, then the level opened as the
// transition card would open it, with its black overlay given time to lift. The pass is
// checked as the player sees it (the pass panel) and as the progress records keep it.
// With GALLERY_SHOTS set to a folder, Shot() draws the picture there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "harness/Harness.h"

namespace gametest {

class LevelPlayTest : public testing::Test {
protected:
    // The records keep their flags inverted.
    static constexpr int kStoredTrue = 0;
    static constexpr int kStoredFalse = 1;

    // Boots, opens the level with this scene name and id, and waits out the overlay.
    void Play(const std::string& scene, int levelId, harness::HarnessOptions options = {}) {
        id = levelId;
        scene_ = scene;
        const char* shots = std::getenv("GALLERY_SHOTS");
        shotDir_ = shots ? shots : "";
        options.draw = options.draw || !shotDir_.empty();
        ASSERT_TRUE(h.Boot(std::move(options)));
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        ASSERT_TRUE(h.OpenScene(scene));
        h.Wait(1.0f);
    }

    // A picture of the scene as it is now, when GALLERY_SHOTS names a folder.
    void Shot(const std::string& name) const {
        if (!shotDir_.empty()) { EXPECT_TRUE(h.Screenshot(shotDir_ + "/" + scene_ + "-" + name + ".png")); }
    }

    bool PanelOpen() const {
        engine::GameObject* panel = h.Find("PassUI");
        auto* anim = panel ? panel->GetComponent<engine::Animator>() : nullptr;
        return anim && anim->GetBool("IsOpen");
    }
    // The panel is up, the level is recorded as passed, the next painting is lit.
    testing::AssertionResult Passed() const {
        if (!PanelOpen()) return testing::AssertionFailure() << "expected the pass panel open, saw it closed";
        if (auto r = h.ExpectPref("PassState" + std::to_string(id), kStoredTrue); !r) return r;
        if (auto r = h.ExpectPref("SpotlightState" + std::to_string(id + 1), kStoredTrue); !r) return r;
        return h.ExpectPref("levelSchedule", id);
    }
    testing::AssertionResult NotPassed() const {
        if (PanelOpen()) return testing::AssertionFailure() << "expected the pass panel closed, saw it open";
        return h.ExpectPref("PassState" + std::to_string(id), kStoredFalse);
    }

    static int Played(const std::string& sound) {
        int n = 0;
        for (const auto& call : engine::Audio::Recorded())
            n += call.kind == engine::AudioCallKind::Play && call.id == sound ? 1 : 0;
        return n;
    }
    template <class T> T* Get(const std::string& path) const {
        engine::GameObject* o = h.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Vec3 Position(const std::string& path) const { return h.Find(path)->transform().position(); }
    // Shown on screen now (false for an object that is gone or hidden).
    bool Visible(const std::string& path) const {
        engine::GameObject* o = engine::World::Instance().FindIncludingInactive(path);
        return o && o->activeInHierarchy();
    }

    harness::Harness h;
    int id = 0;

private:
    std::string scene_;
    std::string shotDir_;
};

}  // namespace gametest
