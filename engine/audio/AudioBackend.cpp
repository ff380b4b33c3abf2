/*
 * Gives each kind of audio call a short fixed name as text.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

const char* AudioCallKindName(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::Play: return "play";
        case AudioCallKind::Stop: return "stop";
        case AudioCallKind::PlayMusic: return "music";
        case AudioCallKind::PauseMusic: return "pause";
        case AudioCallKind::ResumeMusic: return "resume";
        case AudioCallKind::StopMusic: return "stopMusic";
        case AudioCallKind::GroupVolume: return "group";
        case AudioCallKind::Start: return "start";
        case AudioCallKind::End: return "end";
    }
    // The switch has no default, so a compiler can warn about an unhandled kind; a value outside
    // the enum ends here.
    return "play";
}

}  // namespace engine
