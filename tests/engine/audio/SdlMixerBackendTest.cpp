#include "engine/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
const std::string kFixtures = (fs::path(GALLERY_TEST_DIR) / "fixtures").string();
}

// The dummy driver opens a real mixer without sound hardware.
TEST(SdlMixerBackend, OpensOnTheDummyDriverAndPlaysEveryKindOfRequest) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioLibrary lib(AudioBank::Load(kFixtures), std::make_unique<SdlMixerBackend>());
    ASSERT_EQ(lib.Recorder(), nullptr) << "the mixer did not open on the dummy driver";
    lib.Play("Click", 0.5f);
    lib.Play("Hum", 1, 0, 0.5f);  // looping from an offset
    lib.PlayMusic("Theme_A");
    EXPECT_TRUE(lib.IsPlaying("Click"));
    EXPECT_TRUE(lib.IsPlaying("Hum"));
    EXPECT_TRUE(lib.IsMusicPlaying());
    lib.SetGroupDecibels("musicVolume", -12);
    lib.PauseMusic(0.05f);
    for (int i = 0; i < 10; ++i) lib.Update(1.f / 60);
    EXPECT_FALSE(lib.IsMusicPlaying());
    lib.ResumeMusic();
    EXPECT_TRUE(lib.IsMusicPlaying());
    lib.PlayMusic("Theme_B");
    EXPECT_FALSE(lib.IsPlaying("Theme_A"));
    lib.Stop("Hum", 0.05f);
    for (int i = 0; i < 10; ++i) lib.Update(1.f / 60);
    EXPECT_FALSE(lib.IsPlaying("Hum"));
    lib.Play("Sting", 1, 0, 10);  // past its end: nothing to play
    EXPECT_FALSE(lib.IsPlaying("Sting"));
}

TEST(SdlMixerBackend, NoDeviceWarnsOnceAndTheLibraryGoesOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EngineLog::ClearHistory();
    AudioLibrary lib(AudioBank::Load(kFixtures), std::make_unique<SdlMixerBackend>());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(EngineLog::CountContaining("[Audio] No audio device"), 1);
    ASSERT_NE(lib.Recorder(), nullptr);
    lib.PlayMusic("Theme_A");
    EXPECT_EQ(lib.CurrentMusicId(), "Theme_A");
    EXPECT_TRUE(lib.Recorder()->WasPlayed("Theme_A"));
}
