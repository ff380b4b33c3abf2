#pragma once
// Sound through SDL2_mixer: one chunk per id (the sample file, the MIDI piece decoded by the
// mixer's synthesiser, or the synth rendered once), one mixer channel per voice, two channels
// kept for music. MIDI decodes on a worker thread, so a piece asked for with a delay is
// usually ready when it starts; until then its voice waits silently. When no device opens it
// logs one warning and reports failure, and the library goes on silently.
#include <future>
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
    static constexpr int kKeptPieces = 3;     // decoded MIDI pieces kept once they stop

    // What a MIDI decode hands back from its worker thread.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };

    ~SdlMixerBackend() override { Close(); }
    const char* Name() const override { return "SDL_mixer"; }
    bool Open() override;
    void Close() override;
    void Prepare(const AudioItem& item) override;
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
        const AudioItem* waitingFor = nullptr;  // its MIDI piece is still decoding
        float volume = 0;
        float offsetSeconds = 0;
        bool music = false;
        bool paused = false;
    };
    bool UsesMidi(const AudioItem& item);
    Mix_Chunk* ChunkFor(const AudioItem& item);
    Mix_Chunk* SynthChunk(const AudioItem& item);
    bool Begin(VoiceId voice, Voice& v, const AudioItem& item);
    void FinishDecodes(bool wait);
    void ForgetUnusedPieces();
    int FreeMusicChannel() const;
    bool Owns(VoiceId voice, int channel) const;

    bool open_ = false;
    bool initedSubsystem_ = false;
    bool soundfont_ = false;
    bool warnedNoSoundfont_ = false;
    int frameBytes_ = 4;
    int frequency_ = 44100;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: tried and failed, not retried
    std::map<std::string, std::future<Decoded>> decoding_;
    std::vector<std::string> pieces_;  // decoded MIDI ids, oldest first
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per channel, the voice that last started on it
};

}  // namespace engine
