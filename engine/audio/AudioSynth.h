#pragma once
// Small synthesised sounds described in the bank, so every id is audible without sample files.
// Rendering is deterministic: the same description always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One step of a music pattern; frequency 0 is a rest.
struct SynthNote {
    float frequencyHz = 0;
    float seconds = 0;
};

struct SynthDesc {
    Waveform waveform = Waveform::Sine;
    float frequencyHz = 440;
    float slideToHz = 0;      // 0: no slide; otherwise the pitch glides there over the sound
    float attackSeconds = 0.005f;
    float decaySeconds = 0;
    float sustainLevel = 1;   // 0..1, held after the decay
    float releaseSeconds = 0.01f;
    float lengthSeconds = 0.2f;  // ignored when notes are given
    float volume = 0.8f;         // peak amplitude, 0..1
    std::vector<SynthNote> notes;  // a pattern: each note gets the envelope, the sum is the length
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
    static PcmBuffer Render(const SynthDesc& desc);
    // A complete RIFF/WAVE file image of pcm, for loaders that take files.
    static std::vector<uint8_t> EncodeWav(const PcmBuffer& pcm);
};

const char* WaveformName(Waveform waveform);
bool WaveformFromName(const std::string& name, Waveform& out);
// "A4" = 440 Hz, "C#3", "Bb2"; "rest" or "-" is 0. False when the name is not a note.
bool NoteFrequency(const std::string& name, float& hz);

}  // namespace engine
