/*
 * Registers the tween component and its enums by name, and turns a component's settings into one
 * running tween. Awake queues the component in a shared pending list; the tween is then made by
 * whichever comes first, Start, tween() or CreatePendingTweens, all of which meet in CreateTween.
 * That picks the object to animate, has Build choose the kind of tween, and adds the timing, loops
 * and event callbacks. The DO handlers do not use tween_: they go through Tweens, which selects by
 * object, by id or by both.
 */
#include "engine/tween/TweenSet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Registry.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// Runs during static initialisation. The && chain puts four registrations into one constant, and
// each one happens only if those before it returned true.
const bool kEnums = RegisterEnum<TweenType>({{"Move", int(TweenType::Move)},
                                             {"LocalMove", int(TweenType::LocalMove)},
                                             {"Rotate", int(TweenType::Rotate)},
                                             {"LocalRotate", int(TweenType::LocalRotate)},
                                             {"Scale", int(TweenType::Scale)},
                                             {"UniformScale", int(TweenType::UniformScale)},
                                             {"Color", int(TweenType::Color)},
                                             {"Fade", int(TweenType::Fade)},
                                             {"CameraSize", int(TweenType::CameraSize)},
                                             {"Path", int(TweenType::Path)},
                                             {"LocalPath", int(TweenType::LocalPath)}}) &&
                    RegisterEnum<LoopType>({{"Restart", int(LoopType::Restart)}, {"Yoyo", int(LoopType::Yoyo)}}) &&
                    RegisterEnum<PathType>({{"Linear", int(PathType::Linear)},
                                            {"CatmullRom", int(PathType::CatmullRom)}}) &&
                    RegisterEnum<RotateMode>({{"Shortest", int(RotateMode::Shortest)},
                                              {"FastBeyond360", int(RotateMode::FastBeyond360)}});

// Also built during static initialisation; a new field or DO method that has to be reachable by
// name needs an entry here.
const auto kReg = Register<TweenAnimation>("TweenAnimation")
                      .Field("animationType", &TweenAnimation::animationType)
                      .Field("target", &TweenAnimation::target)
                      .Field("endValue", &TweenAnimation::endValue)
                      .Field("endValueFloat", &TweenAnimation::endValueFloat)
                      .Field("endColor", &TweenAnimation::endColor)
                      .Field("waypoints", &TweenAnimation::waypoints)
                      .Field("pathType", &TweenAnimation::pathType)
                      .Field("pathResolution", &TweenAnimation::pathResolution)
                      .Field("rotateMode", &TweenAnimation::rotateMode)
                      .Field("duration", &TweenAnimation::duration)
                      .Field("delay", &TweenAnimation::delay)
                      .Field("ease", &TweenAnimation::ease)
                      .Field("loops", &TweenAnimation::loops)
                      .Field("loopType", &TweenAnimation::loopType)
                      .Field("isRelative", &TweenAnimation::isRelative)
                      .Field("autoPlay", &TweenAnimation::autoPlay)
                      .Field("autoKill", &TweenAnimation::autoKill)
                      .Field("unscaledTime", &TweenAnimation::unscaledTime)
                      .Field("id", &TweenAnimation::id)
                      .Field("onComplete", &TweenAnimation::onComplete)
                      .Field("onRewind", &TweenAnimation::onRewind)
                      .Field("onStepComplete", &TweenAnimation::onStepComplete)
                      .Field("onUpdate", &TweenAnimation::onUpdate)
                      .Handler("DOPlay", &TweenAnimation::DOPlay)
                      .Handler("DOPause", &TweenAnimation::DOPause)
                      .Handler("DOTogglePause", &TweenAnimation::DOTogglePause)
                      .Handler("DORestart", &TweenAnimation::DORestart)
                      .Handler("DORewind", &TweenAnimation::DORewind)
                      .Handler("DOPlayForward", &TweenAnimation::DOPlayForward)
                      .Handler("DOPlayBackwards", &TweenAnimation::DOPlayBackwards)
                      .Handler("DOComplete", &TweenAnimation::DOComplete)
                      .Handler("DOKill", &TweenAnimation::DOKill)
                      .Handler("DOPlayById", &TweenAnimation::DOPlayById)
                      .Handler("DOPauseById", &TweenAnimation::DOPauseById)
                      .Handler("DORestartById", &TweenAnimation::DORestartById)
                      .Handler("DORewindById", &TweenAnimation::DORewindById)
                      .Handler("DOPlayForwardById", &TweenAnimation::DOPlayForwardById)
                      .Handler("DOPlayBackwardsById", &TweenAnimation::DOPlayBackwardsById)
                      .Handler("DOCompleteById", &TweenAnimation::DOCompleteById)
                      .Handler("DOKillById", &TweenAnimation::DOKillById)
                      .Handler("DOPlayAllById", &TweenAnimation::DOPlayAllById)
                      .Handler("DOPauseAllById", &TweenAnimation::DOPauseAllById)
                      .Handler("DORestartAllById", &TweenAnimation::DORestartAllById)
                      .Handler("DORewindAllById", &TweenAnimation::DORewindAllById)
                      .Handler("DOPlayForwardAllById", &TweenAnimation::DOPlayForwardAllById)
                      .Handler("DOPlayBackwardsAllById", &TweenAnimation::DOPlayBackwardsAllById);

// Awake components whose tween is not made yet.
std::vector<Handle<TweenAnimation>>& Pending() {
    // A local static is built at first use, so the list is ready however the static initialisers
    // of other files are ordered.
    static std::vector<Handle<TweenAnimation>> pending;
    return pending;
}

}  // namespace

void TweenAnimation::CreatePendingTweens() {
    auto& pending = Pending();
    if (pending.empty()) return;
    std::vector<Handle<TweenAnimation>> now;
    // CreateTween erases from the shared list, which would invalidate the iterators of a loop over
    // it. Swapping the entries out leaves it a separate list to erase from, and components that
    // awake meanwhile queue up for the next call.
    now.swap(pending);
    // A handle may have emptied since it was queued, hence the test in the loop.
    for (auto& h : now)
        if (h) h->CreateTween();
}

// Queueing instead of building leaves the object's state to be read later, at Start or at the
// first tween call that needs it.
void TweenAnimation::Awake() { Pending().emplace_back(this); }

// Does nothing when an earlier call has already made the tween.
void TweenAnimation::Start() { CreateTween(); }

void TweenAnimation::OnDestroy() {
    // Drops this component and also clears entries whose handles are empty, so the list does not
    // collect dead ones.
    std::erase_if(Pending(), [this](const Handle<TweenAnimation>& h) { return !h || h.Get() == this; });
    tween_.Kill();
}

// Can return a handle to a tween that has since been killed, because CreateTween builds just once.
Tween TweenAnimation::tween() {
    CreateTween();
    return tween_;
}

// Runs its body once per component. created_ is set before Build, so settings that yield no tween
// log their warning once and are not tried again, and a killed tween is not rebuilt.
void TweenAnimation::CreateTween() {
    if (created_) return;
    created_ = true;
    std::erase_if(Pending(), [this](const Handle<TweenAnimation>& h) { return !h || h.Get() == this; });
    GameObject& subject = target ? *target : gameObject();
    tween_ = Build(subject);
    if (!tween_.IsActive()) return;
    // The callbacks hold a handle and not a raw this, so they do nothing if they are called after
    // the component is gone.
    Handle<TweenAnimation> self(this);
    // The link goes to the object carrying the component, even when target names another one; that
    // is the object the DO handlers pass to Tweens. The relative flag has to be set before
    // ForceInit, because the driver's single Capture call takes it as an argument.
    tween_.SetLink(gameObject())
        .SetId(id)
        .SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetAutoKill(autoKill)
        .SetUnscaledTime(unscaledTime)
        .OnComplete([self] { if (self) self->onComplete.Invoke(); })
        .OnRewind([self] { if (self) self->onRewind.Invoke(); })
        .OnStepComplete([self] { if (self) self->onStepComplete.Invoke(); })
        .OnUpdate([self] { if (self) self->onUpdate.Invoke(); })
        .ForceInit();
    // Paused after ForceInit, so a waiting tween has already captured the state the object had
    // when the tween was made.
    if (!autoPlay) tween_.Pause();
}

// Maps the settings to one Tween factory call. An empty Tween means failure, and CreateTween stops
// on it without attaching callbacks.
Tween TweenAnimation::Build(GameObject& subject) {
    Transform& t = subject.transform();
    // Negative durations become 0, which TweenSystem::Create in turn raises to its shortest
    // length.
    const float d = std::max(0.f, duration);
    // Logs the component's path and id and yields the empty Tween, so each failing case is a
    // single return.
    auto problem = [&](const char* what) {
        LogWarning("[TweenAnimation] " + gameObject().Path() + " (id \"" + id + "\"): " + what);
        return Tween();
    };
    switch (animationType) {
        case TweenType::Move: return Tween::Move(t, endValue, d);
        case TweenType::LocalMove: return Tween::LocalMove(t, endValue, d);
        case TweenType::Rotate: return Tween::Rotate(t, endValueFloat, d, rotateMode);
        case TweenType::LocalRotate: return Tween::LocalRotate(t, endValueFloat, d, rotateMode);
        case TweenType::Scale: return Tween::Scale(t, endValue, d);
        case TweenType::UniformScale: return Tween::Scale(t, endValueFloat, d);
        case TweenType::Color:
        case TweenType::Fade: {
            // The registered sources are asked for the colour, so this code needs to know no
            // renderer type.
            ColorChannel channel = TweenColorSources::Find(subject);
            if (!channel) return problem("no colour to tween on the target");
            // Fade shares the channel lookup with Color but drives towards one number,
            // endValueFloat, instead of a whole colour.
            if (animationType == TweenType::Color)
                return Tween::To(channel.owner, std::move(channel.get), std::move(channel.set), endColor, d);
            return Tween::FadeTo(channel.owner, std::move(channel.get), std::move(channel.set), endValueFloat, d);
        }
        case TweenType::CameraSize: {
            auto* camera = subject.GetComponent<Camera>();
            if (!camera) return problem("no camera on the target");
            return Tween::CameraSize(*camera, endValueFloat, d);
        }
        case TweenType::Path:
        case TweenType::LocalPath:
            // Both path types share this check and differ just in the factory called.
            if (waypoints.empty()) return problem("a path needs waypoints");
            return animationType == TweenType::Path ? Tween::Path(t, waypoints, d, pathType, pathResolution)
                                           : Tween::LocalPath(t, waypoints, d, pathType, pathResolution);
    }
    // Reached when animationType holds a number outside the enum. The switch has no default, which
    // lets compilers warn about an enumerator without a case.
    return problem("unknown tween type");
}

// These act on every live tween that belongs to the object, so one call also drives the tweens of
// sibling TweenAnimation components.
void TweenAnimation::DOPlay() { Tweens::Play(gameObject()); }
void TweenAnimation::DOPause() { Tweens::Pause(gameObject()); }
void TweenAnimation::DOTogglePause() { Tweens::TogglePause(gameObject()); }
void TweenAnimation::DORestart() { Tweens::Restart(gameObject()); }
void TweenAnimation::DORewind() { Tweens::Rewind(gameObject()); }
void TweenAnimation::DOPlayForward() { Tweens::PlayForward(gameObject()); }
void TweenAnimation::DOPlayBackwards() { Tweens::PlayBackwards(gameObject()); }
void TweenAnimation::DOComplete() { Tweens::Complete(gameObject()); }
// After this the component stays without a live tween, since created_ is still set and CreateTween
// returns at once.
void TweenAnimation::DOKill() { Tweens::Kill(gameObject()); }

// Same object, narrowed to tweens whose id equals tweenId exactly; the match is case-sensitive and
// takes no patterns.
void TweenAnimation::DOPlayById(const std::string& tweenId) { Tweens::Play(gameObject(), tweenId); }
void TweenAnimation::DOPauseById(const std::string& tweenId) { Tweens::Pause(gameObject(), tweenId); }
void TweenAnimation::DORestartById(const std::string& tweenId) { Tweens::Restart(gameObject(), tweenId); }
void TweenAnimation::DORewindById(const std::string& tweenId) { Tweens::Rewind(gameObject(), tweenId); }
void TweenAnimation::DOPlayForwardById(const std::string& tweenId) { Tweens::PlayForward(gameObject(), tweenId); }
void TweenAnimation::DOPlayBackwardsById(const std::string& tweenId) {
    Tweens::PlayBackwards(gameObject(), tweenId);
}
void TweenAnimation::DOCompleteById(const std::string& tweenId) { Tweens::Complete(gameObject(), tweenId); }
void TweenAnimation::DOKillById(const std::string& tweenId) { Tweens::Kill(gameObject(), tweenId); }

// No object is passed here, so the id is matched across all live tweens, including those of other
// objects.
void TweenAnimation::DOPlayAllById(const std::string& tweenId) { Tweens::Play(tweenId); }
void TweenAnimation::DOPauseAllById(const std::string& tweenId) { Tweens::Pause(tweenId); }
void TweenAnimation::DORestartAllById(const std::string& tweenId) { Tweens::Restart(tweenId); }
void TweenAnimation::DORewindAllById(const std::string& tweenId) { Tweens::Rewind(tweenId); }
void TweenAnimation::DOPlayForwardAllById(const std::string& tweenId) { Tweens::PlayForward(tweenId); }
void TweenAnimation::DOPlayBackwardsAllById(const std::string& tweenId) { Tweens::PlayBackwards(tweenId); }

}  // namespace engine
