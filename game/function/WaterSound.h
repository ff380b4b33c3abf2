#pragma once
// The water sound of a thing dipped in a tray: it starts on the first frame under the water
// line and fades on the first frame out of it. `audioEvent` is the holder's "sound playing" flag.
namespace Amberlane::Function {

inline constexpr const char* kWaterSound = "U1_Water_S";
inline constexpr float kWaterSoundFade = 0.5f;  // seconds

void FollowWaterSound(bool underWater, bool& audioEvent);

}  // namespace Amberlane::Function
