#pragma once
// What the audio library asks of a sound output. The library owns the logic (delays, fades,
// groups, the music track); a backend only starts, shapes and stops voices.
#include <cstdint>
#include <string>

#include "engine/audio/AudioBank.h"

namespace engine {

using VoiceId = uint32_t;

enum class AudioCallKind {
    Play, Stop, PlayMusic, PauseMusic, ResumeMusic, StopMusic, GroupVolume,
    Start,  // a voice became audible (after its delay)
    End,    // a voice stopped sounding: played out, stopped, faded out or replaced
};
const char* AudioCallKindName(AudioCallKind kind);

// One request made of the library, or one voice event, as the recording backend keeps it.
// For GroupVolume, id is the parameter name and volume its decibels. For Start, volume is the
// linear volume the voice started at (group x item x play volume).
struct AudioCall {
    AudioCallKind kind = AudioCallKind::Play;
    std::string id;
    float volume = 0;
    float delay = 0;
    float offset = 0;
    float fade = 0;
    double time = 0;  // library clock, seconds of Update since it opened
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // False when there is no output; the library then plays silently instead.
    virtual bool Open() = 0;
    virtual void Close() = 0;

    virtual void Record(const AudioCall& call) {}
    // The item will be played soon (it was asked for, maybe with a delay): a backend that
    // needs time to make its sound starts now.
    virtual void Prepare(const AudioItem& item) {}
    // Once a frame, before the library looks at its voices.
    virtual void Advance(float dt) {}

    // volume is linear 0..1 with everything applied. False when nothing sounds
    // (a one-shot started past its end, a sound that cannot be loaded).
    virtual bool StartVoice(VoiceId voice, const AudioItem& item, float volume, float offsetSeconds,
                            bool music) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void PauseVoice(VoiceId voice) = 0;
    virtual void ResumeVoice(VoiceId voice) = 0;
    // Silences and forgets the voice; harmless for one that already ended.
    virtual void StopVoice(VoiceId voice) = 0;
    // False once a one-shot has played out; a paused voice is still active.
    virtual bool IsVoiceActive(VoiceId voice) const = 0;
};

}  // namespace engine
