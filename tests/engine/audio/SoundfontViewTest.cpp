/*
 * Checks that MidiPresets lists the presets a MIDI piece needs, and that a SoundfontView opened
 * with that list feeds the synthesiser a smaller font that sounds the same. The MIDI cases are
 * built byte by byte in the temporary folder, while the sound test renders one piece through two
 * loaders and compares the samples. Checks that need a real font run only when FindSoundfont finds
 * one.
 */
#include "engine/audio/SoundfontView.h"

#include <gtest/gtest.h>

#include <fluidsynth.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/MidiMusic.h"
#include "engine/base/Assets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A one-track MIDI file holding `events` (delta times included), ended properly.
fs::path WriteMidi(const std::string& name, const std::vector<uint8_t>& events) {
    std::vector<uint8_t> track = events;
    // Delta time 0 and FF 2F 00 form the end-of-track event, so callers must not put one in
    // `events`.
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    // A header of 6 bytes: format 0, one track, 96 ticks to the quarter note.
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    // MIDI lengths are big-endian. The bank select case has 7 bytes of events, so with the 4-byte
    // ending it writes 0, 0, 0, 11.
    for (int shift : {24, 16, 8, 0}) file.push_back(uint8_t(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    const fs::path path = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".mid");
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the path is returned. The caller removes the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return path;
}

// The first `blocks` blocks of a MIDI file played by a synthesiser loaded by `load`.
template <class Load>
std::vector<int16_t> Play(const std::string& midi, int blocks, Load load) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<int16_t> out;
    // A loader that returns false leaves `out` empty, which the caller notices by its size.
    if (load(synth, settings)) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, midi.c_str());
        fluid_player_play(player);
        // Each block is 1024 frames of two interleaved channels, 2048 values, so 400 blocks make
        // 819,200.
        out.resize(size_t(blocks) * 1024 * 2);
        for (int b = 0; b < blocks; ++b) {
            int16_t* at = out.data() + size_t(b) * 2048;
            // Left starts at offset 0 and right at offset 1, both with a stride of 2, so they
            // interleave in one buffer. Rendering is also what moves the player forward, as no
            // audio driver runs here.
            fluid_synth_write_s16(synth, 1024, at, 0, 2, at, 1, 2);
        }
        // The player goes before the synthesiser it plays into, and the settings go last because
        // the synthesiser was made from them.
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

}  // namespace

TEST(MidiPresets, NamesTheProgramsAPieceSelectsOrRefusesWhatTheSynthesiserChoosesItself) {
    struct Case {
        const char* what;
        std::vector<uint8_t> events;
        bool plain;
        std::set<Preset> presets;
    };
    // The low half of a status byte is the channel: C0 41 gives {0, 41}, C3 7 gives {0, 7}, and
    // C9, the drum channel, gives {128, 25}. The expected set also holds {0, 0} and {128, 0},
    // which no program change here selects.
    const Case cases[] = {
        {"programs on a melodic and the drum channel",
         {0x00, 0xC0, 41, 0x00, 0x90, 60, 100, 0x10, 0xC3, 7, 0x00, 0xC9, 25, 0x00, 0x99, 36, 100}, true,
         {{0, 0}, {128, 0}, {0, 41}, {0, 7}, {128, 25}}},
        {"a bank select", {0x00, 0xB0, 0, 8, 0x00, 0xC0, 41}, false, {}},
        {"a system-exclusive message", {0x00, 0xF0, 0x03, 0x41, 0x10, 0xF7, 0x00, 0xC0, 41}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = WriteMidi("presets", c.events);
        std::set<Preset> got;
        EXPECT_EQ(MidiPresets(path.string(), got), c.plain);
        if (c.plain) {
            EXPECT_EQ(got, c.presets);
        }
        fs::remove(path);
    }
    std::set<Preset> got;
    EXPECT_FALSE(MidiPresets("/nowhere/at/all.mid", got));
}

// The synthesiser plays a piece from the trimmed font exactly as from the whole one, building
// a fraction of its presets.
TEST(SoundfontView, APieceSoundsTheSameFromTheTrimmedFont) {
    const std::string font = FindSoundfont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::string midi = AssetPath("audio/music/Music_track_9.mid");
    std::set<Preset> presets;
    ASSERT_TRUE(MidiPresets(midi, presets));
    SoundfontView view;
    std::string error;
    ASSERT_TRUE(view.Open(font, presets, error)) << error;
    EXPECT_GT(view.keptPresets(), 2);
    // A font may lack some of the requested presets, so fewer can be kept, but not more.
    EXPECT_LE(view.keptPresets(), int(presets.size()));
    EXPECT_LT(view.size(), (long long)fs::file_size(font));
    const auto whole = Play(midi, 400, [&](fluid_synth_t* s, fluid_settings_t*) {
        return fluid_synth_sfload(s, font.c_str(), 1) != FLUID_FAILED;
    });
    const auto trimmed = Play(midi, 400, [&](fluid_synth_t* s, fluid_settings_t* settings) {
        return view.LoadInto(s, settings);
    });
    // Two failed loads would give two empty, equal buffers, so the length is checked before the
    // samples.
    ASSERT_EQ(whole.size(), size_t(400) * 2048);
    ASSERT_EQ(trimmed.size(), whole.size()) << "the synthesiser refused the trimmed font";
    EXPECT_TRUE(trimmed == whole);
    // Two silent renders would also be equal, so at least one sample must differ from zero.
    EXPECT_NE(std::count(whole.begin(), whole.end(), 0), std::ptrdiff_t(whole.size())) << "nothing was played";
}

TEST(SoundfontView, RefusesWhatIsNotASoundfontItCanRead) {
    const fs::path dir = fs::temp_directory_path() / ("not-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string font = FindSoundfont();
    std::string whole;
    if (!font.empty()) {
        std::ifstream in(font, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Case { const char* name; std::string bytes; };
    // The explicit length of 12 keeps the zero bytes, which would otherwise end the string after
    // "RIFF\4". The size field of 4 covers just the "sfbk" tag, so no chunks follow.
    std::vector<Case> cases = {{"empty", ""}, {"text", "not a soundfont at all"}, {"bare-header", std::string("RIFF\4\0\0\0sfbk", 12)}};
    if (!whole.empty()) cases.push_back({"cut-short", whole.substr(0, whole.size() - 1000)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        SoundfontView view;
        std::string error;
        EXPECT_FALSE(view.Open(path.string(), {{0, 0}}, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(SoundfontView().Open((dir / "missing.sf2").string(), {{0, 0}}, error));
    if (!font.empty()) {
        EXPECT_FALSE(SoundfontView().Open(font, {{5, 127}}, error)) << "no preset kept: nothing to load";
    }
    fs::remove_all(dir);
}
