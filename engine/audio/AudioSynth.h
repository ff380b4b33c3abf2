#pragma once
// Synthesised sounds described in the bank, so every id is audible without sample files.
// A sound is one voice, or several layers mixed (each a voice with its own start, partials,
// filter and modulation). Rendering is deterministic: the same description always gives the
// same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// One step of a music pattern; frequency 0 is a rest.
struct SynthNote {
    float frequencyHz = 0;
    float seconds = 0;
};

// A partial at ratio x the voice's pitch; several make bells, voices and woody knocks.
struct SynthPartial {
    float ratio = 1;
    float level = 1;
};

struct SynthFilter {
    FilterKind kind = FilterKind::None;
    float cutoffHz = 1000;
    float cutoffToHz = 0;  // 0: fixed; otherwise the cutoff glides there over each note
    float resonance = 0.7f;  // Q
};

// One voice played count times, every seconds apart, with seeded random spread in time,
// pitch and level (drops, crackles, wing beats).
struct SynthRepeat {
    int count = 1;
    float everySeconds = 0;
    float timeJitter = 0;        // fraction of everySeconds, 0..1
    float pitchJitterSemitones = 0;
    float levelJitter = 0;       // 0..1
};

struct SynthDesc {
    Waveform waveform = Waveform::Sine;
    float frequencyHz = 440;  // for noise: the sample-and-hold rate; 0 is white noise
    float slideToHz = 0;      // 0: no slide; otherwise the pitch glides there over the sound
    float attackSeconds = 0.005f;
    float decaySeconds = 0;
    float sustainLevel = 1;   // 0..1, held after the decay
    float releaseSeconds = 0.01f;
    float lengthSeconds = 0.2f;  // ignored when notes are given; for layers, 0 is "as long as they last"
    float volume = 0.8f;         // peak amplitude, 0..1; for layers, the level of the whole mix
    std::vector<SynthNote> notes;  // a pattern: each note gets the envelope, the sum is the length

    float startSeconds = 0;                // a layer's onset within the sound
    std::vector<SynthPartial> partials;    // empty: the waveform alone
    SynthFilter filter;
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float tremoloHz = 0;
    float tremoloDepth = 0;  // 0..1; 1 pulses down to silence
    SynthRepeat repeat;
    std::vector<SynthDesc> layers;  // when given, the sound is these voices mixed
};

// Interleaved signed 16-bit samples.
struct PcmBuffer {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    std::vector<int16_t> samples;
    size_t Frames() const { return samples.size() / kChannels; }
    float Seconds() const { return float(Frames()) / kSampleRate; }
};

class AudioSynth {
public:
    static float DurationSeconds(const SynthDesc& desc);
    // A looping sound wraps whatever rings past its length onto its start, so the loop joins
    // without a gap or a click.
    static PcmBuffer Render(const SynthDesc& desc, bool loop = false);
    // A complete RIFF/WAVE file image of pcm, for loaders that take files.
    static std::vector<uint8_t> EncodeWav(const PcmBuffer& pcm);
};

// Adds every sample past loopSamples onto the start (wrapping as often as needed) and cuts
// the buffer there: the tail of a loop rings on over its next start.
// Returns the new count (loopSamples, or count when there is no tail).
size_t WrapLoopTail(int16_t* samples, size_t count, size_t loopSamples);

const char* WaveformName(Waveform waveform);
bool WaveformFromName(const std::string& name, Waveform& out);
bool FilterKindFromName(const std::string& name, FilterKind& out);
// "A4" = 440 Hz, "C#3", "Bb2"; "rest" or "-" is 0. False when the name is not a note.
bool NoteFrequency(const std::string& name, float& hz);

}  // namespace engine
