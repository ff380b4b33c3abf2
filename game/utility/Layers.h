#pragma once
// The layers the game's world picks look at, and how far their rays reach.
namespace Amberlane {

inline constexpr int kItemLayer = 8;         // "Item": the gallery paintings' own colliders
inline constexpr int kClickableLayer = 10;   // every Clicked moves itself here; taps see only it
inline constexpr int kDropTargetLayer = 11;  // what a drag's release looks for
inline constexpr float kPickDistance = 20;   // world units along the camera's ray

constexpr int LayerMask(int layer) { return 1 << layer; }

}  // namespace Amberlane
