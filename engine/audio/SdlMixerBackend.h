#pragma once
// Sound through SDL2_mixer: one chunk per id (the sample file, or the synth rendered once),
// one mixer channel per voice, two channels kept for music. When no device opens it logs one
// warning and reports failure, and the library goes on silently.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 2;  // a fading track and its successor

    ~SdlMixerBackend() override { Close(); }
    const char* Name() const override { return "SDL_mixer"; }
    bool Open() override;
    void Close() override;
    void Advance(float dt) override;
    bool StartVoice(VoiceId voice, const AudioItem& item, float volume, float offsetSeconds, bool music) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoiceActive(VoiceId voice) const override;

private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* whole = nullptr;  // owned by chunks_
        Mix_Chunk* tail = nullptr;   // owned here: the part after a start offset
        bool loopAfterTail = false;
    };
    Mix_Chunk* ChunkFor(const AudioItem& item);
    int FreeMusicChannel() const;
    bool Owns(VoiceId voice, int channel) const;

    bool open_ = false;
    bool initedSubsystem_ = false;
    int frameBytes_ = 4;
    int frequency_ = 44100;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: tried and failed, not retried
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per channel, the voice that last started on it
};

}  // namespace engine
