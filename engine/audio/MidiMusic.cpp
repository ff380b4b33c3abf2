#include "engine/audio/MidiMusic.h"

#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#define GALLERY_PIECE_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#else
#define GALLERY_PIECE_FILES 0
#endif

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

namespace {

// One event of a MIDI track: a channel message (status, its one or two data bytes), a meta
// event (kMeta, its type, and a tempo's microseconds), or system-exclusive (kSysex).
struct MidiEvent {
    static constexpr uint32_t kMeta = 0xFF, kSysex = 0xF0;
    uint64_t tick = 0;
    uint32_t kind = 0, a = 0, b = 0;
    bool tempo = false;  // a tempo meta event, b its microseconds a quarter
};

// Every event of every track, in track order; false when the file is not a standard MIDI file
// with ticks per quarter note.
template <class Visit>
bool WalkMidi(const std::string& path, uint32_t& division, Visit visit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{bytes, 0, bytes.size()};
    if (r.Big(4) != 0x4D546864 || r.Big(4) != 6) return false;  // "MThd"
    r.Big(2);
    const uint32_t tracks = r.Big(2);
    division = r.Big(2);
    if (!r.ok || division == 0 || (division & 0x8000)) return false;  // timecode division: not ours
    for (uint32_t t = 0; t < tracks; ++t) {
        if (r.Big(4) != 0x4D54726B) return false;  // "MTrk"
        const uint32_t length = r.Big(4);
        if (!r.ok || length > bytes.size() - r.at) return false;
        Reader tr{bytes, r.at, r.at + length};
        r.Skip(length);
        MidiEvent e;
        uint32_t status = 0;
        while (tr.ok && tr.at < tr.end) {
            e.tick += tr.Vlq();
            uint32_t b = tr.Byte();
            if (b == 0xFF) {
                e.kind = MidiEvent::kMeta;
                e.a = tr.Byte();
                const uint32_t n = tr.Vlq();
                e.tempo = e.a == 0x51 && n == 3;
                e.b = e.tempo ? tr.Big(3) : 0;
                if (!e.tempo) tr.Skip(n);
                visit(e);
                if (e.a == 0x2F) break;  // end of track
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                tr.Skip(tr.Vlq());
                e.kind = MidiEvent::kSysex;
                e.tempo = false;
                visit(e);
                continue;
            }
            if (b & 0x80) status = b, b = tr.Byte();
            else if (!status) return false;
            e.kind = status;
            e.tempo = false;
            e.a = b;
            const uint32_t kind = status & 0xF0;
            e.b = kind != 0xC0 && kind != 0xD0 ? tr.Byte() : 0;
            visit(e);
        }
        if (!tr.ok) return false;
    }
    return true;
}

}  // namespace

double MidiLengthSeconds(const std::string& path) {
    std::map<uint64_t, uint32_t> tempo{{0, 500000}};  // tick -> microseconds per quarter
    uint64_t lastTick = 0;
    uint32_t division = 0;
    const bool read = WalkMidi(path, division, [&](const MidiEvent& e) {
        if (e.tempo) tempo[e.tick] = e.b;
        lastTick = std::max(lastTick, e.tick);
    });
    if (!read) return -1;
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

bool MidiPresets(const std::string& path, std::set<Preset>& presets) {
    constexpr int kDrumChannel = 9, kDrumBank = 128;
    presets = {{0, 0}, {kDrumBank, 0}};  // where every channel starts, and the fallbacks
    bool plain = true;
    uint32_t division = 0;
    const bool read = WalkMidi(path, division, [&](const MidiEvent& e) {
        if (e.kind == MidiEvent::kSysex) plain = false;
        if (e.kind == MidiEvent::kMeta) return;
        const uint32_t kind = e.kind & 0xF0, channel = e.kind & 0x0F;
        if (kind == 0xB0 && (e.a == 0 || e.a == 32)) plain = false;  // bank select
        if (kind != 0xC0) return;
        const int program = int(e.a & 0x7F);
        if (channel == kDrumChannel) presets.insert({kDrumBank, program});
        else presets.insert({0, program});
    });
    return read && plain;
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
constexpr int kVoices = 96;                // notes sounding at once, releases included
constexpr size_t kPassSamples = 32 * 1024;  // read back and rewritten at a time

// Where a piece's samples go as they are rendered, read back and rewritten for the passes
// over the whole piece (its loop, its level).
class SampleStore {
public:
    virtual ~SampleStore() = default;
    virtual bool Append(const int16_t* samples, size_t n) = 0;
    virtual bool Read(size_t at, int16_t* out, size_t n) = 0;
    virtual bool Write(size_t at, const int16_t* in, size_t n) = 0;
    virtual bool Cut(size_t n) = 0;  // keeps the first n samples
    size_t count() const { return count_; }

protected:
    size_t count_ = 0;
};

// One buffer from SDL_malloc, sized for the piece's own length so it is never copied while
// growing; Take hands it to a chunk.
class MemoryStore : public SampleStore {
public:
    explicit MemoryStore(size_t expected) : capacity_(expected) {
        samples_ = static_cast<int16_t*>(SDL_malloc(std::max<size_t>(capacity_, 1) * sizeof(int16_t)));
    }
    ~MemoryStore() override { SDL_free(samples_); }
    bool ok() const { return samples_ != nullptr; }
    bool Append(const int16_t* in, size_t n) override {
        if (count_ + n > capacity_) {
            const size_t grown = capacity_ + capacity_ / 8 + n;
            auto* bigger = static_cast<int16_t*>(SDL_realloc(samples_, grown * sizeof(int16_t)));
            if (!bigger) return false;
            samples_ = bigger;
            capacity_ = grown;
        }
        std::copy(in, in + n, samples_ + count_);
        count_ += n;
        return true;
    }
    bool Read(size_t at, int16_t* out, size_t n) override {
        std::copy(samples_ + at, samples_ + at + n, out);
        return true;
    }
    bool Write(size_t at, const int16_t* in, size_t n) override {
        std::copy(in, in + n, samples_ + at);
        return true;
    }
    bool Cut(size_t n) override {
        count_ = std::min(count_, n);
        // What the loop cut off goes back to the system.
        if (auto* fitted = static_cast<int16_t*>(SDL_realloc(samples_, std::max<size_t>(count_, 1) * sizeof(int16_t))))
            samples_ = fitted;
        return true;
    }
    int16_t* Take() { return std::exchange(samples_, nullptr); }

private:
    int16_t* samples_ = nullptr;
    size_t capacity_ = 0;
};

#if GALLERY_PIECE_FILES
// A file of the piece's own, deleted as soon as it is made: it lives as long as its
// descriptor and its mapping, and leaves nothing behind however the game ends.
int OpenUnnamedFile(const std::string& dir, std::string& error) {
#ifdef O_TMPFILE
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    std::string name = dir + "/.music-XXXXXX";
    const int made = ::mkstemp(name.data());
    if (made < 0) {
        error = "no file can be made in " + dir + ": " + std::strerror(errno);
        return -1;
    }
    ::unlink(name.c_str());
    ::fcntl(made, F_SETFD, FD_CLOEXEC);
    return made;
}

// Samples written to a file through a small buffer: the piece never sits in memory whole.
class FileStore : public SampleStore {
public:
    explicit FileStore(int fd) : fd_(fd) { pending_.reserve(kPassSamples); }
    ~FileStore() override {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Append(const int16_t* in, size_t n) override {
        pending_.insert(pending_.end(), in, in + n);
        count_ += n;
        return pending_.size() < kPassSamples || Flush();
    }
    bool Read(size_t at, int16_t* out, size_t n) override {
        return Flush() && Transfer(at, reinterpret_cast<char*>(out), n * sizeof(int16_t), false);
    }
    bool Write(size_t at, const int16_t* in, size_t n) override {
        return Flush() &&
               Transfer(at, reinterpret_cast<char*>(const_cast<int16_t*>(in)), n * sizeof(int16_t), true);
    }
    bool Cut(size_t n) override {
        if (!Flush()) return false;
        count_ = std::min(count_, n);
        return ::ftruncate(fd_, off_t(count_ * sizeof(int16_t))) == 0 || Failed("cut short");
    }
    int fd() const { return fd_; }
    const std::string& trouble() const { return trouble_; }

private:
    bool Flush() {
        if (pending_.empty()) return true;
        const size_t at = count_ - pending_.size();
        const bool ok = Transfer(at, reinterpret_cast<char*>(pending_.data()), pending_.size() * sizeof(int16_t), true);
        pending_.clear();
        return ok;
    }
    // The whole of n bytes at sample `at`, or false with the reason kept.
    bool Transfer(size_t at, char* bytes, size_t n, bool write) {
        off_t offset = off_t(at * sizeof(int16_t));
        while (n > 0) {
            const ssize_t done = write ? ::pwrite(fd_, bytes, n, offset) : ::pread(fd_, bytes, n, offset);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return Failed(write ? "written" : "read");
            bytes += done;
            offset += done;
            n -= size_t(done);
        }
        return true;
    }
    bool Failed(const char* what) {
        if (trouble_.empty()) trouble_ = std::string("the piece's file cannot be ") + what + ": " + std::strerror(errno);
        return false;
    }

    int fd_ = -1;
    std::vector<int16_t> pending_;
    std::string trouble_;
};
#endif

// Turns the synthesiser's stereo into the device's channel count, a block at a time.
class ChannelMap {
public:
    bool Open(int channels, int rate, std::string& error) {
        identity_ = channels == 2;
        if (identity_) return true;
        if (SDL_BuildAudioCVT(&cvt_, AUDIO_S16SYS, 2, rate, AUDIO_S16SYS, Uint8(channels), rate) < 0) {
            error = SDL_GetError();
            return false;
        }
        buffer_.resize(size_t(kBlockFrames) * 2 * size_t(std::max(cvt_.len_mult, 1)));
        return true;
    }
    // The block in device channels; points into stereo itself when no change is needed.
    const int16_t* Map(const int16_t* stereo, size_t frames, size_t& samples, std::string& error) {
        if (identity_) {
            samples = frames * 2;
            return stereo;
        }
        std::copy(stereo, stereo + frames * 2, buffer_.begin());
        cvt_.buf = reinterpret_cast<Uint8*>(buffer_.data());
        cvt_.len = int(frames * 2 * sizeof(int16_t));
        if (SDL_ConvertAudio(&cvt_) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        samples = size_t(cvt_.len_cvt) / sizeof(int16_t);
        return buffer_.data();
    }

private:
    bool identity_ = true;
    SDL_AudioCVT cvt_{};
    std::vector<int16_t> buffer_;
};

// The piece in `channels` at `rate`, rendered until its player ends, into store.
bool RenderMidi(const std::string& path, const std::string& soundfont, int rate, int channels, SampleStore& store,
                std::string& error) {
    ChannelMap map;
    if (!map.Open(channels, rate, error)) return false;
    SoundfontView view;  // declared first: it outlives the synthesiser reading it
    Synth s;
    s.settings = new_fluid_settings();
    if (!s.settings) {
        error = "the synthesiser cannot start";
        return false;
    }
    fluid_settings_setnum(s.settings, "synth.sample-rate", double(rate));
    // Only the instruments the piece plays are read from the soundfont, and voices are kept
    // for what the pieces use (the default keeps 256, a megabyte and more).
    fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s.settings, "synth.polyphony", kVoices);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth) {
        error = "the synthesiser cannot start";
        return false;
    }
    // The soundfont with only the presets the piece can select: the synthesiser builds every
    // instrument of what it loads (megabytes for a whole General MIDI font).
    std::set<Preset> presets;
    std::string why;
    const bool trimmed = MidiPresets(path, presets) && view.Open(soundfont, presets, why) && view.LoadInto(s.synth, s.settings);
    if (!trimmed && fluid_synth_sfload(s.synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        error = "the soundfont " + soundfont + " cannot be loaded";
        return false;
    }
    s.player = new_fluid_player(s.synth);
    if (!s.player || fluid_player_add(s.player, path.c_str()) != FLUID_OK || fluid_player_play(s.player) != FLUID_OK) {
        error = "the synthesiser cannot play " + path;
        return false;
    }
    std::vector<int16_t> block(size_t(kBlockFrames) * 2);
    int busiest = 0;
    while (fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING) {
        int16_t* at = block.data();
        if (fluid_synth_write_s16(s.synth, kBlockFrames, at, 0, 2, at, 1, 2) != FLUID_OK) {
            error = "the synthesiser failed while rendering";
            return false;
        }
        size_t n = 0;
        const int16_t* mapped = map.Map(at, kBlockFrames, n, error);
        if (!mapped) return false;
        if (!store.Append(mapped, n)) {
            error = "no room for the decoded piece";
            return false;
        }
        busiest = std::max(busiest, fluid_synth_get_active_voice_count(s.synth));
    }
    // At the limit the synthesiser starts cutting notes short: the piece wants more voices.
    if (busiest >= kVoices)
        LogWarning("[Audio] " + path + " sounds " + std::to_string(busiest) +
                   " voices at once, the most the music keeps; some notes may be cut short");
    return true;
}

// Adds every sample past loopCount onto the start (wrapping as often as needed) and cuts the
// piece there, a block at a time, in the order and with the clamping WrapLoopTail uses.
bool WrapStoredTail(SampleStore& store, size_t loopCount) {
    const size_t count = store.count();
    if (loopCount == 0 || count <= loopCount) return true;
    std::vector<int16_t> tail(kPassSamples), into(kPassSamples);
    for (size_t from = loopCount; from < count; from += kPassSamples) {
        const size_t n = std::min(kPassSamples, count - from);
        if (!store.Read(from, tail.data(), n)) return false;
        // Consecutive samples land on consecutive places of the loop, starting over at its start.
        for (size_t done = 0; done < n;) {
            const size_t to = (from + done) % loopCount;
            const size_t run = std::min(n - done, loopCount - to);
            if (!store.Read(to, into.data(), run)) return false;
            for (size_t i = 0; i < run; ++i)
                into[i] = int16_t(std::clamp(int(into[i]) + int(tail[done + i]), -32767, 32767));
            if (!store.Write(to, into.data(), run)) return false;
            done += run;
        }
    }
    return store.Cut(loopCount);
}

// Brings the piece to one peak level; false with the reason when it is silent or unreadable.
bool Level(SampleStore& store, std::string& error) {
    std::vector<int16_t> block(kPassSamples);
    const size_t count = store.count();
    int peak = 0;
    for (size_t at = 0; at < count; at += kPassSamples) {
        const size_t n = std::min(kPassSamples, count - at);
        if (!store.Read(at, block.data(), n)) return false;
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(block[i])));
    }
    if (peak == 0) {
        error = "the soundfont gave no sound";
        return false;
    }
    const float gain = kPeak * 32767.f / float(peak);
    for (size_t at = 0; at < count; at += kPassSamples) {
        const size_t n = std::min(kPassSamples, count - at);
        if (!store.Read(at, block.data(), n)) return false;
        for (size_t i = 0; i < n; ++i) block[i] = int16_t(std::lround(block[i] * gain));
        if (!store.Write(at, block.data(), n)) return false;
    }
    return true;
}

// What a decode needs from the open mixer and the system, checked before any rendering.
struct DecodeSetup {
    double seconds = 0;
    int rate = 0, channels = 0;
    std::string soundfont;
    size_t ExpectedSamples() const {
        return size_t(std::ceil(seconds * rate / kBlockFrames) + 2) * kBlockFrames * size_t(channels);
    }
    size_t LoopSamples() const { return size_t(std::llround(seconds * rate)) * size_t(channels); }
};

bool Setup(const std::string& path, DecodeSetup& d, std::string& error) {
    d.seconds = MidiLengthSeconds(path);
    if (d.seconds <= 0) {
        error = "not a standard MIDI file";
        return false;
    }
    Uint16 format = 0;
    if (!Mix_QuerySpec(&d.rate, &format, &d.channels) || format != AUDIO_S16SYS) {
        error = "the mixer is not open for 16-bit output";
        return false;
    }
    d.soundfont = FindSoundfont();
    if (d.soundfont.empty()) {
        error = "no General MIDI soundfont";
        return false;
    }
    return true;
}

bool Decode(const std::string& path, bool loop, const DecodeSetup& d, SampleStore& store, std::string& error) {
    if (!RenderMidi(path, d.soundfont, d.rate, d.channels, store, error)) return false;
    if (loop && !WrapStoredTail(store, d.LoopSamples())) {
        error = "the decoded piece cannot be looped";
        return false;
    }
    return Level(store, error);
}

}  // namespace

Mix_Chunk* DecodeMidi(const std::string& path, bool loop, std::string& error) {
    DecodeSetup d;
    if (!Setup(path, d, error)) return nullptr;
    MemoryStore store(d.ExpectedSamples());
    if (!store.ok()) {
        error = "out of memory for the decoded piece";
        return nullptr;
    }
    if (!Decode(path, loop, d, store, error)) return nullptr;
    const size_t bytes = store.count() * sizeof(int16_t);
    int16_t* samples = store.Take();
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples), Uint32(bytes));
    if (!chunk) {
        SDL_free(samples);
        error = Mix_GetError();
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}

MappedPiece::~MappedPiece() {
    if (chunk_) Mix_FreeChunk(chunk_);
#if GALLERY_PIECE_FILES
    if (data_) ::munmap(data_, bytes_);
#endif
}

void MappedPiece::Release() {
#if GALLERY_PIECE_FILES
    // The pages are the file's, unchanged: dropped here, they are read again when played.
    if (data_) ::madvise(data_, bytes_, MADV_DONTNEED);
#endif
}

std::unique_ptr<MappedPiece> DecodeMidiToFile(const std::string& path, bool loop, const std::string& dir,
                                              std::string& error, bool& noFile) {
    noFile = false;
#if GALLERY_PIECE_FILES
    DecodeSetup d;
    if (!Setup(path, d, error)) return nullptr;
    const int fd = OpenUnnamedFile(dir, error);
    if (fd < 0) {
        noFile = true;
        return nullptr;
    }
    FileStore store(fd);
    if (!Decode(path, loop, d, store, error)) {
        if (!store.trouble().empty()) error = store.trouble(), noFile = true;  // a full disk, say
        return nullptr;
    }
    const size_t bytes = store.count() * sizeof(int16_t);
    void* data = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, store.fd(), 0);
    if (data == MAP_FAILED) {
        error = std::string("the piece's file cannot be mapped: ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<MappedPiece> piece(new MappedPiece);
    piece->data_ = data;
    piece->bytes_ = bytes;
    // The mixer only reads a chunk's samples (effects work on a copy of them).
    piece->chunk_ = Mix_QuickLoad_RAW(static_cast<Uint8*>(data), Uint32(bytes));
    if (!piece->chunk_) {
        error = Mix_GetError();
        return nullptr;
    }
    return piece;
#else
    (void)path, (void)loop, (void)dir;
    error = "pieces are kept in memory on this system";
    noFile = true;
    return nullptr;
#endif
}

}  // namespace engine
