/*
 * Renders sounds to samples and measures them, both for the game's own bank and for a small bank
 * made to fail. Items go from RenderAll through soundcheck::CheckAll, and the problems found are
 * joined by Describe into the failure message. The MIDI tests decode pieces into memory or into a
 * file and compare length, peak and samples. Tests that render or decode create a RenderMixer
 * first and keep it to their end; the tests of decoded MIDI skip themselves where no soundfont is
 * installed.
 */
#include "tools/audio/SoundCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL_mixer.h>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/MidiMusic.h"
#include "engine/base/Assets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives one entry per item, in the bank's order. An item that fails to render is reported and
// still added, so the list's length alone doesn't show that all went well. EXPECT is needed here:
// ASSERT can't be used in a function that returns a value.
std::vector<soundcheck::Rendered> RenderAll(const AudioBank& bank, const soundcheck::RenderMixer& mixer) {
    std::vector<soundcheck::Rendered> out;
    for (const auto& [id, item] : bank.Items()) {
        soundcheck::Rendered r;
        std::string error;
        EXPECT_TRUE(soundcheck::Render(item, mixer, r, error)) << id << ": " << error;
        out.push_back(std::move(r));
    }
    return out;
}

std::string Describe(const std::vector<soundcheck::Problem>& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + p.id + ": " + p.what;
    return text;
}

}  // namespace

// Every id the game plays, rendered as the mixer hears it: music through the soundfont.
TEST(SoundBank, EveryIdIsAudibleUnclippedCleanAtItsEdgesAndUnlikeEveryOther) {
    const AudioBank bank = AudioBank::Load(AssetPath("audio"));
    ASSERT_EQ(bank.ErrorCount(), 0);
    const soundcheck::RenderMixer mixer;
    ASSERT_TRUE(mixer.Ok());
    const auto sounds = RenderAll(bank, mixer);
    ASSERT_EQ(sounds.size(), bank.Size());
    if (!FindSoundfont().empty()) {
        // Ids come from this same bank, so Find has an item for each. With a soundfont present, a
        // MIDI clip must be heard as MIDI and not through its synth.
        for (const auto& s : sounds)
            if (const AudioItem* item = bank.Find(s.id); IsMidiPath(item->clipPath)) {
                EXPECT_EQ(s.source, "midi") << s.id;
            }
    }
    // Takes the whole list at once, since look-alikes show only when sounds are compared with each
    // other.
    const auto problems = soundcheck::CheckAll(sounds);
    EXPECT_TRUE(problems.empty()) << problems.size() << " sounds fail:" << Describe(problems);
}

// A piece played once keeps what rings on past its last note, a looping one is cut to the
// piece (DecodedLoopLastsExactlyThePiece), and both come out at the same peak level.
TEST(MidiMusic, PiecesComeOutAtOnePeakLevelAndAOneShotKeepsItsEnding) {
    const soundcheck::RenderMixer mixer;
    if (!mixer.Ok() || !mixer.HasSoundfont()) GTEST_SKIP() << "no mixer or no soundfont here";
    const std::string path = AssetPath("audio/music/Music_track_9.mid");
    const long long frames = std::llround(MidiLengthSeconds(path) * PcmBuffer::kSampleRate);
    // An unreadable file has a negative length, which would make the frame checks below
    // meaningless.
    ASSERT_GT(frames, 0);
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        std::string error;
        Mix_Chunk* chunk = DecodeMidi(path, loop, error);
        ASSERT_NE(chunk, nullptr) << error;
        // alen counts bytes, so it is divided by the two bytes of a sample and then by the
        // channels.
        const long long got = chunk->alen / (sizeof(int16_t) * PcmBuffer::kChannels);
        if (loop) EXPECT_EQ(got, frames);
        else EXPECT_GT(got, frames);
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        int peak = 0;
        for (size_t i = 0; i < chunk->alen / sizeof(int16_t); ++i) peak = std::max(peak, std::abs(int(s[i])));
        // 0.7 * 32767 is about 22937, the level that both versions are brought to.
        EXPECT_NEAR(peak, 0.7 * 32767, 2);
        Mix_FreeChunk(chunk);
    }
}

// A piece decoded into a file holds the very samples decoded into memory, and its loop is the
// piece played once with its ringing tail folded back over its start.
TEST(MidiMusic, APieceInAFileHoldsTheSamplesDecodedInMemory) {
    const soundcheck::RenderMixer mixer;
    if (!mixer.Ok() || !mixer.HasSoundfont()) GTEST_SKIP() << "no mixer or no soundfont here";
    const std::string path = AssetPath("audio/music/Music_track_9.mid");
    const fs::path dir = fs::temp_directory_path() / ("piece-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto samples = [](const Mix_Chunk* chunk) {
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        return std::vector<int16_t>(s, s + chunk->alen / sizeof(int16_t));
    };
    std::vector<int16_t> decoded[2];  // once, looping
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        std::string error;
        Mix_Chunk* chunk = DecodeMidi(path, loop, error);
        ASSERT_NE(chunk, nullptr) << error;
        decoded[loop] = samples(chunk);
        Mix_FreeChunk(chunk);
        // Starts as the opposite of the expected answer, so the call itself has to set it; the
        // missing folder below starts from false for the same reason.
        bool noFile = true;
        const std::unique_ptr<MappedPiece> piece = DecodeMidiToFile(path, loop, dir.string(), error, noFile);
        ASSERT_NE(piece, nullptr) << error;
        EXPECT_FALSE(noFile);
        EXPECT_TRUE(samples(piece->chunk()) == decoded[loop]) << "the file's samples differ from memory's";
        piece->Release();  // let go of the pages read; they read back the same
        EXPECT_TRUE(samples(piece->chunk()) == decoded[loop]);
    }
    EXPECT_TRUE(fs::is_empty(dir)) << "a piece's file outlives nothing: it has no name";
    bool noFile = false;
    std::string error;
    EXPECT_EQ(DecodeMidiToFile(path, true, (dir / "missing").string(), error, noFile), nullptr);
    EXPECT_TRUE(noFile) << error;
    fs::remove_all(dir);

    // Folding the once-played piece's tail over its start gives the loop, to rounding: each is
    // brought to the same peak on its own.
    std::vector<int16_t>& once = decoded[0];
    const std::vector<int16_t>& looped = decoded[1];
    ASSERT_GT(once.size(), looped.size());
    const size_t tail = once.size() - looped.size();
    // Sizes here are in samples, not frames. What lies past looped.size() is folded over the
    // start, and the returned count is what remains.
    once.resize(WrapLoopTail(once.data(), once.size(), looped.size()));
    int peak = 0;
    for (const int16_t v : once) peak = std::max(peak, std::abs(int(v)));
    // Folding can change the peak, so the level has to be set again. A folded peak of 24000 would
    // give a gain of about 0.956.
    const double gain = 0.7 * 32767 / peak;
    size_t off = 0;
    for (size_t i = 0; i < looped.size(); ++i)
        if (std::abs(std::lround(once[i] * gain) - looped[i]) > 3) ++off;
    EXPECT_EQ(off, 0u) << "of " << looped.size() << " samples; tail " << tail;
}

// Each fault the bank check exists for, in a small bank of its own.
TEST(SoundCheck, FindsSilenceClippingClicksAndLookAlikes) {
    // The first entries each carry one fault. Whisper has a volume of 0.01; Blast adds two
    // full-volume squares, which together exceed full scale. Hum runs 100.7 * 0.5 = 50.35 cycles,
    // so the loop jumps back from mid-cycle with no attack or release to soften it. Chopped ends
    // at 0.2 s while its layer still has 0.3 s to go.
    const AudioBank bank = AudioBank::Parse(R"({
        "Whisper": { "synth": { "waveform": "sine", "frequency": 440, "length": 0.3, "volume": 0.01 } },
        "Blast": { "synth": { "volume": 1, "layers": [
            { "waveform": "square", "frequency": 200, "length": 0.3, "volume": 1, "release": 0.2 },
            { "waveform": "square", "frequency": 300, "length": 0.3, "volume": 1, "release": 0.2 } ] } },
        "Hum": { "synth": { "waveform": "sine", "frequency": 100.7, "length": 0.5, "attack": 0, "release": 0 }, "loop": true },
        "Chopped": { "synth": { "length": 0.2, "layers": [
            { "waveform": "sine", "frequency": 330, "length": 0.5, "attack": 0.01, "release": 0.1 } ] } },
        "Bell": { "synth": { "waveform": "sine", "frequency": 880, "partials": [1, [2.76, 0.4]], "length": 0.6,
                             "decay": 0.5, "sustain": 0, "release": 0.05, "volume": 0.5 } },
        "Bell_Copy": { "synth": { "waveform": "sine", "frequency": 880, "partials": [1, [2.76, 0.4]], "length": 0.62,
                                  "decay": 0.5, "sustain": 0, "release": 0.05, "volume": 0.3 } },
        "Knock": { "synth": { "waveform": "triangle", "frequency": 140, "slideTo": 90, "length": 0.12,
                              "decay": 0.1, "sustain": 0, "release": 0.02 } },
        "Drone": { "synth": { "waveform": "saw", "frequency": 110, "length": 1.0, "attack": 0.2, "release": 0.2,
                              "filter": { "type": "lowpass", "cutoff": 800 } }, "loop": true }
    })", "/nowhere");
    ASSERT_EQ(bank.ErrorCount(), 0);
    const soundcheck::RenderMixer mixer;
    const auto problems = soundcheck::CheckAll(RenderAll(bank, mixer));
    struct Expected { const char* id; const char* what; };
    // The bells differ only in length, 0.6 against 0.62, and volume, 0.5 against 0.3, so neither
    // may hide the likeness. The pair is expected once, under Bell.
    const Expected expected[] = {
        {"Whisper", "silent"}, {"Blast", "clipped"}, {"Hum", "clicks where the loop joins"},
        {"Chopped", "cut off at its end"}, {"Bell", "sounds the same as Bell_Copy"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(), [&](const auto& p) {
                      return p.id == e.id && p.what.find(e.what) != std::string::npos;
                  }), 1) << Describe(problems);
    }
    EXPECT_EQ(problems.size(), std::size(expected)) << Describe(problems);  // Knock and Drone pass
}

// Lengths are in seconds, negative when the file can't be read. 16 bars of 3 beats played twice
// are 96 beats, at 84 a minute about 68.57 s.
TEST(MidiMusic, ReadsAPieceLengthFromItsTempoAndRefusesOtherFiles) {
    // 16 bars of 3/4, twice, at 84 beats a minute.
    EXPECT_NEAR(MidiLengthSeconds(AssetPath("audio/music/Music_track_2.mid")), 96 * 60.0 / 84, 1e-3);
    const fs::path junk = fs::temp_directory_path() / ("not-midi-" + std::to_string(::getpid()) + ".mid");
    std::ofstream(junk, std::ios::binary) << "MThd\0\0\0\6 truncated";
    EXPECT_LT(MidiLengthSeconds(junk.string()), 0);
    fs::remove(junk);
    EXPECT_LT(MidiLengthSeconds("/nowhere/at/all.mid"), 0);
}

// A looping piece is cut to its exact length, so the next pass starts on the beat.
TEST(MidiMusic, DecodedLoopLastsExactlyThePiece) {
    const soundcheck::RenderMixer mixer;
    if (!mixer.HasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::string path = AssetPath("audio/music/Music_track_9.mid");
    // No synth is set, so the sound can come only from the clip.
    AudioItem item;
    item.id = "piece";
    item.clipPath = path;
    item.loop = true;
    soundcheck::Rendered r;
    std::string error;
    ASSERT_TRUE(soundcheck::Render(item, mixer, r, error)) << error;
    EXPECT_EQ(r.source, "midi");
    // One frame of tolerance covers rounding the length to whole frames.
    EXPECT_NEAR(r.pcm.Seconds(), MidiLengthSeconds(path), 1.0 / PcmBuffer::kSampleRate);
}
