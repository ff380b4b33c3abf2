/*
 * Plays voices without a device: StartVoice works out how long an item lasts, Advance runs that
 * time down, and IsVoiceActive derives from it whether the voice still sounds. A finished voice is
 * not removed by the clock; it stays in the list until StopVoice or Close. The request log is
 * separate: it is filled through Record alone, and WasPlayed and Count search it.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MidiMusic.h"

namespace engine {

// Once the cap is passed, each new call pushes out the oldest, so Count and WasPlayed see at most
// the latest kMaxRecorded calls.
void RecordingAudioBackend::Record(const AudioCall& call) {
    recorded_.push_back(call);
    if (recorded_.size() > kMaxRecorded) recorded_.pop_front();
}

void RecordingAudioBackend::Advance(float dt) {
    for (auto& v : voices_)
        if (!v.paused && !v.loop && v.lengthKnown) v.remainingSeconds -= dt;
}

// Failures are cached as -1 too, so an unreadable file is tried once per path.
float RecordingAudioBackend::ClipSeconds(const std::string& path) {
    if (const auto it = clipSeconds_.find(path); it != clipSeconds_.end()) return it->second;
    float seconds = -1;
    if (IsMidiPath(path)) {
        seconds = float(MidiLengthSeconds(path));
        clipSeconds_[path] = seconds;
        return seconds;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) {
        const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        // Whole frames over the rate: 176400 bytes of 16-bit stereo are 44100 frames, 1 second at
        // 44100 Hz.
        if (frameBytes > 0 && spec.freq > 0) seconds = float(bytes / frameBytes) / float(spec.freq);
        SDL_FreeWAV(buffer);
    }
    clipSeconds_[path] = seconds;
    return seconds;
}

bool RecordingAudioBackend::StartVoice(VoiceId voice, const AudioItem& item, float volume, float offsetSeconds,
                                       bool music) {
    Voice v{voice, item.id, volume, false, item.loop, music, 0, true};
    // Same choice as the device: the sample file when there is one, else the synth.
    float length = -1;
    if (!item.clipPath.empty()) length = ClipSeconds(item.clipPath);
    else if (item.synth) length = AudioSynth::DurationSeconds(*item.synth);
    if (length < 0) {
        v.lengthKnown = false;  // plays until stopped
    } else if (!item.loop) {
        // A 2 second clip started at 0.5 has 1.5 left; an offset at or past the end starts no
        // voice.
        v.remainingSeconds = length - offsetSeconds;
        if (v.remainingSeconds <= 0) return false;
    }
    voices_.push_back(std::move(v));
    return true;
}

// The pointer goes stale when a voice is added or removed, so use it at once.
RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.voice == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void RecordingAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void RecordingAudioBackend::PauseVoice(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void RecordingAudioBackend::ResumeVoice(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void RecordingAudioBackend::StopVoice(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.voice == voice; });
}

bool RecordingAudioBackend::IsVoiceActive(VoiceId voice) const {
    for (const auto& v : voices_)
        if (v.voice == voice) return v.loop || !v.lengthKnown || v.paused || v.remainingSeconds > 0;
    return false;
}

bool RecordingAudioBackend::WasPlayed(std::string_view id) const {
    return Count(AudioCallKind::Play, id) + Count(AudioCallKind::PlayMusic, id) > 0;
}

int RecordingAudioBackend::Count(AudioCallKind kind, std::string_view id) const {
    return int(std::count_if(recorded_.begin(), recorded_.end(),
                             [&](const AudioCall& c) { return c.kind == kind && c.id == id; }));
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::FindVoice(std::string_view id) const {
    // New voices are appended, so walking backwards meets the newest first.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->id == id && IsVoiceActive(it->voice)) return &*it;
    return nullptr;
}

}  // namespace engine

