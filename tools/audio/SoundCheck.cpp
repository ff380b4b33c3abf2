/*
 * Turns audio items into PCM, measures it, and reports faults and near-duplicates as text. Render
 * takes its samples from a decoded clip or the synth, using a RenderMixer that must outlive the
 * call. CheckAll runs CheckSound on each result, then compares their FingerprintOf values pairwise
 * through Compare. Spectrum, chroma and envelope are held relative to their own loudest entry, so
 * a plain change of volume does not tell two sounds apart.
 */
#include "tools/audio/SoundCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>

#include <fmt/format.h>

#include "engine/audio/MidiMusic.h"

namespace soundcheck {
namespace {

using engine::PcmBuffer;

constexpr float kFull = 32767.f;
constexpr float kSilentPeak = 0.03f;  // of full scale
constexpr float kClickLevel = 0.05f;  // a sound that starts or stops above this clicks
constexpr float kFloorDb = -60;

// Averages interleaved left and right: 32767 beside 0 gives 0.5, and opposite channels cancel to
// 0.
std::vector<float> Mono(const PcmBuffer& pcm) {
    std::vector<float> out(pcm.Frames());
    for (size_t f = 0; f < out.size(); ++f)
        out[f] = (float(pcm.samples[2 * f]) + float(pcm.samples[2 * f + 1])) * 0.5f / kFull;
    return out;
}

// In-place radix-2 transform, so the size must be a power of two. The result is not scaled by n,
// which drops out once levels are made relative.
void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    // Bit-reversal order: j counts with its carry running down from the top bit. For n = 8, i = 1
    // gives j = 4, and i < j swaps that pair once only.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2 * std::numbers::pi_v<float> / float(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Zero power has no logarithm, so it gets a level far below kFloorDb.
float Db(double power) { return power > 0 ? float(10 * std::log10(power)) : -200.f; }

// Shifts the loudest entry to 0 dB and clamps the rest: with a top of -20, -35 becomes -15 and -95
// becomes -60.
template <size_t N>
void RelativeDb(std::array<float, N>& values) {
    const float top = *std::max_element(values.begin(), values.end());
    for (float& v : values) v = std::max(kFloorDb, v - top);
}

}  // namespace

// The driver name must be set before SDL starts audio, and the final 0 keeps a value already in
// the environment.
RenderMixer::RenderMixer() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(PcmBuffer::kSampleRate, AUDIO_S16SYS, PcmBuffer::kChannels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Set before the format check, so the destructor closes the device even when ok_ ends up
    // false.
    opened_ = true;
    Mix_Init(MIX_INIT_MID);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The device may open with another format than requested, and Render reads decoded bytes as
    // 16-bit stereo, so all three must match.
    ok_ = rate == PcmBuffer::kSampleRate && channels == PcmBuffer::kChannels && format == AUDIO_S16SYS;
    soundfont_ = engine::UseSoundfont();
}

RenderMixer::~RenderMixer() {
    if (!opened_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A non-empty out.source marks that a clip was tried. A MIDI item without a soundfont, or any clip
// when the mixer is not Ok, leaves it empty and goes on to the synth.
bool Render(const engine::AudioItem& item, const RenderMixer& mixer, Rendered& out, std::string& error) {
    out = Rendered{item.id, {}, "", item.loop};
    Mix_Chunk* chunk = nullptr;
    if (!item.clipPath.empty() && mixer.Ok()) {
        if (engine::IsMidiPath(item.clipPath)) {
            if (mixer.HasSoundfont()) {
                chunk = engine::DecodeMidi(item.clipPath, item.loop, error);
                out.source = "midi";
            }
        } else {
            chunk = Mix_LoadWAV(item.clipPath.c_str());
            if (!chunk) error = Mix_GetError();
            out.source = "clip";
        }
    }
    if (chunk) {
        // alen counts bytes, hence the division. The samples are copied out before the chunk is
        // freed.
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        out.pcm.samples.assign(s, s + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return true;
    }
    if (!out.source.empty()) return false;  // the game would fall back too, but that is a fault here
    if (!item.synth) {
        error = "no sound to render";
        return false;
    }
    out.pcm = engine::AudioSynth::Render(*item.synth, item.loop);
    out.source = "synth";
    return true;
}

Fingerprint FingerprintOf(const PcmBuffer& pcm) {
    constexpr size_t kWindow = 2048;
    Fingerprint fp;
    fp.seconds = pcm.Seconds();
    const std::vector<float> x = Mono(pcm);
    if (x.empty()) {
        fp.spectrum.fill(kFloorDb);
        fp.envelope.fill(kFloorDb);
        return fp;
    }
    // Band edges from 60 Hz to 16 kHz, evenly spaced in pitch.
    std::array<size_t, Fingerprint::kBands + 1> edge{};
    // Edges are FFT bins: 60 Hz falls in bin 2 and 16 kHz in bin 743 of 2048 at 44.1 kHz. The
    // minimum of 1 keeps the constant offset in bin 0 out.
    for (int b = 0; b <= Fingerprint::kBands; ++b) {
        const double hz = 60 * std::pow(16000.0 / 60, double(b) / Fingerprint::kBands);
        edge[b] = std::max<size_t>(1, size_t(hz * kWindow / PcmBuffer::kSampleRate));
    }
    std::array<double, Fingerprint::kBands> power{};
    std::array<double, 12> chroma{};
    std::vector<int> pitchClass(kWindow / 2, -1);
    for (size_t k = 1; k < kWindow / 2; ++k) {
        const double hz = double(k) * PcmBuffer::kSampleRate / kWindow;
        // Nearest semitone modulo 12, with 440 Hz at 69: bin 20, about 430.7 Hz, rounds to 69 and
        // gives class 9. Bins outside the range keep -1 and are skipped.
        if (hz >= 80 && hz <= 4200) pitchClass[k] = int(std::lround(12 * std::log2(hz / 440) + 69 + 1200)) % 12;
    }
    std::vector<std::complex<float>> frame(kWindow);
    size_t frames = 0;
    // Windows overlap by half. The first always runs, zero-padded if the sound is short, so frames
    // is never 0. Later ones must fit whole: 5000 frames give windows at 0, 1024 and 2048.
    for (size_t at = 0; at == 0 || at + kWindow <= x.size(); at += kWindow / 2) {
        for (size_t i = 0; i < kWindow; ++i) {
            const float hann = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * float(i) / kWindow);
            frame[i] = at + i < x.size() ? x[at + i] * hann : 0.f;
        }
        Fft(frame);
        for (int b = 0; b < Fingerprint::kBands; ++b)
            for (size_t k = edge[b]; k < std::max(edge[b] + 1, edge[b + 1]); ++k) power[b] += std::norm(frame[k]);
        for (size_t k = 1; k < kWindow / 2; ++k)
            if (pitchClass[k] >= 0) chroma[size_t(pitchClass[k])] += std::norm(frame[k]);
        ++frames;
    }
    for (int b = 0; b < Fingerprint::kBands; ++b) fp.spectrum[b] = Db(power[b] / double(frames));
    RelativeDb(fp.spectrum);
    // No division by frames is needed, since RelativeDb removes a common factor.
    for (int c = 0; c < 12; ++c) fp.chroma[c] = Db(chroma[c]);
    RelativeDb(fp.chroma);
    for (int s = 0; s < Fingerprint::kSegments; ++s) {
        // Neighbouring segments share a border, so each sample counts once. With fewer than 32
        // samples some segments are empty and take zero power.
        const size_t from = x.size() * s / Fingerprint::kSegments, to = x.size() * (s + 1) / Fingerprint::kSegments;
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
        fp.envelope[s] = Db(to > from ? sum / double(to - from) : 0);
    }
    RelativeDb(fp.envelope);
    return fp;
}

float Difference::Largest() const { return std::max({spectrum, chroma, envelope, length}); }

Difference Compare(const Fingerprint& a, const Fingerprint& b) {
    auto rms = [](const auto& p, const auto& q) {
        double sum = 0;
        for (size_t i = 0; i < p.size(); ++i) sum += double(p[i] - q[i]) * (p[i] - q[i]);
        return float(std::sqrt(sum / double(p.size())));
    };
    // Scales at which a listener starts to hear a difference: a few dB of colour, another
    // balance of notes, a clearly different shape in time, or a clearly different length.
    Difference d;
    d.spectrum = rms(a.spectrum, b.spectrum) / 4.f;
    d.chroma = rms(a.chroma, b.chroma) / 3.f;
    d.envelope = rms(a.envelope, b.envelope) / 6.f;
    // The log ratio makes the order of a and b irrelevant: 3 s against 2 s gives 1 either way. The
    // 0.01 s minimum keeps an empty sound from dividing by zero.
    d.length = std::abs(std::log(std::max(a.seconds, 0.01f) / std::max(b.seconds, 0.01f))) / std::log(1.5f);
    return d;
}

std::vector<Problem> CheckSound(const Rendered& sound) {
    std::vector<Problem> out;
    const std::vector<float> x = Mono(sound.pcm);
    float peak = 0;
    size_t clipped = 0;
    // Peak and clipping use the raw channels, because the mono mix could hide a loud channel.
    // Widening to int lets -32768 be negated without overflow.
    for (const int16_t s : sound.pcm.samples) {
        peak = std::max(peak, std::abs(float(s)) / kFull);
        if (std::abs(int(s)) >= 32760) ++clipped;
    }
    // Returning here also guarantees that x has a first and last sample for the checks below.
    if (x.empty() || peak < kSilentPeak) {
        out.push_back({sound.id, fmt::format("silent (peak {:.3f} of full scale)", peak)});
        return out;
    }
    if (clipped > 2) out.push_back({sound.id, fmt::format("clipped ({} samples at full scale)", clipped)});
    if (sound.loop) {
        // The step across the loop's join against the steepest steps inside the sound.
        std::vector<float> steps(x.size() - 1);
        for (size_t i = 1; i < x.size(); ++i) steps[i - 1] = std::abs(x[i] - x[i - 1]);
        // Takes the 99.9th percentile, so a few sharp jumps do not raise the usual step. One
        // second has 44099 steps, of which 44 rank above the chosen one.
        std::nth_element(steps.begin(), steps.begin() + ptrdiff_t(steps.size() * 999 / 1000), steps.end());
        const float usual = steps.empty() ? 0 : steps[steps.size() * 999 / 1000];
        const float join = std::abs(x.front() - x.back());
        // With a usual step of 0.02 the join may reach 0.05 before it is reported.
        if (join > 2 * usual + 0.01f)
            out.push_back({sound.id, fmt::format("clicks where the loop joins (step {:.3f}, usual {:.3f})", join, usual)});
    } else {
        const size_t edge = std::min<size_t>(x.size(), PcmBuffer::kSampleRate / 500);  // 2 ms
        const float head = std::abs(x.front());
        float tail = 0;
        // Takes the loudest of the last 88 samples, since the very last one may happen to lie near
        // zero in a loud wave.
        for (size_t i = 0; i < edge; ++i) tail = std::max(tail, std::abs(x[x.size() - 1 - i]));
        if (head > kClickLevel) out.push_back({sound.id, fmt::format("clicks as it starts (level {:.2f})", head)});
        if (tail > kClickLevel) out.push_back({sound.id, fmt::format("is cut off at its end (level {:.2f})", tail)});
    }
    return out;
}

std::vector<Problem> CheckAll(const std::vector<Rendered>& sounds) {
    std::vector<Problem> out;
    std::vector<Fingerprint> prints;
    for (const auto& s : sounds) {
        const auto problems = CheckSound(s);
        out.insert(out.end(), problems.begin(), problems.end());
        // Pushed even for a faulty sound, so that prints[i] always belongs to sounds[i].
        prints.push_back(FingerprintOf(s.pcm));
    }
    // Each pair is compared once and reported under the id that comes first.
    for (size_t i = 0; i < sounds.size(); ++i)
        for (size_t j = i + 1; j < sounds.size(); ++j)
            if (const Difference d = Compare(prints[i], prints[j]); d.Largest() < 1)
                out.push_back({sounds[i].id, fmt::format("sounds the same as {} (differences: spectrum {:.2f}, "
                                                         "notes {:.2f}, envelope {:.2f}, length {:.2f})",
                                                         sounds[j].id, d.spectrum, d.chroma, d.envelope, d.length)});
    return out;
}

}  // namespace soundcheck
