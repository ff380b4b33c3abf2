/*
 * Keeps a list of playbacks, each with its own delay, volume, fade and pause state, and drives a
 * backend from it. Play and PlayMusic add entries, which start at once or from Update when their
 * delay has run out; Update also moves fades and ends voices that have played out. Finish only
 * marks an entry as done and Sweep removes it later, so loops can end entries while walking the
 * list. The music calls act on the one entry named by musicVoice_. The Audio functions hold one
 * library for the process, which a worker thread may open and the calling thread then takes over.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <cmath>
#include <future>

#include <SDL.h>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Callers pass what scenes hold; a negative or broken number must not reach the mixer.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }
// The finite test is needed because clamp passes NaN through. Infinity becomes 0 here, not 1.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

// Yields a backend in every case, replacing a null one or one that fails to open, so the rest of
// the class uses backend_ without a null test.
std::unique_ptr<AudioBackend> OpenOrSilent(std::unique_ptr<AudioBackend> backend) {
    if (backend && backend->Open()) return backend;
    // The backend has said why; the game carries on without sound.
    auto silent = std::make_unique<RecordingAudioBackend>();
    silent->Open();
    return silent;
}

}  // namespace

AudioLibrary::AudioLibrary() : AudioLibrary(AudioBank{}, nullptr) {}

AudioLibrary::AudioLibrary(AudioBank bank, std::unique_ptr<AudioBackend> backend)
    : bank_(std::move(bank)), backend_(OpenOrSilent(std::move(backend))) {
    playbacks_.reserve(64);
}

// Voices are stopped while the backend is still open, which also records an End for those that had
// started.
AudioLibrary::~AudioLibrary() {
    StopAll();
    backend_->Close();
}

const AudioItem* AudioLibrary::Lookup(std::string_view id) {
    const AudioItem* item = bank_.Find(id);
    // Once per id: a missing sound in a busy scene should not flood the log.
    if (!item && warned_.insert(std::string(id)).second)
        LogWarning("[Audio] Unknown audio id: " + std::string(id));
    return item;
}

void AudioLibrary::Record(AudioCallKind kind, std::string_view id, float volume, float delay, float offset,
                          float fade) {
    backend_->Record(AudioCall{kind, std::string(id), volume, delay, offset, fade, time_});
}

// Examples: 0 dB gives 1, -20 dB gives 0.1, and a value above 0 counts as 0. At the silent floor
// the result is exactly 0, not a tiny remainder.
float AudioLibrary::DecibelsToLinear(float decibels) {
    if (decibels <= kSilentDecibels) return 0;
    return std::pow(10.f, std::min(decibels, 0.f) / 20.f);
}

// Multiplies four factors: group at -20 dB (0.1), item 0.7, play volume 0.5 and a fade halfway
// down (0.5) give 0.0175. The group comes from the item, so an sfx item played as music still
// follows the sfx volume.
float AudioLibrary::Effective(const Playback& p) const {
    const float group = DecibelsToLinear(groupDecibels_[p.item->group == AudioGroup::Music ? 0 : 1]);
    return group * p.item->volume * p.volume * p.gain;
}

// The returned reference holds only until the list grows or is swept. The entry points at the
// bank's item, so that item has to outlive it.
AudioLibrary::Playback& AudioLibrary::Add(const AudioItem& item, float volume, float delay, float offset,
                                          bool music) {
    Playback p;
    // musicVoice_ uses 0 for "no music", so a voice must not be given that id.
    p.voice = nextVoice_++;
    p.item = &item;
    p.volume = volume;
    p.delay = delay;
    p.offset = offset;
    p.music = music;
    backend_->Prepare(item);
    playbacks_.push_back(p);
    return playbacks_.back();
}

// started is set only after the backend accepts the voice. A refused one therefore ends in Finish
// without a StopVoice call or an End record, and Start and End records stay paired.
void AudioLibrary::StartNow(Playback& p) {
    if (!backend_->StartVoice(p.voice, *p.item, Effective(p), p.offset, p.music)) {
        Finish(p);  // nothing to hear, e.g. started past its end
        return;
    }
    p.started = true;
    Record(AudioCallKind::Start, p.item->id, Effective(p), 0, p.offset);
}

// A second call does nothing, so a started voice gets one End record; an entry still waiting out
// its delay ends without any. Erasing here would break the loops in Update, Stop and StopAll.
void AudioLibrary::Finish(Playback& p) {
    if (p.done) return;
    if (p.started) {
        backend_->StopVoice(p.voice);
        Record(AudioCallKind::End, p.item->id);
    }
    p.done = true;
    if (p.voice == musicVoice_) musicVoice_ = 0;
}

// Entries that are waiting, paused or already at gain 0 end at once; Update skips paused ones, so
// a fade there would not finish. Otherwise the fade runs from the present gain: 0.5 over 2 seconds
// gives -0.25 per second.
void AudioLibrary::BeginStop(Playback& p, float fadeSeconds) {
    if (!p.started || p.paused || fadeSeconds <= 0 || p.gain <= 0) {
        Finish(p);
        return;
    }
    p.fadeEnd = FadeEnd::Stop;
    p.fadeRate = -p.gain / fadeSeconds;
}

// Invalidates references and pointers into the list, so callers run it last.
void AudioLibrary::Sweep() {
    std::erase_if(playbacks_, [](const Playback& p) { return p.done; });
}

// Music that is fading out after a stop is no longer found here, because the stop calls clear
// musicVoice_ first.
AudioLibrary::Playback* AudioLibrary::CurrentMusic() {
    if (musicVoice_ == 0) return nullptr;
    for (auto& p : playbacks_)
        if (p.voice == musicVoice_ && !p.done) return &p;
    return nullptr;
}

const AudioLibrary::Playback* AudioLibrary::CurrentMusic() const {
    return const_cast<AudioLibrary*>(this)->CurrentMusic();
}

// The backend advances before the loop asks which voices are active. Nothing called inside the
// loop adds entries, so its references stay valid.
void AudioLibrary::Update(float dt) {
    dt = NonNegative(dt);
    time_ += dt;
    backend_->Advance(dt);
    for (auto& p : playbacks_) {
        // A paused entry is frozen whole: music paused before it started keeps the rest of its
        // delay.
        if (p.done || p.paused) continue;
        if (!p.started) {
            // Starts fall on frame borders: a delay of 0.1 with frames of 0.03 leaves 0.07, 0.04,
            // 0.01, then -0.02, so the voice starts in the fourth frame.
            p.delay -= dt;
            if (p.delay <= 0) StartNow(p);
            continue;
        }
        if (!backend_->IsVoiceActive(p.voice)) {
            Finish(p);  // played out
            continue;
        }
        if (p.fadeRate == 0) continue;
        p.gain += p.fadeRate * dt;
        if (p.gain <= 0) {
            p.gain = 0;
            p.fadeRate = 0;
            if (p.fadeEnd == FadeEnd::Stop) {
                Finish(p);
                continue;
            }
            // The voice stays in the list with gain 0; ResumeMusic raises it again.
            if (p.fadeEnd == FadeEnd::Pause) {
                backend_->PauseVoice(p.voice);
                p.paused = true;
            }
            p.fadeEnd = FadeEnd::None;
        } else if (p.gain >= 1) {
            p.gain = 1;
            p.fadeRate = 0;
        }
        backend_->SetVoiceVolume(p.voice, Effective(p));
    }
    Sweep();
}

// Every call for a known id adds its own playback, so the same sound can overlap itself. The
// record holds the cleaned values, not the raw arguments.
void AudioLibrary::Play(std::string_view id, float volume, float delay, float startOffset) {
    const AudioItem* item = Lookup(id);
    if (!item) return;
    volume = Unit(volume);
    delay = NonNegative(delay);
    startOffset = NonNegative(startOffset);
    Record(AudioCallKind::Play, id, volume, delay, startOffset);
    Playback& p = Add(*item, volume, delay, startOffset, false);
    if (delay <= 0) StartNow(p);
    Sweep();
}

void AudioLibrary::Stop(std::string_view id, float fadeSeconds) {
    if (!Lookup(id)) return;
    fadeSeconds = NonNegative(fadeSeconds);
    Record(AudioCallKind::Stop, id, 0, 0, 0, fadeSeconds);
    for (auto& p : playbacks_) {
        if (p.done || p.item->id != id) continue;
        // Cleared before the fade, so a track on its way out no longer counts as current and
        // PlayMusic can start another beside it.
        if (p.voice == musicVoice_) musicVoice_ = 0;
        BeginStop(p, fadeSeconds);
    }
    Sweep();
}

void AudioLibrary::Prepare(std::string_view id) {
    if (const AudioItem* item = Lookup(id)) backend_->Prepare(*item);
}

// Ends everything without a fade, including entries still waiting, and records End events but no
// Stop request.
void AudioLibrary::StopAll() {
    for (auto& p : playbacks_) Finish(p);
    Sweep();
}

void AudioLibrary::PlayMusic(std::string_view id, float volume, float delay, float startOffset) {
    const AudioItem* item = Lookup(id);
    if (!item) return;
    volume = Unit(volume);
    delay = NonNegative(delay);
    startOffset = NonNegative(startOffset);
    Record(AudioCallKind::PlayMusic, id, volume, delay, startOffset);
    if (Playback* current = CurrentMusic()) {
        // Asking again for the current track just updates its volume; the new delay and offset are
        // ignored. If it is paused or fading towards a pause, it is cut off and started anew.
        if (current->item == item && !current->paused && current->fadeEnd == FadeEnd::None) {
            current->volume = volume;
            if (current->started) backend_->SetVoiceVolume(current->voice, Effective(*current));
            return;
        }
        Finish(*current);
    }
    Playback& p = Add(*item, volume, delay, startOffset, true);
    // Set before StartNow, because a start that fails runs Finish, which must find the id here to
    // clear it.
    musicVoice_ = p.voice;
    if (delay <= 0) StartNow(p);
    Sweep();
}

void AudioLibrary::PauseMusic(float fadeSeconds) {
    fadeSeconds = NonNegative(fadeSeconds);
    Playback* p = CurrentMusic();
    // Recorded even when no music is there, with an empty id.
    Record(AudioCallKind::PauseMusic, p ? p->item->id : "", 0, 0, 0, fadeSeconds);
    if (!p || p->paused) return;
    // Without a fade, or before the track has started, the pause takes effect at once. Clearing
    // the rate drops a fade that was under way.
    if (!p->started || fadeSeconds <= 0) {
        if (p->started) backend_->PauseVoice(p->voice);
        p->paused = true;
        p->fadeRate = 0;
        p->fadeEnd = FadeEnd::None;
        return;
    }
    p->fadeEnd = FadeEnd::Pause;
    p->fadeRate = -p->gain / fadeSeconds;
}

void AudioLibrary::ResumeMusic(float fadeSeconds) {
    fadeSeconds = NonNegative(fadeSeconds);
    Playback* p = CurrentMusic();
    Record(AudioCallKind::ResumeMusic, p ? p->item->id : "", 0, 0, 0, fadeSeconds);
    // Also acts in the middle of a pause fade, turning it round from where it is.
    if (!p || (!p->paused && p->fadeEnd != FadeEnd::Pause)) return;
    if (p->paused) {
        p->paused = false;
        p->gain = fadeSeconds > 0 ? 0.f : 1.f;
        if (p->started) backend_->ResumeVoice(p->voice);
    }
    p->fadeEnd = FadeEnd::None;
    // The rate covers what is left to full gain: from 0.4 over 2 seconds it is 0.3 per second,
    // from a full pause 0.5. A track still waiting keeps gain 0 and fades in once it has started.
    p->fadeRate = fadeSeconds > 0 ? (1 - p->gain) / fadeSeconds : 0.f;
    if (fadeSeconds <= 0) p->gain = 1;
    if (p->started) backend_->SetVoiceVolume(p->voice, Effective(*p));
}

void AudioLibrary::StopMusic(float fadeSeconds) {
    fadeSeconds = NonNegative(fadeSeconds);
    Playback* p = CurrentMusic();
    Record(AudioCallKind::StopMusic, p ? p->item->id : "", 0, 0, 0, fadeSeconds);
    if (!p) return;
    musicVoice_ = 0;
    BeginStop(*p, fadeSeconds);
    Sweep();
}

// Also names a track that is paused or waiting out its delay, unlike IsMusicPlaying, which needs
// one that has started and is not paused.
std::string AudioLibrary::CurrentMusicId() const {
    const Playback* p = CurrentMusic();
    return p ? p->item->id : std::string();
}

bool AudioLibrary::IsMusicPlaying() const {
    const Playback* p = CurrentMusic();
    return p && p->started && !p->paused && backend_->IsVoiceActive(p->voice);
}

// A track fading out after StopMusic still counts here, though IsMusicPlaying no longer sees it.
bool AudioLibrary::IsPlaying(std::string_view id) const {
    for (const auto& p : playbacks_)
        if (!p.done && p.started && !p.paused && p.item->id == id && backend_->IsVoiceActive(p.voice)) return true;
    return false;
}

// The numbers index groupDecibels_ and must match the choice in Effective: 0 for music, 1 for sfx.
int AudioLibrary::GroupIndex(std::string_view parameter) const {
    if (parameter == "musicVolume") return 0;
    if (parameter == "sfxVolume") return 1;
    return -1;
}

bool AudioLibrary::SetGroupDecibels(std::string_view parameter, float decibels) {
    const int group = GroupIndex(parameter);
    if (group < 0) {
        LogWarning("[Audio] Unknown mixer parameter: " + std::string(parameter));
        return false;
    }
    // Tested separately because clamp would let NaN through; infinities are simply clamped to the
    // ends.
    if (std::isnan(decibels)) {
        LogWarning("[Audio] Not a volume for " + std::string(parameter) + "; kept as it was");
        return false;
    }
    // 0 dB is the top: the mixer never boosts above the sounds' own level.
    groupDecibels_[group] = std::clamp(decibels, kSilentDecibels, 0.f);
    Record(AudioCallKind::GroupVolume, parameter, groupDecibels_[group]);
    // Entries still waiting need no update, as StartNow works out their volume when they begin.
    for (const auto& p : playbacks_)
        if (!p.done && p.started) backend_->SetVoiceVolume(p.voice, Effective(p));
    return true;
}

// An unknown name returns 0, which is also full volume, so the result alone does not show the
// mistake.
float AudioLibrary::GetGroupDecibels(std::string_view parameter) const {
    const int group = GroupIndex(parameter);
    if (group < 0) {
        LogWarning("[Audio] Unknown mixer parameter: " + std::string(parameter));
        return 0;
    }
    return groupDecibels_[group];
}

RecordingAudioBackend* AudioLibrary::Recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

// ---- process-wide facade ----

namespace {
std::unique_ptr<AudioLibrary>& Slot() {
    static std::unique_ptr<AudioLibrary> library;
    return library;
}

// A window's library while its device opens on a worker thread.
std::future<std::unique_ptr<AudioLibrary>>& Opening() {
    static std::future<std::unique_ptr<AudioLibrary>> opening;
    return opening;
}

// Carries everything the worker needs, so the two threads exchange only this job and the finished
// library.
struct OpenJob {
    AudioBank bank;
    std::string pieceDir;
    std::promise<std::unique_ptr<AudioLibrary>> done;
};

// On an SDL thread, so SDL frees what it keeps per thread (its error text) when it ends.
int RunOpen(void* data) {
    // Takes the ownership that Audio::Open gives up, so the job is freed when the thread function
    // returns. The device opens inside the AudioLibrary constructor, on this thread.
    const std::unique_ptr<OpenJob> job(static_cast<OpenJob*>(data));
    job->done.set_value(
        std::make_unique<AudioLibrary>(std::move(job->bank), std::make_unique<SdlMixerBackend>(job->pieceDir)));
    return 0;
}

void Opened(std::unique_ptr<AudioLibrary> library) {
    Slot() = std::move(library);
    LogInfo("[Audio] " + std::to_string(Slot()->Bank().Size()) + " sounds, output: " + Slot()->Backend().Name());
}

// Takes over the library the worker opened once it is there; `wait` blocks until it is.
void Adopt(bool wait) {
    auto& opening = Opening();
    // The future is valid only while an opening is pending, and get() makes it invalid again, so a
    // library is taken over once.
    if (!opening.valid()) return;
    if (!wait && opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Opened(opening.get());
}
}  // namespace

void Audio::Open(const std::string& audioDir, bool headless, const std::string& pieceDir) {
    Close();  // let go of the device before opening it again
    AudioBank bank = AudioBank::Load(audioDir);
    if (headless) {
        Opened(std::make_unique<AudioLibrary>(std::move(bank), std::make_unique<RecordingAudioBackend>()));
        return;
    }
    // Opening a device takes a good part of a tenth of a second (more when there is none):
    // the boot goes on meanwhile, and the first call that needs sound waits for it.
    auto job = std::make_unique<OpenJob>();
    job->bank = std::move(bank);
    job->pieceDir = pieceDir;
    // Has to be taken before the thread starts, since the worker then owns and deletes the job.
    std::future<std::unique_ptr<AudioLibrary>> result = job->done.get_future();
    if (SDL_Thread* thread = SDL_CreateThread(RunOpen, "audio-open", job.get())) {
        // The worker may have deleted the job already; release() only forgets the pointer and does
        // not touch the object.
        job.release();  // the thread owns it now
        SDL_DetachThread(thread);
        Opening() = std::move(result);
        return;
    }
    // No thread could be created, so the job still holds the bank and the device opens here,
    // blocking the caller.
    Opened(std::make_unique<AudioLibrary>(std::move(job->bank), std::make_unique<SdlMixerBackend>(pieceDir)));
}

void Audio::Open(AudioBank bank, std::unique_ptr<AudioBackend> backend) {
    Close();
    Slot() = std::make_unique<AudioLibrary>(std::move(bank), std::move(backend));
}

// Waits for a pending opening; otherwise that library would turn up in the slot after the close.
void Audio::Close() {
    Adopt(true);
    Slot().reset();
}

void Audio::Update(float dt) {
    // Until the device is open nothing can be playing: frames go on without waiting for it.
    Adopt(false);
    // Frames that pass during the opening are not added to the library's clock.
    if (!Opening().valid()) Library().Update(dt);
}

// Blocks until a pending opening is done. If nothing was opened, it makes a silent library with an
// empty bank, so callers get a reference in either case; Close ends its life.
AudioLibrary& Audio::Library() {
    Adopt(true);
    if (!Slot()) Slot() = std::make_unique<AudioLibrary>();
    return *Slot();
}

// The static empty list gives the reference something lasting to point at when the output keeps no
// record.
const std::deque<AudioCall>& Audio::Recorded() {
    static const std::deque<AudioCall> none;
    const RecordingAudioBackend* recorder = Library().Recorder();
    return recorder ? recorder->Recorded() : none;
}

bool Audio::WasPlayed(std::string_view id) {
    const RecordingAudioBackend* recorder = Library().Recorder();
    return recorder && recorder->WasPlayed(id);
}

void Audio::ClearRecorded() {
    if (RecordingAudioBackend* recorder = Library().Recorder()) recorder->ClearRecorded();
}

}  // namespace engine
