/*
 * Turns a sound description into 16-bit stereo samples, and those samples into a WAV image. Render
 * takes the length from DurationSeconds, then adds each voice into one mono float buffer:
 * RenderLayer places the repeats of a layer, RenderVoice walks the notes and RenderTone computes
 * the samples. Oscillator phase and filter memory live in a VoiceState that lasts for one voice,
 * so they run on from note to note. Loop folding, cutting and clamping come last, in that order.
 * The small parsers at the end turn names into waveforms, filters and pitches.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Attack, decay and sustain from the start, release into the end; the two multiply where
// a very short sound makes them overlap, so the level never jumps.
float Envelope(const SynthDesc& d, float t, float length) {
    float level = d.sustainLevel;
    if (d.attackSeconds > 0 && t < d.attackSeconds) {
        level = t / d.attackSeconds;
    } else if (d.decaySeconds > 0 && t < d.attackSeconds + d.decaySeconds) {
        const float k = (t - d.attackSeconds) / d.decaySeconds;
        // Falls in a straight line from 1 to the sustain level: with sustain 0.5, no attack and a
        // decay of 0.1 s, t = 0.05 gives k = 0.5 and level 0.75.
        level = 1 - (1 - d.sustainLevel) * k;
    }
    const float releaseStart = length - d.releaseSeconds;
    if (d.releaseSeconds > 0 && t > releaseStart)
        level *= std::max(0.f, (length - t) / d.releaseSeconds);
    return level;
}

// Fixed-seed generator so noise and spread render the same every run.
struct Noise {
    // Must not be zero: the shifts and xors below would then give zero for ever.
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
        if (w == Waveform::Noise && hz <= 0) return noise.Next();  // white
        phase += hz / PcmBuffer::kSampleRate;
        const bool wrapped = phase >= 1.0;
        // Keeps only the fraction, so a step of more than one whole cycle also lands in 0..1. At
        // 441 Hz each step adds 0.01, a cycle of 100 samples.
        phase -= std::floor(phase);
        const float p = float(phase);
        switch (w) {
            case Waveform::Sine: return std::sin(kTwoPi * p);
            case Waveform::Square: return p < 0.5f ? 1.f : -1.f;
            case Waveform::Triangle: return 1.f - 4.f * std::abs(p - 0.5f);
            case Waveform::Saw: return 2.f * p - 1.f;
            // primed makes the first sample draw a value; without it the voice would hold 0 until
            // the first wrap.
            case Waveform::Noise:
                // Sample-and-hold noise: the frequency sets how grainy it sounds.
                if (wrapped || !primed) held = noise.Next(), primed = true;
                return held;
        }
        return 0;
    }
};

// State-variable filter (trapezoidal form): stable while the cutoff moves.
struct Filter {
    // The filter's memory. It must carry over from sample to sample, so each voice needs a Filter
    // of its own.
    float ic1 = 0, ic2 = 0;
    float Step(const SynthFilter& f, float cutoffHz, float x) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of it, 19845 Hz.
        const float fc = std::clamp(cutoffHz, 10.f, 0.45f * PcmBuffer::kSampleRate);
        const float g = std::tan(std::numbers::pi_v<float> * fc / PcmBuffer::kSampleRate);
        // Damping is the inverse of Q; the floor of 0.1 keeps a zero resonance from dividing by
        // zero.
        const float k = 1.f / std::max(0.1f, f.resonance);
        const float a1 = 1.f / (1.f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (f.kind) {
            case FilterKind::LowPass: return v2;
            case FilterKind::HighPass: return x - k * v1 - v2;
            case FilterKind::BandPass: return k * v1;  // unity gain at the centre
            case FilterKind::None: break;
        }
        return x;
    }
};

// Seconds to the nearest whole frame, negative times counting as 0: 0.2 s is 8820 frames. Lengths
// and onsets both go through here, so they round alike.
size_t FramesFor(float seconds) {
    return size_t(std::lround(std::max(0.f, seconds) * PcmBuffer::kSampleRate));
}

float VoiceSeconds(const SynthDesc& d) {
    if (d.notes.empty()) return std::max(0.f, d.lengthSeconds);
    float total = 0;
    for (const auto& n : d.notes) total += std::max(0.f, n.seconds);
    return total;
}

// Where a layer's last repeat ends, at the latest.
float LayerEnd(const SynthDesc& l) {
    const int extra = std::max(0, l.repeat.count - 1);
    // Time jitter counts only when there are repeats, as in RenderLayer. With start 0.1, count 3,
    // every 0.5, jitter 0.2 and a 0.2 s voice, the end is 0.1 + 1.0 + 0.1 + 0.2 = 1.4 s.
    const float spread = extra > 0 ? l.repeat.timeJitter * l.repeat.everySeconds : 0.f;
    return l.startSeconds + float(extra) * l.repeat.everySeconds + spread + VoiceSeconds(l);
}

struct VoiceState {
    std::vector<Oscillator> osc;
    Filter filter;
};

// One note (or the single tone) of a voice, added into mix from frame `at` on (mono).
void RenderTone(const SynthDesc& d, VoiceState& state, float fromHz, float toHz, float seconds, float level,
                bool rest, std::vector<float>& mix, size_t at) {
    const size_t frames = FramesFor(seconds);
    // Only ever grows the mix, since an earlier layer or repeat may already reach further. A rest
    // takes up its time here too, before the return.
    if (mix.size() < at + frames) mix.resize(at + frames, 0.f);
    if (rest) return;
    const bool hasPartials = !d.partials.empty() && d.waveform != Waveform::Noise;
    for (size_t i = 0; i < frames; ++i) {
        const float t = float(i) / PcmBuffer::kSampleRate;
        // Runs from 0 on the first frame to exactly 1 on the last; a one-frame tone stays at 0
        // instead of dividing by zero. Halfway, a slide from 220 to 880 Hz is at 440.
        const float k = frames > 1 ? float(i) / float(frames - 1) : 0.f;
        // Glides run in pitch space so a slide sounds even from start to end.
        double hz = toHz > 0 && fromHz > 0 ? fromHz * std::pow(double(toHz) / fromHz, double(k)) : fromHz;
        if (d.vibratoHz > 0 && d.vibratoSemitones != 0)
            hz *= std::pow(2.0, d.vibratoSemitones * std::sin(kTwoPi * d.vibratoHz * t) / 12.0);
        float v = 0;
        if (hasPartials) {
            for (size_t p = 0; p < d.partials.size(); ++p)
                v += d.partials[p].level * state.osc[p].Step(d.waveform, hz * d.partials[p].ratio);
        } else {
            v = state.osc[0].Step(d.waveform, hz);
        }
        // Filters the summed partials before the envelope, so the filter's own ringing fades with
        // the note.
        if (d.filter.kind != FilterKind::None) {
            const float to = d.filter.cutoffToHz;
            const float cutoff = to > 0 ? d.filter.cutoffHz * std::pow(to / d.filter.cutoffHz, k) : d.filter.cutoffHz;
            v = state.filter.Step(d.filter, cutoff, v);
        }
        float gain = Envelope(d, t, seconds) * d.volume * level;
        // Swings the gain between 1 and 1 - tremoloDepth, starting each note at full level.
        if (d.tremoloHz > 0 && d.tremoloDepth > 0)
            gain *= 1.f - d.tremoloDepth * 0.5f * (1.f - std::cos(kTwoPi * d.tremoloHz * t));
        mix[at + i] += v * gain;
    }
}

void RenderVoice(const SynthDesc& d, float pitchScale, float level, uint32_t seed, std::vector<float>& mix,
                 size_t at) {
    VoiceState state;
    state.osc.resize(std::max<size_t>(1, d.partials.size()));
    // Gives each layer and repeat its own noise. Seed 0, used for a sound without layers, leaves
    // the first oscillator at its default state.
    for (size_t i = 0; i < state.osc.size(); ++i) state.osc[i].noise.state ^= seed * 2654435761u + uint32_t(i) * 40503u;
    if (d.notes.empty()) {
        const bool silent = d.frequencyHz <= 0 && d.waveform != Waveform::Noise;
        RenderTone(d, state, d.frequencyHz * pitchScale, d.slideToHz * pitchScale, d.lengthSeconds, level, silent,
                   mix, at);
        return;
    }
    for (const auto& n : d.notes) {
        // Notes do not slide, hence the 0. A note at 0 Hz is a rest even for noise, where a single
        // tone at 0 Hz is white noise.
        RenderTone(d, state, n.frequencyHz * pitchScale, 0, n.seconds, level, n.frequencyHz <= 0, mix, at);
        // Advances by the same rounded count RenderTone wrote, so notes join without a gap or an
        // overlap.
        at += FramesFor(n.seconds);
    }
}

void RenderLayer(const SynthDesc& l, uint32_t seed, std::vector<float>& mix) {
    Noise spread;
    spread.state ^= seed * 0x85EBCA6Bu;
    const int count = std::max(1, l.repeat.count);
    for (int r = 0; r < count; ++r) {
        float onset = l.startSeconds + float(r) * l.repeat.everySeconds;
        float pitch = 1, level = 1;
        // A single play stays exact; with repeats the first one is spread as well. The three draws
        // come from one generator, so changing their order changes the sound. Negative time draws
        // become 0, so a repeat may come late but never early, and level jitter only makes it
        // quieter.
        if (r > 0 || count > 1) {
            onset += std::max(0.f, spread.Next()) * l.repeat.timeJitter * l.repeat.everySeconds;
            pitch = std::pow(2.f, spread.Next() * l.repeat.pitchJitterSemitones / 12.f);
            level = 1 - l.repeat.levelJitter * (0.5f + 0.5f * spread.Next());
        }
        RenderVoice(l, pitch, level, seed + uint32_t(r) * 7919u, mix, FramesFor(onset));
    }
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

template <typename T>
size_t WrapTail(T* samples, size_t count, size_t loopSamples) {
    // A loop length of 0 must return here, before the modulo below.
    if (loopSamples == 0 || count <= loopSamples) return count;
    // With 10 samples and a loop of 4, samples 4 to 7 land on 0 to 3, and 8 and 9 on 0 and 1.
    // Targets lie below loopSamples and sources at or above it, so no source changes before it is
    // read.
    for (size_t i = loopSamples; i < count; ++i) {
        T& into = samples[i % loopSamples];
        if constexpr (std::is_integral_v<T>)
            into = T(std::clamp(int(into) + int(samples[i]), -32767, 32767));
        else
            into += samples[i];
    }
    return loopSamples;
}

}  // namespace

// The array keeps its size, so the caller must drop what lies past the returned count. For
// interleaved samples loopSamples must be a whole number of frames, or the channels would mix.
size_t WrapLoopTail(int16_t* samples, size_t count, size_t loopSamples) {
    return WrapTail(samples, count, loopSamples);
}

float AudioSynth::DurationSeconds(const SynthDesc& desc) {
    if (desc.layers.empty()) return VoiceSeconds(desc);
    // A given length wins even when layers ring on past it; Render then cuts the rest, or folds it
    // in for a loop.
    if (desc.lengthSeconds > 0) return desc.lengthSeconds;
    float end = 0;
    for (const auto& l : desc.layers) end = std::max(end, LayerEnd(l));
    return end;
}

PcmBuffer AudioSynth::Render(const SynthDesc& desc, bool loop) {
    const size_t frames = FramesFor(DurationSeconds(desc));
    std::vector<float> mix;
    mix.reserve(frames);
    float master = 1;
    if (desc.layers.empty()) {
        RenderVoice(desc, 1, 1, 0, mix, 0);
    } else {
        // RenderTone already applies the volume of each voice, so the description's own volume is
        // a master level only when there are layers.
        master = desc.volume;
        for (size_t i = 0; i < desc.layers.size(); ++i) RenderLayer(desc.layers[i], uint32_t(i + 1), mix);
    }
    // Has to come before the resize below, which would throw the tail away.
    if (loop) mix.resize(WrapTail(mix.data(), mix.size(), frames));
    mix.resize(frames, 0.f);  // a one-shot ends at its length
    PcmBuffer pcm;
    pcm.samples.reserve(frames * PcmBuffer::kChannels);
    for (const float v : mix) {
        // The float mix may pass full scale where voices add up; it is limited only here. 0.5 at
        // master 0.8 becomes 13107, written to both channels.
        const auto s = int16_t(std::clamp(std::lround(v * master * 32767.f), -32767L, 32767L));
        pcm.samples.push_back(s);
        pcm.samples.push_back(s);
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
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36.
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
    // Compares against WaveformName, so both directions share one spelling; a new waveform must be
    // added to this list too. out is left alone when nothing matches.
    for (const Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        if (name == WaveformName(w)) {
            out = w;
            return true;
        }
    }
    return false;
}

bool FilterKindFromName(const std::string& name, FilterKind& out) {
    if (name == "lowpass") out = FilterKind::LowPass;
    else if (name == "highpass") out = FilterKind::HighPass;
    else if (name == "bandpass") out = FilterKind::BandPass;
    else return false;
    return true;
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
    // Exactly one octave digit must end the name, so "C#" and "C10" are refused and hz stays as it
    // was.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    // "A4" gives 12 * 5 + 9 = 69, the 440 Hz reference. The octave belongs to the letter, so "Cb4"
    // is 59, the same as "B3".
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    hz = 440.f * std::pow(2.f, float(midi - 69) / 12.f);
    return true;
}

}  // namespace engine
