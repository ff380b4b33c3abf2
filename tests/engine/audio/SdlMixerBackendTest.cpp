#include "engine/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MidiMusic.h"
#include "engine/base/Assets.h"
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

// A MIDI piece decodes off the main thread: its voice waits silently, then plays. Without a
// soundfont the piece's synth plays at once, after one log line.
TEST(SdlMixerBackend, MidiMusicDecodesInTheBackgroundOrFallsBackToItsSynth) {
    struct Case { const char* soundfonts; bool midi; };
    const Case cases[] = {{nullptr, true}, {"/nowhere/no-such.sf2", false}};
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundfonts ? c.soundfonts : "installed soundfont");
        if (c.soundfonts) ::setenv("SDL_SOUNDFONTS", c.soundfonts, 1);
        else ::unsetenv("SDL_SOUNDFONTS");
        if (c.midi && FindSoundfont().empty()) continue;  // nothing to decode with here
        EngineLog::ClearHistory();
        AudioLibrary lib(AudioBank::Parse(R"({ "Piece": { "clip": "music/Music_track_9.mid",
            "synth": { "waveform": "sine", "notes": [["A3", 1.0], ["E4", 1.0]] }, "loop": true, "group": "music" } })",
                                          AssetPath("audio")),
                         std::make_unique<SdlMixerBackend>());
        ASSERT_EQ(lib.Recorder(), nullptr);
        auto sounding = [] { return Mix_Playing(0) + Mix_Playing(1) > 0; };
        lib.PlayMusic("Piece");
        EXPECT_TRUE(lib.IsMusicPlaying());
        EXPECT_EQ(sounding(), !c.midi) << "a MIDI piece cannot be decoded this fast; the synth needs no wait";
        for (int frame = 0; frame < 1200 && !sounding(); ++frame) {
            lib.Update(1.f / 60);
            SDL_Delay(10);
        }
        EXPECT_TRUE(sounding());
        EXPECT_TRUE(lib.IsMusicPlaying());
        EXPECT_EQ(EngineLog::CountContaining("[Audio] No General MIDI soundfont found"), c.midi ? 0 : 1);
        lib.StopMusic();
        EXPECT_FALSE(lib.IsMusicPlaying());
    }
    ::unsetenv("SDL_SOUNDFONTS");
}

// A piece prepared ahead decodes while nothing asks for it, so playing it later is heard at
// once; preparing makes no sound of its own.
TEST(SdlMixerBackend, APreparedPieceStartsTheMomentItIsPlayed) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_SOUNDFONTS");
    if (FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    AudioLibrary lib(AudioBank::Parse(R"({ "Piece": { "clip": "music/Music_track_9.mid",
        "synth": { "waveform": "sine", "notes": [["A3", 1.0]] }, "loop": true, "group": "music" } })",
                                      AssetPath("audio")),
                     std::make_unique<SdlMixerBackend>());
    ASSERT_EQ(lib.Recorder(), nullptr);
    auto sounding = [] { return Mix_Playing(-1) > 0; };
    lib.Prepare("Piece");
    lib.Prepare("NoSuchPiece");  // an unknown id is the usual one warning
    EXPECT_FALSE(sounding());
    EXPECT_FALSE(lib.IsMusicPlaying());
    SDL_Delay(4000);  // time enough to decode the piece several times over
    lib.Update(1.f / 60);
    EXPECT_FALSE(sounding());
    lib.PlayMusic("Piece");
    EXPECT_TRUE(sounding()) << "the prepared piece should not wait for a decode";
    lib.StopMusic();
}

// Given a folder, a decoded piece is read from a file there as it plays (a file with no name,
// so the folder stays empty); a folder that can't hold one keeps the music in memory instead.
TEST(SdlMixerBackend, DecodedMusicIsReadFromAFileOrKeptInMemory) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_SOUNDFONTS");
    if (FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const fs::path dir = fs::temp_directory_path() / ("piece-dir-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto mappedFrom = [](const fs::path& folder) {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(folder.string() + "/") != std::string::npos) return true;
        return false;
    };
    struct Case { fs::path folder; bool inFile; };
    for (const Case& c : {Case{dir, true}, Case{dir / "missing", false}}) {
        SCOPED_TRACE(c.folder.string());
        EngineLog::ClearHistory();
        {
            AudioLibrary lib(AudioBank::Parse(R"({ "Piece": { "clip": "music/Music_track_9.mid",
                "synth": { "waveform": "sine", "notes": [["A3", 1.0]] }, "loop": true, "group": "music" } })",
                                              AssetPath("audio")),
                             std::make_unique<SdlMixerBackend>(c.folder.string()));
            ASSERT_EQ(lib.Recorder(), nullptr);
            auto sounding = [] { return Mix_Playing(-1) > 0; };
            lib.PlayMusic("Piece");
            for (int frame = 0; frame < 1200 && !sounding(); ++frame) {
                lib.Update(1.f / 60);
                SDL_Delay(10);
            }
            ASSERT_TRUE(sounding());
            for (int frame = 0; frame < 90; ++frame) lib.Update(1.f / 60);  // past a release of its pages
            EXPECT_TRUE(sounding());
            EXPECT_EQ(mappedFrom(dir), c.inFile);
            EXPECT_EQ(EngineLog::CountContaining("the music is kept in memory"), c.inFile ? 0 : 1);
            EXPECT_EQ(EngineLog::CountContaining("[Audio] Cannot play the music"), 0);
            EXPECT_TRUE(fs::is_empty(dir));
        }
        EXPECT_FALSE(mappedFrom(dir)) << "the piece's file goes with the library";
    }
    fs::remove_all(dir);
}
