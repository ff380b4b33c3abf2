#pragma once
// Sound through SDL2_mixer: one chunk per id (the sample file, the MIDI piece decoded by the
// mixer's synthesiser, or the synth rendered once), one mixer channel per voice, two channels
// kept for music. MIDI decodes on a worker thread, so a piece asked for with a delay is
// usually ready when it starts; until then its voice waits silently. When no device opens it
// logs one warning and reports failure, and the library goes on silently. Given a folder, a
// decoded piece is kept in a file there and read as it plays, instead of in memory.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MidiMusic.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 2;  // a fading track and its successor
    static constexpr int kKeptPieces = 3;     // decoded MIDI pieces kept once they stop

    // What a MIDI decode hands back from its worker thread.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;           // in memory, owned by the chunk
        std::unique_ptr<MappedPiece> mapped;  // or in a file
        std::string error;
    };

    explicit SdlMixerBackend(std::string pieceDir = {}) : pieceDir_(std::move(pieceDir)) {}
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
    void FreeChunk(const std::string& id, Mix_Chunk* chunk);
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
    std::map<std::string, std::unique_ptr<MappedPiece>> mapped_;  // the chunks_ read from files
    std::string pieceDir_;
    float sinceRelease_ = 0;
    std::vector<std::string> pieces_;  // decoded MIDI ids, oldest first
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per channel, the voice that last started on it
};

}  // namespace engine
