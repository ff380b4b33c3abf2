#pragma once
// Tweens: a value driven from where it is to where it should be over time.
//
//   Tween::Move(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete([this] { ... });
//
// A Tween is a small handle to a tween kept by the tween system; a handle whose tween has
// ended (killed, auto-killed on completion, or its target destroyed) does nothing and reads
// as inactive. Tweens start playing at once (after their delay), read their start values when
// they first start (or at ForceInit), step in the animation phase of the frame with game time,
// and die with their target: a destroyed target kills the tween without any callback.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class Camera;
class GameObject;
class SpriteRenderer;
class Transform;

enum class LoopType { Restart, Yoyo };
// Shortest: ends on the given angle by the short way round. FastBeyond360: turns through
// the whole difference, so 0 -> 720 spins twice.
enum class RotateMode { Shortest, FastBeyond360 };
enum class PathType { Linear, CatmullRom };

class Tween {
public:
    Tween() = default;  // an empty handle

    // Transforms (the tween dies with the transform's object).
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween MoveX(Transform& t, float x, float duration);
    static Tween MoveY(Transform& t, float y, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& t, float x, float duration);
    static Tween LocalMoveY(Transform& t, float y, float duration);
    static Tween Rotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform& t, Vec3 to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    // Moves through the waypoints, starting where the object is when the tween starts, at an
    // even speed along the whole path. resolution = samples per segment of a curved path.
    static Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                      int resolution = 10);
    static Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                           PathType type = PathType::Linear, int resolution = 10);

    static Tween CameraSize(Camera& camera, float size, float duration);
    static Tween Tint(SpriteRenderer& renderer, Color to, float duration);
    static Tween Fade(SpriteRenderer& renderer, float alpha, float duration);

    // Any value through a getter and a setter. `target` (may be null) is what the tween dies
    // with: pass the component or object that owns the value.
    static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float duration);
    static Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float duration);
    // Only the alpha of a colour moves; the other channels stay whatever they are.
    static Tween FadeTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                        float duration);

    // Options. Set them in the frame the tween is made, before it starts.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops for ever
    Tween& SetRelative(bool relative = true);                       // end = start + value
    Tween& SetId(std::string id);
    // The object that id and object operations find it under (its target's object unless set);
    // the tween also dies with it.
    Tween& SetLink(GameObject& owner);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetAutoKill(bool autoKill);  // on by default: the tween ends when it completes
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);      // the forward end of the last loop
    Tween& OnRewind(std::function<void()> fn);        // back at the start (rewind, restart, backwards end)
    Tween& OnStepComplete(std::function<void()> fn);  // the end of each loop, either way
    // Reads the start values now instead of when the tween starts.
    Tween& ForceInit();

    // Control.
    Tween& Play();
    Tween& Pause();
    Tween& TogglePause();
    Tween& Restart(bool includeDelay = true);
    Tween& Rewind();
    Tween& PlayForward();
    Tween& PlayBackwards();
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;   // running (its delay included), not paused and not at an end
    // At the forward end of its last loop. An auto-killed tween is no longer active and reads
    // false here: wait for the end with OnComplete, or turn auto-kill off.
    bool IsComplete() const;
    bool IsBackwards() const;
    int CompletedLoops() const;
    float Elapsed() const;    // seconds into the current loop
    float Duration() const;   // of one loop
    std::string_view id() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
