#pragma once
// Renders bank ids the way the game's mixer hears them and checks what nobody here can listen
// to: that each sounds at all, stays below full scale, joins its loop or ends without a click,
// and differs from every other id.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioBank.h"

namespace soundcheck {

struct Rendered {
    std::string id;
    engine::PcmBuffer pcm;  // 44.1 kHz stereo
    std::string source;     // "midi", "clip" or "synth"
    bool loop = false;
};

// A mixer on SDL's dummy driver for decoding MIDI and clips; the synth needs none.
class RenderMixer {
public:
    RenderMixer();
    ~RenderMixer();
    RenderMixer(const RenderMixer&) = delete;
    RenderMixer& operator=(const RenderMixer&) = delete;
    bool Ok() const { return ok_; }
    bool HasSoundfont() const { return soundfont_; }

private:
    bool opened_ = false;
    bool ok_ = false;
    bool soundfont_ = false;
};

// Same choice as the game: a MIDI clip through the soundfont, a sample file, else the synth.
bool Render(const engine::AudioItem& item, const RenderMixer& mixer, Rendered& out, std::string& error);

// A coarse picture of a sound: its average spectrum in log-spaced bands, its energy per pitch
// class (what tells two pieces of music apart), and its loudness over time, each in dB below
// its loudest point, and its length.
struct Fingerprint {
    static constexpr int kBands = 24;
    static constexpr int kSegments = 32;
    std::array<float, kBands> spectrum{};
    std::array<float, 12> chroma{};
    std::array<float, kSegments> envelope{};
    float seconds = 0;
};
Fingerprint FingerprintOf(const engine::PcmBuffer& pcm);

// How far apart two fingerprints are, by each part scaled so that 1 is a difference a listener
// hears; the sounds are the same when every part is below 1.
struct Difference {
    float spectrum = 0, chroma = 0, envelope = 0, length = 0;
    float Largest() const;
};
Difference Compare(const Fingerprint& a, const Fingerprint& b);

struct Problem {
    std::string id;
    std::string what;
};
// Silence, clipping and clicks of one sound.
std::vector<Problem> CheckSound(const Rendered& sound);
// Every sound on its own, then every pair that sounds the same.
std::vector<Problem> CheckAll(const std::vector<Rendered>& sounds);

}  // namespace soundcheck
