/*
 * Plays one fixed sound from either of two pointer callbacks; isClick picks which, so a full click
 * sounds once, not twice.
 */
#include "game/function/UIAudioPlayer.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {
// As a handler, PlayAudio sounds whatever isClick says.
const auto kReg = engine::Register<UIAudioPlayer>("UIAudioPlayer")
                      .Field("isClick", &UIAudioPlayer::isClick)
                      .Handler("PlayAudio", &UIAudioPlayer::PlayAudio);
}  // namespace

void UIAudioPlayer::PlayAudio() { engine::Audio::Play(K_AUDIO_CLICK); }

void UIAudioPlayer::OnPointerClick(engine::PointerEventData&) {
    if (isClick) PlayAudio();
}

void UIAudioPlayer::OnPointerDown(engine::PointerEventData&) {
    if (!isClick) PlayAudio();
}

}  // namespace Amberlane::Function
