#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Attack, decay and sustain from the start, release into the end; the two multiply where
// a very short sound makes them overlap, so the level never jumps.
float Envelope(const SynthDesc& d, float t, float length) {
    float level = d.sustainLevel;
    if (d.attackSeconds > 0 && t < d.attackSeconds) {
        level = t / d.attackSeconds;
    } else if (d.decaySeconds > 0 && t < d.attackSeconds + d.decaySeconds) {
        const float k = (t - d.attackSeconds) / d.decaySeconds;
        level = 1 - (1 - d.sustainLevel) * k;
    }
    const float releaseStart = length - d.releaseSeconds;
    if (d.releaseSeconds > 0 && t > releaseStart)
        level *= std::max(0.f, (length - t) / d.releaseSeconds);
    return level;
}

// Fixed-seed generator so noise renders the same every run.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / float(UINT32_MAX) * 2.f - 1.f;
    }
};

struct Oscillator {
    double phase = 0;  // 0..1
    float held = 0;    // current noise value, changed once per cycle
    bool primed = false;
    Noise noise;

    float Step(Waveform w, double hz) {
        phase += hz / PcmBuffer::kSampleRate;
        const bool wrapped = phase >= 1.0;
        phase -= std::floor(phase);
        const float p = float(phase);
        switch (w) {
            case Waveform::Sine: return std::sin(2.f * std::numbers::pi_v<float> * p);
            case Waveform::Square: return p < 0.5f ? 1.f : -1.f;
            case Waveform::Triangle: return 1.f - 4.f * std::abs(p - 0.5f);
            case Waveform::Saw: return 2.f * p - 1.f;
            case Waveform::Noise:
                // Sample-and-hold noise: the frequency sets how grainy it sounds.
                if (wrapped || !primed) held = noise.Next(), primed = true;
                return held;
        }
        return 0;
    }
};

size_t FramesFor(float seconds) {
    return size_t(std::lround(std::max(0.f, seconds) * PcmBuffer::kSampleRate));
}

void RenderTone(const SynthDesc& d, Oscillator& osc, float fromHz, float toHz, float seconds,
                std::vector<int16_t>& out) {
    const size_t frames = FramesFor(seconds);
    for (size_t i = 0; i < frames; ++i) {
        const float t = float(i) / PcmBuffer::kSampleRate;
        float v = 0;
        if (fromHz > 0) {
            const float k = frames > 1 ? float(i) / float(frames - 1) : 0.f;
            // Glide in pitch space so a slide sounds even from start to end.
            const double hz = toHz > 0 ? fromHz * std::pow(double(toHz) / fromHz, double(k)) : fromHz;
            v = osc.Step(d.waveform, hz) * Envelope(d, t, seconds) * d.volume;
        }
        const auto s = int16_t(std::clamp(std::lround(v * 32767.f), -32767L, 32767L));
        out.push_back(s);
        out.push_back(s);
    }
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

float AudioSynth::DurationSeconds(const SynthDesc& desc) {
    if (desc.notes.empty()) return std::max(0.f, desc.lengthSeconds);
    float total = 0;
    for (const auto& n : desc.notes) total += std::max(0.f, n.seconds);
    return total;
}

PcmBuffer AudioSynth::Render(const SynthDesc& desc) {
    PcmBuffer pcm;
    pcm.samples.reserve(FramesFor(DurationSeconds(desc)) * PcmBuffer::kChannels + 2 * desc.notes.size());
    Oscillator osc;
    if (desc.notes.empty()) {
        RenderTone(desc, osc, desc.frequencyHz, desc.slideToHz, desc.lengthSeconds, pcm.samples);
    } else {
        for (const auto& n : desc.notes) RenderTone(desc, osc, n.frequencyHz, 0, n.seconds, pcm.samples);
    }
    return pcm;
}

std::vector<uint8_t> AudioSynth::EncodeWav(const PcmBuffer& pcm) {
    const uint32_t dataBytes = uint32_t(pcm.samples.size() * sizeof(int16_t));
    const uint32_t blockAlign = PcmBuffer::kChannels * sizeof(int16_t);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i])); };
    tag("RIFF");
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, PcmBuffer::kChannels, 2);
    PutLe(out, PcmBuffer::kSampleRate, 4);
    PutLe(out, PcmBuffer::kSampleRate * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, dataBytes, 4);
    for (const int16_t s : pcm.samples) PutLe(out, uint16_t(s), 2);
    return out;
}

const char* WaveformName(Waveform waveform) {
    switch (waveform) {
        case Waveform::Sine: return "sine";
        case Waveform::Square: return "square";
        case Waveform::Triangle: return "triangle";
        case Waveform::Saw: return "saw";
        case Waveform::Noise: return "noise";
    }
    return "sine";
}

bool WaveformFromName(const std::string& name, Waveform& out) {
    for (const Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        if (name == WaveformName(w)) {
            out = w;
            return true;
        }
    }
    return false;
}

bool NoteFrequency(const std::string& name, float& hz) {
    if (name == "rest" || name == "-") {
        hz = 0;
        return true;
    }
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    hz = 440.f * std::pow(2.f, float(midi - 69) / 12.f);
    return true;
}

}  // namespace engine
