#pragma once
// Silent output for headless runs and tests: keeps every request and voice event in a list
// that tests and scripts query, and plays voices out on the clock by their length.
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceId voice = 0;
        std::string id;
        float volume = 0;
        bool paused = false;
        bool loop = false;
        bool music = false;
        float remainingSeconds = 0;  // until a one-shot ends; unused when looping or unknown
        bool lengthKnown = true;
    };
    // Oldest entries are dropped past this, so a long headless run stays bounded.
    static constexpr size_t kMaxRecorded = 10000;

    const char* Name() const override { return "recording"; }
    bool Open() override { return true; }
    void Close() override { voices_.clear(); }
    void Record(const AudioCall& call) override;
    void Advance(float dt) override;
    bool StartVoice(VoiceId voice, const AudioItem& item, float volume, float offsetSeconds, bool music) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoiceActive(VoiceId voice) const override;

    const std::deque<AudioCall>& Recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }
    // A Play or PlayMusic request for id since the last clear.
    bool WasPlayed(std::string_view id) const;
    int Count(AudioCallKind kind, std::string_view id) const;
    // The newest sounding voice of id, or null.
    const Voice* FindVoice(std::string_view id) const;
    const std::vector<Voice>& Voices() const { return voices_; }

private:
    Voice* Find(VoiceId voice);
    float ClipSeconds(const std::string& path);

    std::deque<AudioCall> recorded_;
    std::vector<Voice> voices_;
    std::map<std::string, float> clipSeconds_;  // -1 when the file's length cannot be read
};

}  // namespace engine
