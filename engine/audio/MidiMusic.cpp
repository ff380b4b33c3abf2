#include "engine/audio/MidiMusic.h"

#include "engine/audio/AudioSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>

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
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    auto* samples = reinterpret_cast<int16_t*>(chunk->abuf);
    size_t count = chunk->alen / sizeof(int16_t);
    if (loop) {
        const size_t loopCount = size_t(std::llround(seconds * rate)) * size_t(channels);
        count = WrapLoopTail(samples, count, loopCount);
        chunk->alen = Uint32(count * sizeof(int16_t));
    }
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    if (peak == 0) {
        Mix_FreeChunk(chunk);
        error = "the soundfont gave no sound";
        return nullptr;
    }
    const float gain = kPeak * 32767.f / float(peak);
    for (size_t i = 0; i < count; ++i) samples[i] = int16_t(std::lround(samples[i] * gain));
    return chunk;
}

}  // namespace engine
