#pragma once
// TweenAnimation: one designer-placed tween on an object; an object may carry several, and
// together they are its tween set, addressed by id ("Open", "Shake"). The tween is made
// when the component starts, from the object's state then, and waits paused unless
// autoPlay. An id or object operation that comes before that start (another component's
// first frame) makes it on the spot, so no call is lost to the order of Start.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenType { Move, LocalMove, Rotate, LocalRotate, Scale, UniformScale, Color, Fade, CameraSize, Path, LocalPath };

class TweenAnimation : public Component {
public:
    TweenType animationType = TweenType::Move;
    Handle<GameObject> target;  // the object it animates; empty = this one
    Vec3 endValue{};            // Move, LocalMove, Scale
    float endValueFloat = 0;    // Rotate (degrees), UniformScale, Fade (alpha), CameraSize
    Color endColor = Color::White();
    std::vector<Vec3> waypoints;  // Path, LocalPath
    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    RotateMode rotateMode = RotateMode::Shortest;
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 for ever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool autoPlay = true;
    // Off by default: scene tweens are played, rewound and played backwards again and again.
    bool autoKill = false;
    bool unscaledTime = false;
    std::string id;

    Event<> onComplete;      // forward end
    Event<> onRewind;        // back at the start
    Event<> onStepComplete;  // each loop end
    Event<> onUpdate;

    // The tween (made on demand); an empty handle when the settings name nothing to animate.
    Tween tween();

    // Every tween of this object.
    void DOPlay();
    void DOPause();
    void DOTogglePause();
    void DORestart();
    void DORewind();
    void DOPlayForward();
    void DOPlayBackwards();
    void DOComplete();
    void DOKill();
    // Tweens of this object with the id.
    void DOPlayById(const std::string& tweenId);
    void DOPauseById(const std::string& tweenId);
    void DORestartById(const std::string& tweenId);
    void DORewindById(const std::string& tweenId);
    void DOPlayForwardById(const std::string& tweenId);
    void DOPlayBackwardsById(const std::string& tweenId);
    void DOCompleteById(const std::string& tweenId);
    void DOKillById(const std::string& tweenId);
    // Tweens with the id anywhere.
    void DOPlayAllById(const std::string& tweenId);
    void DOPauseAllById(const std::string& tweenId);
    void DORestartAllById(const std::string& tweenId);
    void DORewindAllById(const std::string& tweenId);
    void DOPlayForwardAllById(const std::string& tweenId);
    void DOPlayBackwardsAllById(const std::string& tweenId);

    // Makes the tweens of every awake TweenAnimation that has not started yet (id operations
    // call it first).
    static void CreatePendingTweens();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CreateTween();
    Tween Build(GameObject& subject);
    Tween tween_;
    bool created_ = false;
};

}  // namespace engine
