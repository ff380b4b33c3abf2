/*
 * Checks the sound bank reader and the synth behind it, from JSON text to rendered samples. The
 * bank tests load fixture folders or inline JSON, then look at which entries survived, the error
 * count and the lines left in the log. The synth tests render descriptions to PCM and measure the
 * samples through two helpers, one for loudness and one for pitch. The log history is shared by
 * the whole process, so tests that count lines clear it before they load.
 */
#include "engine/audio/AudioBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = (fs::path(GALLERY_TEST_DIR) / "fixtures").string();

// Loudest absolute sample of either channel in frames [fromFrame, toFrame). Samples are
// interleaved in pairs, so frame f sits at 2f and 2f + 1. A range running past the buffer is cut
// short, and an empty one gives 0.
int Peak(const PcmBuffer& pcm, size_t fromFrame, size_t toFrame) {
    int peak = 0;
    for (size_t i = fromFrame * 2; i < toFrame * 2 && i < pcm.samples.size(); ++i)
        peak = std::max(peak, std::abs(int(pcm.samples[i])));
    return peak;
}

// Estimates pitch by counting sign changes in the first channel; zero counts as positive. Nothing
// cuts the range short here, so toFrame must not exceed pcm.Frames().
int ZeroCrossings(const PcmBuffer& pcm, size_t fromFrame, size_t toFrame) {
    int n = 0;
    for (size_t f = fromFrame + 1; f < toFrame; ++f)
        if ((pcm.samples[2 * (f - 1)] < 0) != (pcm.samples[2 * f] < 0)) ++n;
    return n;
}

// The process id keeps test runs going on at the same time out of each other's folders. Two
// instances in one process would share the folder, and the first to go would delete it for both.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(AudioBank, LoadsEveryKindOfEntry) {
    EngineLog::ClearHistory();
    const AudioBank bank = AudioBank::Load(kFixtures);
    EXPECT_EQ(bank.ErrorCount(), 0);
    EXPECT_EQ(bank.Size(), 5u);

    const AudioItem* click = bank.Find("Click");
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(click->synth);
    EXPECT_EQ(click->synth->waveform, Waveform::Square);
    EXPECT_FLOAT_EQ(click->synth->frequencyHz, 1200);
    EXPECT_FLOAT_EQ(click->synth->slideToHz, 600);
    EXPECT_FLOAT_EQ(click->synth->sustainLevel, 0.5f);
    EXPECT_FLOAT_EQ(click->volume, 0.5f);
    EXPECT_FALSE(click->loop);
    EXPECT_EQ(click->group, AudioGroup::Sfx);

    const AudioItem* theme = bank.Find("Theme_A");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->loop);
    EXPECT_EQ(theme->group, AudioGroup::Music);
    ASSERT_EQ(theme->synth->notes.size(), 4u);
    EXPECT_NEAR(theme->synth->notes[0].frequencyHz, 261.63f, 0.01f);
    EXPECT_EQ(theme->synth->notes[2].frequencyHz, 0);  // rest
    EXPECT_FLOAT_EQ(theme->synth->notes[3].frequencyHz, 392);
    EXPECT_FLOAT_EQ(AudioSynth::DurationSeconds(*theme->synth), 2.0f);
    EXPECT_EQ(bank.Find("click"), nullptr) << "ids are case-sensitive";
}

TEST(AudioBank, SkipsEachBadEntryWithOneLineNamingIdAndKey) {
    EngineLog::ClearHistory();
    const AudioBank bank = AudioBank::Load(kFixtures + "/broken");
    ASSERT_NE(bank.Find("Beep"), nullptr);
    EXPECT_EQ(bank.Size(), 1u);
    struct Bad { const char* id; const char* key; };
    const Bad bad[] = {
        {"BadWave", "synth.waveform"}, {"BadFrequency", "synth.frequency"}, {"BadNote", "synth.notes[1]"},
        {"BadVolume", "volume"}, {"BadGroup", "group"}, {"BadLoop", "loop"}, {"NoSound", "clip"},
        {"Typo", "lop"}, {"EscapingClip", "clip"}, {"MissingClip", "clip"},
    };
    EXPECT_EQ(bank.ErrorCount(), int(std::size(bad)));
    // Equal totals here and exactly one matching line per entry below leave no room for a second
    // or unrelated audio line.
    EXPECT_EQ(EngineLog::CountContaining("[Audio]"), int(std::size(bad)));
    for (const auto& b : bad) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(bank.Find(b.id), nullptr);
        EXPECT_EQ(EngineLog::CountContaining(std::string("\"") + b.id + "\" key \"" + b.key + "\""), 1);
    }
}

TEST(AudioBank, UnreadableBankGivesAnEmptyBankAndOneError) {
    EngineLog::ClearHistory();
    const AudioBank broken = AudioBank::Parse("{ \"Click\": { \"synth\": ", "/nowhere");
    EXPECT_EQ(broken.Size(), 0u);
    EXPECT_EQ(EngineLog::CountContaining("[Audio] bank.json:"), 1);

    // The text is well-formed JSON, but 1e400 is beyond the largest double, about 1.8e308, so the
    // parser rejects the whole bank rather than one entry.
    const AudioBank huge = AudioBank::Parse(R"({ "Click": { "volume": 1e400 } })", "/nowhere");
    EXPECT_EQ(huge.Size(), 0u);
    EXPECT_EQ(EngineLog::CountContaining("[Audio] bank.json: JSON error: [json.exception.out_of_range.406]"), 1);

    const AudioBank missing = AudioBank::Load("/nowhere/at/all");
    EXPECT_EQ(missing.Size(), 0u);
    EXPECT_EQ(EngineLog::CountContaining("[Audio] Cannot read the sound bank: /nowhere/at/all/bank.json"), 1);
}

TEST(AudioBank, ClipResolvesInsideTheFolderAndASynthStandsInForAMissingFile) {
    TempDir dir;
    {
        SynthDesc d;
        d.lengthSeconds = 0.1f;
        const auto wav = AudioSynth::EncodeWav(AudioSynth::Render(d));
        fs::create_directories(dir.path / "sfx");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the bank looks for it.
        std::ofstream(dir.path / "sfx" / "tap.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    }
    const AudioBank bank = AudioBank::Parse(R"({
        "Tap": { "clip": "sfx/tap.wav" },
        "Stand-in": { "clip": "sfx/later.wav", "synth": { "waveform": "sine", "frequency": 300 } }
    })", dir.path.string());
    EXPECT_EQ(bank.ErrorCount(), 0);
    ASSERT_NE(bank.Find("Tap"), nullptr);
    EXPECT_EQ(fs::path(bank.Find("Tap")->clipPath), dir.path / "sfx" / "tap.wav");
    ASSERT_NE(bank.Find("Stand-in"), nullptr);
    EXPECT_TRUE(bank.Find("Stand-in")->clipPath.empty());
    EXPECT_TRUE(bank.Find("Stand-in")->synth);
}

TEST(AudioSynth, RendersTheDescribedLengthAudiblyAndTheSameEveryTime) {
    for (const Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        SCOPED_TRACE(WaveformName(w));
        SynthDesc d;
        d.waveform = w;
        d.frequencyHz = 440;
        d.lengthSeconds = 0.25f;
        d.volume = 0.5f;
        const PcmBuffer pcm = AudioSynth::Render(d);
        // 0.25 s at 44100 frames a second.
        EXPECT_EQ(pcm.Frames(), 11025u);
        EXPECT_GT(Peak(pcm, 0, pcm.Frames()), 8000);
        EXPECT_LE(Peak(pcm, 0, pcm.Frames()), 16384);  // volume 0.5 of full scale
        EXPECT_LT(Peak(pcm, pcm.Frames() - 1, pcm.Frames()), 200);  // released, no click at the end
        // For noise this rules out a generator whose state carries over from one call to the next.
        EXPECT_EQ(pcm.samples, AudioSynth::Render(d).samples);
    }
}

TEST(AudioSynth, PatternsPlayNotesAndRestsAndSlidesChangePitch) {
    SynthDesc pattern;
    pattern.notes = {{440, 0.5f}, {0, 0.5f}, {880, 0.5f}};
    const PcmBuffer pcm = AudioSynth::Render(pattern);
    const size_t half = PcmBuffer::kSampleRate / 2;
    EXPECT_EQ(pcm.Frames(), 3 * half);
    EXPECT_GT(Peak(pcm, 0, half), 10000);
    // Exactly zero, so the first note must not ring on into the rest.
    EXPECT_EQ(Peak(pcm, half, 2 * half), 0);
    // About two crossings per cycle: 440 Hz for half a second is ~440, 880 Hz ~880.
    EXPECT_NEAR(ZeroCrossings(pcm, 0, half), 440, 10);
    EXPECT_NEAR(ZeroCrossings(pcm, 2 * half, 3 * half), 880, 10);

    SynthDesc slide;
    slide.frequencyHz = 200;
    slide.slideToHz = 800;
    slide.lengthSeconds = 1;
    const PcmBuffer s = AudioSynth::Render(slide);
    // Were the slide linear, the first quarter would average 275 Hz, about 137 crossings, and the
    // last 725 Hz, about 362, well over double.
    EXPECT_GT(ZeroCrossings(s, 3 * s.Frames() / 4, s.Frames()), 2 * ZeroCrossings(s, 0, s.Frames() / 4));
}

TEST(AudioSynth, NoteNames) {
    struct Case { const char* name; bool ok; float hz; };
    const Case cases[] = {{"A4", true, 440}, {"A3", true, 220}, {"C4", true, 261.63f}, {"C#4", true, 277.18f},
                          {"Bb2", true, 116.54f}, {"rest", true, 0}, {"H4", false, 0}, {"C", false, 0},
                          {"C44", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 makes an accepted name that leaves hz unset fail, even for the rest,
        // whose answer is 0.
        float hz = -1;
        EXPECT_EQ(NoteFrequency(c.name, hz), c.ok);
        if (c.ok) {
            EXPECT_NEAR(hz, c.hz, 0.01f);
        }
    }
}
