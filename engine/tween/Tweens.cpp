/*
 * Applies one control operation to a group of tweens chosen by id, by object or by both. A typical
 * call pairs a small function with a selector, ById or ByObject, which first makes the pending
 * scene tweens and then has TweenSystem::ForEach run the function on the live matches. The number
 * returned by such a call counts the matched tweens, whether or not the operation changed them.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenSet.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

using Op = void (*)(TweenCore&);

TweenSystem& Sys() { return TweenSystem::Instance(); }

void DoPlay(TweenCore& t) { Sys().Play(t); }
void DoPause(TweenCore& t) { Sys().Pause(t); }
// Decided per tween, so a mixed set swaps: running ones pause and paused ones play, except where
// Play refuses, as with a finished forward tween.
void DoTogglePause(TweenCore& t) {
    if (t.playing) Sys().Pause(t);
    else Sys().Play(t);
}
// Passing true makes the tween wait out its start delay again.
void DoRestart(TweenCore& t) { Sys().Restart(t, true); }
void DoRewind(TweenCore& t) { Sys().Rewind(t); }
void DoPlayForward(TweenCore& t) { Sys().PlayForward(t); }
void DoPlayBackwards(TweenCore& t) { Sys().PlayBackwards(t); }
void DoComplete(TweenCore& t) { Sys().Complete(t); }
void DoKill(TweenCore& t) { Sys().Kill(t, false); }
// Completing comes first and does nothing for endless tweens, so those stop where they are.
void DoCompleteAndKill(TweenCore& t) { Sys().Kill(t, true); }

int ById(std::string_view id, Op op) {
    TweenAnimation::CreatePendingTweens();
    return Sys().ForEach([id](const TweenCore& t) { return t.id == id; }, op);
}
int ByObject(GameObject& object, std::string_view id, Op op) {
    TweenAnimation::CreatePendingTweens();
    Handle<GameObject> guard(&object);  // a callback may destroy it on the way
    // guard is tested first, so once the object is gone the remaining tweens fail to match and
    // BelongsTo is not reached.
    return Sys().ForEach([&](const TweenCore& t) { return guard && t.id == id && t.BelongsTo(*guard); }, op);
}
int ByObject(GameObject& object, Op op) {
    TweenAnimation::CreatePendingTweens();
    Handle<GameObject> guard(&object);
    return Sys().ForEach([&](const TweenCore& t) { return guard && t.BelongsTo(*guard); }, op);
}

}  // namespace

int Tweens::Play(std::string_view id) { return ById(id, DoPlay); }
int Tweens::Pause(std::string_view id) { return ById(id, DoPause); }
int Tweens::Restart(std::string_view id) { return ById(id, DoRestart); }
int Tweens::Rewind(std::string_view id) { return ById(id, DoRewind); }
int Tweens::PlayForward(std::string_view id) { return ById(id, DoPlayForward); }
int Tweens::PlayBackwards(std::string_view id) { return ById(id, DoPlayBackwards); }
int Tweens::Complete(std::string_view id) { return ById(id, DoComplete); }
int Tweens::Kill(std::string_view id) { return ById(id, DoKill); }

int Tweens::Play(GameObject& o, std::string_view id) { return ByObject(o, id, DoPlay); }
int Tweens::Pause(GameObject& o, std::string_view id) { return ByObject(o, id, DoPause); }
int Tweens::Restart(GameObject& o, std::string_view id) { return ByObject(o, id, DoRestart); }
int Tweens::Rewind(GameObject& o, std::string_view id) { return ByObject(o, id, DoRewind); }
int Tweens::PlayForward(GameObject& o, std::string_view id) { return ByObject(o, id, DoPlayForward); }
int Tweens::PlayBackwards(GameObject& o, std::string_view id) { return ByObject(o, id, DoPlayBackwards); }
int Tweens::Complete(GameObject& o, std::string_view id) { return ByObject(o, id, DoComplete); }
int Tweens::Kill(GameObject& o, std::string_view id) { return ByObject(o, id, DoKill); }

int Tweens::Play(GameObject& o) { return ByObject(o, DoPlay); }
int Tweens::Pause(GameObject& o) { return ByObject(o, DoPause); }
int Tweens::TogglePause(GameObject& o) { return ByObject(o, DoTogglePause); }
int Tweens::Restart(GameObject& o) { return ByObject(o, DoRestart); }
int Tweens::Rewind(GameObject& o) { return ByObject(o, DoRewind); }
int Tweens::PlayForward(GameObject& o) { return ByObject(o, DoPlayForward); }
int Tweens::PlayBackwards(GameObject& o) { return ByObject(o, DoPlayBackwards); }
int Tweens::Complete(GameObject& o) { return ByObject(o, DoComplete); }
int Tweens::Kill(GameObject& o, bool complete) { return ByObject(o, complete ? DoCompleteAndKill : DoKill); }

// Does not make pending tweens, so a component whose tween is not made yet does not count. A tween
// waiting out its delay does, because Step needs playing set during the delay too.
bool Tweens::IsTweening(GameObject& o) {
    bool any = false;
    Sys().ForEach([&](const TweenCore& t) { return t.BelongsTo(o) && t.playing; }, [&](TweenCore&) { any = true; });
    return any;
}

int Tweens::ActiveCount() { return Sys().ActiveCount(); }
// Leaves the pending list alone, so components that have not started yet still make their tweens
// later.
void Tweens::KillAll() { Sys().KillAll(); }

}  // namespace engine
