#include "engine/audio/MidiMusic.h"

#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Debian's General MIDI soundfonts, the small one first.
constexpr const char* kSoundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

constexpr float kPeak = 0.7f;  // of full scale: every piece as loud as the next, with headroom

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    size_t end = 0;
    bool ok = true;

    uint32_t Byte() {
        if (at >= end) {
            ok = false;
            return 0;
        }
        return bytes[at++];
    }
    uint32_t Big(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | Byte();
        return v;
    }
    uint32_t Vlq() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t b = Byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return v;
    }
    void Skip(uint32_t n) {
        if (n > end - std::min(at, end)) ok = false;
        at = std::min(end, at + n);
    }
};

}  // namespace

bool IsMidiPath(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".mid" || ext == ".midi";
}

std::string FindSoundfont() {
    if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env) {
        // The first of the listed files that exists.
        const std::string list = env;
        for (size_t start = 0; start <= list.size();) {
            const size_t stop = std::min(list.find(';', start), list.size());
            const std::string one = list.substr(start, stop - start);
            std::error_code ec;
            if (!one.empty() && fs::is_regular_file(one, ec)) return one;
            start = stop + 1;
        }
        return std::string();
    }
    for (const char* path : kSoundfonts) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) return path;
    }
    return std::string();
}

double MidiLengthSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{bytes, 0, bytes.size()};
    if (r.Big(4) != 0x4D546864 || r.Big(4) != 6) return -1;  // "MThd"
    r.Big(2);
    const uint32_t tracks = r.Big(2);
    const uint32_t division = r.Big(2);
    if (!r.ok || division == 0 || (division & 0x8000)) return -1;  // timecode division: not ours
    std::map<uint64_t, uint32_t> tempo{{0, 500000}};  // tick -> microseconds per quarter
    uint64_t lastTick = 0;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (r.Big(4) != 0x4D54726B) return -1;  // "MTrk"
        const uint32_t length = r.Big(4);
        if (!r.ok || length > bytes.size() - r.at) return -1;
        Reader tr{bytes, r.at, r.at + length};
        r.Skip(length);
        uint64_t tick = 0;
        uint32_t status = 0;
        while (tr.ok && tr.at < tr.end) {
            tick += tr.Vlq();
            uint32_t b = tr.Byte();
            if (b == 0xFF) {
                const uint32_t type = tr.Byte();
                const uint32_t n = tr.Vlq();
                if (type == 0x51 && n == 3) tempo[tick] = tr.Big(3);
                else tr.Skip(n);
                if (type == 0x2F) break;  // end of track
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                tr.Skip(tr.Vlq());
                continue;
            }
            if (b & 0x80) status = b, b = tr.Byte();
            else if (!status) return -1;
            const uint32_t kind = status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0) tr.Byte();
        }
        if (!tr.ok) return -1;
        lastTick = std::max(lastTick, tick);
    }
    double seconds = 0;
    uint64_t from = 0;
    uint32_t us = 500000;
    for (const auto& [at, value] : tempo) {
        if (at >= lastTick) break;
        seconds += double(at - from) * us / division / 1e6;
        from = at;
        us = value;
    }
    return seconds + double(lastTick - from) * us / division / 1e6;
}

bool UseSoundfont() {
    const std::string path = FindSoundfont();
    if (path.empty()) return false;
    const char* current = Mix_GetSoundFonts();
    if (!current || path != current) Mix_SetSoundFonts(path.c_str());
    return true;
}

namespace {

// One synthesiser for one decode, released as soon as the piece is rendered.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    ~Synth() {
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

constexpr int kBlockFrames = 1024;
constexpr int kVoices = 96;  // notes sounding at once, releases included

// The piece as interleaved 16-bit stereo at `rate`, rendered until its player ends, in a
// buffer from SDL_malloc (null on failure, with the reason in error).
int16_t* RenderMidi(const std::string& path, const std::string& soundfont, int rate, double seconds,
                    size_t& frames, std::string& error) {
    Synth s;
    s.settings = new_fluid_settings();
    if (!s.settings) {
        error = "the synthesiser cannot start";
        return nullptr;
    }
    fluid_settings_setnum(s.settings, "synth.sample-rate", double(rate));
    // Only the instruments the piece plays are read from the soundfont, and voices are kept
    // for what the pieces use (the default keeps 256, a megabyte and more).
    fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s.settings, "synth.polyphony", kVoices);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth || fluid_synth_sfload(s.synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        error = "the soundfont " + soundfont + " cannot be loaded";
        return nullptr;
    }
    s.player = new_fluid_player(s.synth);
    if (!s.player || fluid_player_add(s.player, path.c_str()) != FLUID_OK || fluid_player_play(s.player) != FLUID_OK) {
        error = "the synthesiser cannot play " + path;
        return nullptr;
    }
    // Sized for the piece's own length, so it is never copied while growing.
    size_t capacity = size_t(std::ceil(seconds * rate / kBlockFrames) + 2) * kBlockFrames;
    auto* samples = static_cast<int16_t*>(SDL_malloc(capacity * 2 * sizeof(int16_t)));
    frames = 0;
    int busiest = 0;
    while (samples && fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING) {
        if (frames + kBlockFrames > capacity) {
            capacity += capacity / 8 + kBlockFrames;
            auto* grown = static_cast<int16_t*>(SDL_realloc(samples, capacity * 2 * sizeof(int16_t)));
            if (!grown) SDL_free(samples);
            samples = grown;
            if (!samples) break;
        }
        int16_t* at = samples + frames * 2;
        if (fluid_synth_write_s16(s.synth, kBlockFrames, at, 0, 2, at, 1, 2) != FLUID_OK) {
            SDL_free(samples);
            error = "the synthesiser failed while rendering";
            return nullptr;
        }
        frames += kBlockFrames;
        busiest = std::max(busiest, fluid_synth_get_active_voice_count(s.synth));
    }
    // At the limit the synthesiser starts cutting notes short: the piece wants more voices.
    if (busiest >= kVoices)
        LogWarning("[Audio] " + path + " sounds " + std::to_string(busiest) +
                   " voices at once, the most the music keeps; some notes may be cut short");
    if (!samples) error = "out of memory for the decoded piece";
    return samples;
}

// Stereo samples re-laid for a device that opened with another channel count; takes them.
int16_t* ToChannels(int16_t* stereo, size_t frames, int channels, int rate, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, rate, AUDIO_S16SYS, Uint8(channels), rate) < 0) {
        SDL_free(stereo);
        error = SDL_GetError();
        return nullptr;
    }
    cvt.len = int(frames * 2 * sizeof(int16_t));
    cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(cvt.len) * size_t(cvt.len_mult)));
    if (cvt.buf) SDL_memcpy(cvt.buf, stereo, size_t(cvt.len));
    SDL_free(stereo);
    if (!cvt.buf) {
        error = "out of memory for the decoded piece";
        return nullptr;
    }
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        SDL_free(cvt.buf);
        return nullptr;
    }
    return reinterpret_cast<int16_t*>(cvt.buf);
}

}  // namespace

Mix_Chunk* DecodeMidi(const std::string& path, bool loop, std::string& error) {
    const double seconds = MidiLengthSeconds(path);
    if (seconds <= 0) {
        error = "not a standard MIDI file";
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) {
        error = "the mixer is not open for 16-bit output";
        return nullptr;
    }
    const std::string soundfont = FindSoundfont();
    if (soundfont.empty()) {
        error = "no General MIDI soundfont";
        return nullptr;
    }
    size_t frames = 0;
    int16_t* samples = RenderMidi(path, soundfont, rate, seconds, frames, error);
    if (!samples) return nullptr;
    if (channels != 2 && !(samples = ToChannels(samples, frames, channels, rate, error))) return nullptr;
    size_t count = frames * size_t(channels);
    if (loop) {
        const size_t loopCount = size_t(std::llround(seconds * rate)) * size_t(channels);
        count = WrapLoopTail(samples, count, loopCount);
    }
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    if (peak == 0) {
        SDL_free(samples);
        error = "the soundfont gave no sound";
        return nullptr;
    }
    const float gain = kPeak * 32767.f / float(peak);
    for (size_t i = 0; i < count; ++i) samples[i] = int16_t(std::lround(samples[i] * gain));
    // What the loop cut off goes back to the system.
    if (auto* fitted = static_cast<int16_t*>(SDL_realloc(samples, count * sizeof(int16_t)))) samples = fitted;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples), Uint32(count * sizeof(int16_t)));
    if (!chunk) {
        SDL_free(samples);
        error = Mix_GetError();
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}

}  // namespace engine
