#pragma once
// The audio library: plays bank ids with volume, delay and start offset, fades and stops them,
// keeps the one current music track and the two mixer groups ("musicVolume", "sfxVolume",
// in decibels). All calls come from the main thread; Update advances delays and fades.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

class AudioLibrary {
public:
    static constexpr float kSilentDecibels = -80;  // at or below this a group is silent

    // An empty bank on the silent recorder.
    AudioLibrary();
    // A backend that fails to open is replaced by the silent recorder.
    AudioLibrary(AudioBank bank, std::unique_ptr<AudioBackend> backend);
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    void Update(float dt);

    // volume 0..1 on top of the item's own; delay and startOffset in seconds.
    void Play(std::string_view id, float volume = 1, float delay = 0, float startOffset = 0);
    // Every playback of id, waiting ones included.
    void Stop(std::string_view id, float fadeSeconds = 0);
    void StopAll();
    // Gets id ready to start without a wait (a MIDI piece decodes in the background), for a
    // sound that will play soon. Nothing is heard; the piece is kept as one recently played.
    void Prepare(std::string_view id);

    // id becomes the one music track. Asking again for the track that is already playing
    // lets it play on (only its volume changes), so shared level music is not interrupted.
    void PlayMusic(std::string_view id, float volume = 1, float delay = 0, float startOffset = 0);
    void PauseMusic(float fadeSeconds = 0);  // keeps its place; ResumeMusic picks it up
    void ResumeMusic(float fadeSeconds = 0);
    void StopMusic(float fadeSeconds = 0);
    // The current track's id while it plays, waits for its delay or is paused; else empty.
    std::string CurrentMusicId() const;
    bool IsMusicPlaying() const;

    // Sounding now (started, not paused; a fade-out still counts).
    bool IsPlaying(std::string_view id) const;
    bool Has(std::string_view id) const { return bank_.Find(id) != nullptr; }

    // parameter is "musicVolume" or "sfxVolume". 0 dB is full volume and the top of the range.
    bool SetGroupDecibels(std::string_view parameter, float decibels);
    float GetGroupDecibels(std::string_view parameter) const;
    static float DecibelsToLinear(float decibels);

    AudioBackend& Backend() { return *backend_; }
    RecordingAudioBackend* Recorder();  // null when sound goes to a device
    const AudioBank& Bank() const { return bank_; }
    double Time() const { return time_; }

private:
    enum class FadeEnd { None, Stop, Pause };
    struct Playback {
        VoiceId voice = 0;
        const AudioItem* item = nullptr;
        float volume = 1;
        float delay = 0;
        float offset = 0;
        bool music = false;
        bool started = false;
        bool paused = false;
        bool done = false;
        float gain = 1;      // fade level
        float fadeRate = 0;  // gain per second
        FadeEnd fadeEnd = FadeEnd::None;
    };

    const AudioItem* Lookup(std::string_view id);
    Playback& Add(const AudioItem& item, float volume, float delay, float offset, bool music);
    void StartNow(Playback& p);
    void Finish(Playback& p);
    void BeginStop(Playback& p, float fadeSeconds);
    void Sweep();
    float Effective(const Playback& p) const;
    Playback* CurrentMusic();
    const Playback* CurrentMusic() const;
    int GroupIndex(std::string_view parameter) const;
    void Record(AudioCallKind kind, std::string_view id, float volume = 0, float delay = 0, float offset = 0,
                float fade = 0);

    AudioBank bank_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Playback> playbacks_;
    std::set<std::string, std::less<>> warned_;
    VoiceId nextVoice_ = 1;
    VoiceId musicVoice_ = 0;  // 0: no current track
    float groupDecibels_[2] = {0, 0};  // music, sfx
    double time_ = 0;
};

// The process-wide library. Open it once at start-up; until then it is an empty, silent one.
class Audio {
public:
    // Loads dir/bank.json; plays through the device, or silently when headless or when no
    // device opens. The device opens on a worker thread; the first call that needs the
    // library waits for it (Update does not). Decoded music is kept in files in pieceDir
    // (in memory when it is empty or cannot hold them). Close before SDL shuts down.
    static void Open(const std::string& audioDir, bool headless, const std::string& pieceDir = {});
    static void Open(AudioBank bank, std::unique_ptr<AudioBackend> backend);
    static void Close();
    static AudioLibrary& Library();

    static void Update(float dt);
    static void Play(std::string_view id, float volume = 1, float delay = 0, float startOffset = 0) {
        Library().Play(id, volume, delay, startOffset);
    }
    static void Stop(std::string_view id, float fadeSeconds = 0) { Library().Stop(id, fadeSeconds); }
    static void Prepare(std::string_view id) { Library().Prepare(id); }
    static void PlayMusic(std::string_view id, float volume = 1, float delay = 0, float startOffset = 0) {
        Library().PlayMusic(id, volume, delay, startOffset);
    }
    static void PauseMusic(float fadeSeconds = 0) { Library().PauseMusic(fadeSeconds); }
    static void ResumeMusic(float fadeSeconds = 0) { Library().ResumeMusic(fadeSeconds); }
    static void StopMusic(float fadeSeconds = 0) { Library().StopMusic(fadeSeconds); }
    static std::string CurrentMusicId() { return Library().CurrentMusicId(); }
    static bool IsMusicPlaying() { return Library().IsMusicPlaying(); }
    static bool IsPlaying(std::string_view id) { return Library().IsPlaying(id); }
    static bool Has(std::string_view id) { return Library().Has(id); }
    static bool SetGroupDecibels(std::string_view parameter, float decibels) {
        return Library().SetGroupDecibels(parameter, decibels);
    }
    static float GetGroupDecibels(std::string_view parameter) { return Library().GetGroupDecibels(parameter); }

    // The recorder's list (empty when sound goes to a device).
    static const std::deque<AudioCall>& Recorded();
    static bool WasPlayed(std::string_view id);
    static void ClearRecorded();
};

}  // namespace engine
