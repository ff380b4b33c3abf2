/*
 * Turns a repeatedly polled under-water state into one start or stop of the sound per change.
 */
#include "game/function/WaterSound.h"

#include "engine/audio/AudioLibrary.h"

namespace Amberlane::Function {

void FollowWaterSound(bool underWater, bool& audioEvent) {
    if (underWater == audioEvent) return;
    audioEvent = underWater;
    if (underWater) engine::Audio::Play(kWaterSound);
    else engine::Audio::Stop(kWaterSound, kWaterSoundFade);
}

}  // namespace Amberlane::Function
