/*
 * Plays items on mixer channels and decodes MIDI pieces on worker threads. StartVoice either
 * begins a voice from a cached chunk or parks it until its decode is done; Advance, which has to
 * be called regularly, collects finished decodes, starts the parked voices and moves offset loops
 * on to their whole chunk. Chunks are cached by item id and shared between voices, while each
 * voice owns its tail view. A channel can pass to another voice, so channel operations first check
 * the owner table.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/MidiMusic.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kReleaseEvery = 1;  // seconds between letting go of the music pages played

// Everything the worker needs, copied so that it touches no state of the backend; the result
// travels back through the promise.
struct DecodeJob {
    std::string path;
    bool loop = false;
    std::string dir;  // where the piece's file goes; empty: in memory
    std::promise<SdlMixerBackend::Decoded> done;
};

// On an SDL thread, so SDL frees what it keeps per thread (its error text) when it ends.
int RunDecode(void* data) {
    // Takes over the job handed to the thread, so it is freed when the function returns.
    const std::unique_ptr<DecodeJob> job(static_cast<DecodeJob*>(data));
    SdlMixerBackend::Decoded d;
    // Doubles as the request for an in-memory decode: true from the start without a directory, or
    // set by DecodeMidiToFile when the file itself failed. Any other decoding error leaves it
    // false and is reported as it is, with no second attempt.
    bool noFile = job->dir.empty();
    if (!noFile) d.mapped = DecodeMidiToFile(job->path, job->loop, job->dir, d.error, noFile);
    if (noFile) {
        if (!job->dir.empty()) LogWarning("[Audio] " + d.error + "; the music is kept in memory");
        d.error.clear();
        d.chunk = DecodeMidi(job->path, job->loop, d.error);
    }
#ifdef __GLIBC__
    // The synthesiser's thousands of small blocks were freed into this thread's own heap,
    // which the C library keeps; the pages go back to the system instead.
    malloc_trim(0);
#endif
    job->done.set_value(std::move(d));
    return 0;
}

}  // namespace

bool SdlMixerBackend::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("[Audio] No audio device (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    // Remembered so that Close quits the audio subsystem only if this backend started it.
    initedSubsystem_ = true;
    if (Mix_OpenAudio(PcmBuffer::kSampleRate, AUDIO_S16SYS, PcmBuffer::kChannels, 1024) != 0) {
        LogWarning(std::string("[Audio] No audio device (") + Mix_GetError() + "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
        return false;
    }
    // Decoders for compressed samples are optional; WAV always works.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MID);
    soundfont_ = UseSoundfont();
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    Mix_AllocateChannels(kChannels);
    // Keeps the first channels out of the mixer's own choice, so a sound effect asking for any
    // free channel cannot land on one meant for music.
    Mix_ReserveChannels(kMusicChannels);
    // Voice id 0 marks a channel nobody owns.
    owner_.assign(kChannels, 0);
    open_ = true;
    return true;
}

// The order matters: channels stop before the samples they read are freed, and running decodes are
// waited for while the mixer is still open, since they render in its output format. Tails go
// before the chunks they point into.
void SdlMixerBackend::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    FinishDecodes(true);
    for (auto& [id, v] : voices_)
        if (v.tail) Mix_FreeChunk(v.tail);
    voices_.clear();
    for (auto& [id, chunk] : chunks_) FreeChunk(id, chunk);
    chunks_.clear();
    mapped_.clear();
    pieces_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    open_ = false;
}

bool SdlMixerBackend::UsesMidi(const AudioItem& item) {
    if (item.clipPath.empty() || !IsMidiPath(item.clipPath)) return false;
    if (soundfont_) return true;
    if (!warnedNoSoundfont_) {
        warnedNoSoundfont_ = true;
        LogWarning("[Audio] No General MIDI soundfont found (install timgm6mb-soundfont); music plays on the built-in synth");
    }
    return false;
}

// Starts at most one decode per item id: an id with a cached chunk or a decode under way returns
// at once. Items that are not MIDI, or have no soundfont to play them, are left to ChunkFor.
void SdlMixerBackend::Prepare(const AudioItem& item) {
    if (!open_ || !UsesMidi(item) || chunks_.count(item.id) || decoding_.count(item.id)) return;
    auto job = std::make_unique<DecodeJob>();
    job->path = item.clipPath;
    job->loop = item.loop;
    job->dir = pieceDir_;
    // Taken before the thread starts, because the worker may finish and free the job at any moment
    // after that.
    std::future<Decoded> result = job->done.get_future();
    SDL_Thread* thread = SDL_CreateThread(RunDecode, "midi-decode", job.get());
    if (!thread) {
        LogWarning("[Audio] Cannot start decoding " + item.id + ": " + SDL_GetError() + "; using its synth");
        chunks_[item.id] = SynthChunk(item);
        return;
    }
    job.release();  // the thread owns it now
    SDL_DetachThread(thread);
    decoding_[item.id] = std::move(result);
}

Mix_Chunk* SdlMixerBackend::SynthChunk(const AudioItem& item) {
    if (!item.synth) return nullptr;
    // Through a WAV image so the mixer converts to whatever format the device took.
    const std::vector<uint8_t> wav = AudioSynth::EncodeWav(AudioSynth::Render(*item.synth, item.loop));
    // The mixer reads from wav's own memory, so the vector has to outlive this call; the 1 makes
    // the mixer close the reader.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) LogWarning("[Audio] Cannot make the sound for " + item.id + ": " + Mix_GetError());
    return chunk;
}

// Loads on first use and caches the outcome under the item's id, null included, so a failing sound
// is neither loaded nor logged again. A MIDI path is never loaded here: it is found in the cache
// once decoded, or falls to the synth.
Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioItem& item) {
    if (const auto it = chunks_.find(item.id); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!item.clipPath.empty() && !IsMidiPath(item.clipPath)) {
        chunk = Mix_LoadWAV(item.clipPath.c_str());
        if (!chunk)
            LogWarning("[Audio] Cannot load " + item.clipPath + " for " + item.id + ": " + Mix_GetError() +
                       (item.synth ? "; using its synth" : ""));
    }
    if (!chunk) chunk = SynthChunk(item);
    chunks_[item.id] = chunk;
    return chunk;
}

// Without wait, takes only the decodes that are ready and leaves the rest for a later call. With
// wait, blocks until every worker has delivered and discards the results.
void SdlMixerBackend::FinishDecodes(bool wait) {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (!wait && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decoded d = it->second.get();
        const std::string id = it->first;
        it = decoding_.erase(it);
        if (wait) {  // closing: nobody will play it (a mapped piece goes with d)
            if (d.chunk) Mix_FreeChunk(d.chunk);
            continue;
        }
        if (d.mapped) {
            // chunks_ only borrows this pointer; the piece in mapped_ stays its owner, which is
            // what FreeChunk checks.
            d.chunk = d.mapped->chunk();
            mapped_[id] = std::move(d.mapped);
        }
        // The synth fallback needs the item itself, and a voice waiting for this id is where it
        // can be found.
        const AudioItem* item = nullptr;
        for (auto& [voice, v] : voices_)
            if (v.waitingFor && v.waitingFor->id == id) item = v.waitingFor;
        if (d.chunk) {
            chunks_[id] = d.chunk;
            // Only decoded music is listed here, so ForgetUnusedPieces leaves sound effects and
            // synth chunks cached.
            pieces_.push_back(id);
        } else {
            LogWarning("[Audio] Cannot play the music of " + id + ": " + d.error + "; using its synth");
            chunks_[id] = item ? SynthChunk(*item) : nullptr;
        }
        // Several voices may wait for the same piece; each starts with the volume and pause state
        // it was given meanwhile.
        for (auto& [voice, v] : voices_) {
            if (!v.waitingFor || v.waitingFor->id != id) continue;
            const AudioItem& waiting = *v.waitingFor;
            v.waitingFor = nullptr;
            Begin(voice, v, waiting);
        }
    }
}

void SdlMixerBackend::ForgetUnusedPieces() {
    // Decoded pieces are large; keep the last few for the next time they play.
    while (pieces_.size() > size_t(kKeptPieces)) {
        bool freed = false;
        for (auto it = pieces_.begin(); it != pieces_.end() && !freed; ++it) {
            Mix_Chunk* chunk = chunks_[*it];
            // A voice counts as a user through its whole chunk even while its tail plays, since
            // the tail points into the same samples.
            const bool used = std::any_of(voices_.begin(), voices_.end(),
                                          [chunk](const auto& v) { return v.second.whole == chunk; });
            if (used) continue;
            FreeChunk(*it, chunk);
            chunks_.erase(*it);
            pieces_.erase(it);
            freed = true;
        }
        // Every piece is in use, so stay over the limit for now; without this the loop would never
        // end.
        if (!freed) return;
    }
}

// Frees through whichever owner the chunk has. No channel may be playing it, and the caller drops
// the entry in chunks_.
void SdlMixerBackend::FreeChunk(const std::string& id, Mix_Chunk* chunk) {
    if (mapped_.erase(id)) return;  // the piece frees its own chunk
    if (chunk) Mix_FreeChunk(chunk);
}

int SdlMixerBackend::FreeMusicChannel() const {
    for (int ch = 0; ch < kMusicChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return 0;  // both busy: the older track gives way
}

// True while the channel still belongs to this voice. It also rejects a channel number outside the
// table, so callers need not check that first.
bool SdlMixerBackend::Owns(VoiceId voice, int channel) const {
    return channel >= 0 && channel < int(owner_.size()) && owner_[channel] == voice;
}

bool SdlMixerBackend::StartVoice(VoiceId voice, const AudioItem& item, float volume, float offsetSeconds,
                                 bool music) {
    if (!open_) return false;
    Voice v;
    v.volume = volume;
    v.offsetSeconds = offsetSeconds;
    v.music = music;
    if (!chunks_.count(item.id)) Prepare(item);
    if (decoding_.count(item.id)) {
        // Keeps the address, not a copy: the item has to stay alive until the decode is collected.
        // The voice is reported as started although nothing sounds yet.
        v.waitingFor = &item;
        voices_[voice] = v;
        return true;
    }
    if (!Begin(voice, v, item)) return false;
    voices_[voice] = v;
    return true;
}

// Puts the voice on a channel, from StartVoice directly or from FinishDecodes once its piece is
// ready. On false it holds no tail.
bool SdlMixerBackend::Begin(VoiceId voice, Voice& v, const AudioItem& item) {
    Mix_Chunk* whole = ChunkFor(item);
    if (!whole || whole->alen == 0) return false;
    v.whole = whole;
    // Rounded down to a whole frame, so playback never starts between two channels' samples. With
    // 44100 Hz 16-bit stereo, 1.5 seconds is 66150 frames or 264600 bytes; in a loop of 176400
    // bytes that wraps to 88200, while a one-shot of that size has already ended.
    Uint32 offsetBytes = Uint32(std::floor(v.offsetSeconds * frequency_)) * Uint32(frameBytes_);
    if (item.loop) offsetBytes %= whole->alen;
    else if (offsetBytes >= whole->alen) return false;
    Mix_Chunk* first = whole;
    if (offsetBytes > 0) {
        // A view into the whole chunk's samples; freeing it leaves them alone.
        v.tail = Mix_QuickLoad_RAW(whole->abuf + offsetBytes, whole->alen - offsetBytes);
        if (!v.tail) return false;
        v.loopAfterTail = item.loop;
        first = v.tail;
    }
    // -1 repeats forever and 0 plays once. A tail plays once even for a loop, because repeating it
    // would skip the start of the piece; Advance then switches to the whole chunk.
    const int loops = item.loop && !v.tail ? -1 : 0;
    const int channel = Mix_PlayChannel(v.music ? FreeMusicChannel() : -1, first, loops);
    if (channel < 0) {
        LogWarning("[Audio] No free channel for " + item.id + ": " + Mix_GetError());
        if (v.tail) Mix_FreeChunk(v.tail);
        v.tail = nullptr;
        return false;
    }
    // The voice that had this channel before has ended or been cut off.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->first != voice && it->second.channel == channel) {
            if (it->second.tail) Mix_FreeChunk(it->second.tail);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    owner_[channel] = voice;
    v.channel = channel;
    // The mixer takes whole steps up to MIX_MAX_VOLUME, which is 128, so 0.5 becomes 64.
    Mix_Volume(channel, int(std::lround(std::clamp(v.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (v.paused) Mix_Pause(channel);
    return true;
}

void SdlMixerBackend::Advance(float dt) {
    FinishDecodes(false);
    // A looping sound started from an offset plays the rest once, then loops whole.
    for (auto& [id, v] : voices_) {
        // Mix_Playing also counts a paused channel as playing, so a paused tail is not mistaken
        // for a finished one.
        if (!v.loopAfterTail || !Owns(id, v.channel) || Mix_Playing(v.channel)) continue;
        Mix_PlayChannel(v.channel, v.whole, -1);
        Mix_FreeChunk(v.tail);
        v.tail = nullptr;
        v.loopAfterTail = false;
    }
    ForgetUnusedPieces();
    // Music read from a file keeps only what is about to play in memory.
    if ((sinceRelease_ += dt) >= kReleaseEvery) {
        sinceRelease_ = 0;
        for (auto& [id, piece] : mapped_) piece->Release();
    }
}

void SdlMixerBackend::SetVoiceVolume(VoiceId voice, float volume) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Stored even without a channel, so a voice still waiting for its decode starts at the latest
    // volume; pausing works the same way.
    it->second.volume = volume;
    if (!Owns(voice, it->second.channel)) return;
    Mix_Volume(it->second.channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::PauseVoice(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = true;
    if (Owns(voice, it->second.channel)) Mix_Pause(it->second.channel);
}

void SdlMixerBackend::ResumeVoice(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = false;
    if (Owns(voice, it->second.channel)) Mix_Resume(it->second.channel);
}

void SdlMixerBackend::StopVoice(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (Owns(voice, v.channel)) {
        Mix_HaltChannel(v.channel);
        // Clears the owner along with the sound, so the channel is not taken for this voice's any
        // more. The tail is freed only after the halt.
        owner_[v.channel] = 0;
    }
    if (v.tail) Mix_FreeChunk(v.tail);
    voices_.erase(it);
}

bool SdlMixerBackend::IsVoiceActive(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (it->second.waitingFor) return true;  // decoding; it starts when ready
    // Another voice has taken the channel, so whatever plays there now says nothing about this
    // one.
    if (!Owns(voice, it->second.channel)) return false;
    // A looping voice between its tail and its whole loop is still sounding.
    return Mix_Playing(it->second.channel) || it->second.loopAfterTail;
}

}  // namespace engine
