/*
 * Drives a state machine whose definition is shared and read-only, while time, parameters and clip
 * bindings live in each animator. Nearly every entry point goes through Load first, so parameters
 * can be set or states queried before Awake, and the first such call enters the default state. A
 * step runs Advance (time, events, pose, finished hooks) and then either counts down a pending
 * transition or looks for a new one. Enter is the single place where the current state changes. It
 * raises serial_, which lets code that has just called a handler see that the handler moved the
 * animator elsewhere and stop using values of the old state.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Scene files refer to these fields and handlers by the quoted strings, so changing one breaks
// existing scenes. The handlers bind to the ByName variants because scene wiring passes
// std::string arguments.
const auto kReg = Register<Animator>("Animator")
                      .Field("controller", &Animator::controller)
                      .Field("speed", &Animator::speed)
                      .Field("onStateEntered", &Animator::onStateEntered)
                      .Field("onStateFinished", &Animator::onStateFinished)
                      .Handler("SetTrigger", &Animator::SetTriggerByName)
                      .Handler("ResetTrigger", &Animator::ResetTriggerByName)
                      .Handler("Play", &Animator::PlayByName);

// GetCurrentStateName returns a reference, so its result without a state needs an object that
// outlives the call.
const std::string& NoState() {
    static const std::string none;
    return none;
}

// Clip time for sampling: wrapped on loops, held at the ends otherwise.
float SampleTime(float time, float length, bool loop) {
    // With length 2, a looping time of 5 samples at 1. Time can be negative when a speed is
    // negative; fmod keeps the sign, so -0.5 becomes 1.5.
    if (!loop) return std::clamp(time, 0.f, length);
    float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

}  // namespace

// ---- set-up ----

void Animator::PrepareKeyedSprites(RenderContext& ctx) {
    // One not awake yet (under an inactive object) reads its controller from the shared cache
    // without entering a state; a controller that can't be read is reported when it loads.
    std::shared_ptr<const ControllerData> data = data_;
    std::string error;
    if (!data && !controller.empty()) data = LoadController(controller.path, error);
    if (!data) return;
    for (const AnimationClip& clip : data->clips)
        for (const Curve& curve : clip.curves) {
            if (curve.spriteKeys.empty()) continue;
            // An empty curve path means the animator's own object; otherwise the path is looked up
            // below it. Curves whose target or renderer is missing are skipped silently.
            Transform* tr = curve.path.empty() ? &transform() : transform().Find(curve.path);
            SpriteRenderer* renderer = tr ? tr->gameObject().GetComponent<SpriteRenderer>() : nullptr;
            if (!renderer) continue;
            for (const SpriteKey& key : curve.spriteKeys) renderer->PrepareSprite(ctx, key.value);
        }
}

// Reads the controller at most once per animator: loadTried_ is set before anything can fail, so a
// bad path is logged once and later calls just return false. Setting it first also stops
// recursion, since Enter below runs handlers that may call back into methods that use Load.
bool Animator::Load() {
    if (loadTried_) return data_ != nullptr;
    loadTried_ = true;
    if (controller.empty()) {
        LogWarning("[Animator] " + gameObject().Path() + ": no controller");
        return false;
    }
    std::string error;
    data_ = LoadController(controller.path, error);
    if (!data_) {
        LogError("[Animator] " + gameObject().Path() + ": " + error);
        return false;
    }
    // Parameters and binding slots must be sized before Enter, whose handlers may already set
    // parameters or play another state.
    params_.resize(data_->parameters.size());
    for (size_t i = 0; i < params_.size(); ++i) {
        const ParamDef& p = data_->parameters[i];
        params_[i] = {p.defaultBool, p.defaultInt, p.defaultFloat};
    }
    bindings_.resize(data_->states.size());
    Enter(data_->defaultState, 0);
    return true;
}

void Animator::Awake() { Load(); }
void Animator::OnEnable() {
    Load();
    AnimationSystem::Instance().Add(this);
}
void Animator::OnDisable() { AnimationSystem::Instance().Remove(this); }
void Animator::OnDestroy() { AnimationSystem::Instance().Remove(this); }

// Names the resolved file once data is loaded, and the path as written in the scene before that.
std::string Animator::Label() const {
    return gameObject().Path() + " (" + (data_ ? data_->path : controller.path) + ")";
}

// Entries are stored as "kind:name" and compared without building a string. The size test comes
// first, and it also keeps the last substr in range: "param:Open" must have 5 + 1 + 4 characters.
bool Animator::FirstWarning(std::string_view kind, std::string_view name) {
    for (const auto& w : warned_)
        if (w.size() == kind.size() + 1 + name.size() && std::string_view(w).substr(0, kind.size()) == kind &&
            std::string_view(w).substr(kind.size() + 1) == name)
            return false;
    warned_.push_back(std::string(kind) + ":" + std::string(name));
    return true;
}

// ---- parameters ----

int Animator::Param(std::string_view name, ParamType type) {
    // Returns an index into params_, or -1 for an unknown name or a wrong type. The ...At methods
    // accept -1 and then do nothing or return a default, so callers need no check of their own.
    if (!Load()) return -1;
    const int index = data_->FindParameter(name);
    if (index >= 0 && data_->parameters[size_t(index)].type == type) return index;
    if (FirstWarning("param", name)) {
        LogWarning("[Animator] " + Label() + ": " +
                   (index < 0 ? "no parameter \"" + std::string(name) + "\""
                              : "parameter \"" + std::string(name) + "\" is a " +
                                    ParamTypeName(data_->parameters[size_t(index)].type) + ", not a " +
                                    ParamTypeName(type)));
    }
    return -1;
}

int Animator::Param(int hash, ParamType type) {
    if (!Load()) return -1;
    const int index = data_->FindParameter(hash);
    if (index >= 0 && data_->parameters[size_t(index)].type == type) return index;
    // The warning is keyed by the number's digits, so the same parameter misused by name and by id
    // is logged once for each.
    const std::string id = std::to_string(hash);
    if (FirstWarning("param", id))
        LogWarning("[Animator] " + Label() + ": no " + ParamTypeName(type) + " parameter with id " + id);
    return -1;
}

bool Animator::HasParameter(std::string_view name) { return Load() && data_->FindParameter(name) >= 0; }

// Triggers and bools share the field b. A trigger stays set until a transition that tests it
// starts or it is reset, however many frames that takes.
void Animator::SetTriggerAt(int index) {
    if (index >= 0) params_[size_t(index)].b = true;
}
void Animator::ResetTriggerAt(int index) {
    if (index >= 0) params_[size_t(index)].b = false;
}
void Animator::SetBoolAt(int index, bool v) {
    if (index >= 0) params_[size_t(index)].b = v;
}
void Animator::SetIntAt(int index, int v) {
    if (index >= 0) params_[size_t(index)].i = v;
}
void Animator::SetFloatAt(int index, float v) {
    if (index >= 0) params_[size_t(index)].f = v;
}
// For index -1 the getters return false or zero.
bool Animator::BoolAt(int index) const { return index >= 0 && params_[size_t(index)].b; }
int Animator::IntAt(int index) const { return index >= 0 ? params_[size_t(index)].i : 0; }
float Animator::FloatAt(int index) const { return index >= 0 ? params_[size_t(index)].f : 0.f; }

// ---- states ----

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!Load()) return;
    const int state = data_->FindState(stateName);
    if (state < 0) {
        if (FirstWarning("state", stateName))
            LogWarning("[Animator] " + Label() + ": no state \"" + std::string(stateName) + "\"");
        return;
    }
    Enter(state, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (!Load()) return;
    const int state = data_->FindState(stateHash);
    if (state < 0) {
        const std::string id = std::to_string(stateHash);
        if (FirstWarning("state", id)) LogWarning("[Animator] " + Label() + ": no state with id " + id);
        return;
    }
    Enter(state, normalizedTime);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        if (Load() && FirstWarning("layer", std::to_string(layer)))
            LogWarning("[Animator] " + Label() + ": no layer " + std::to_string(layer) + " (only layer 0)");
        return;
    }
    Play(stateName, normalizedTime);
}

const std::string& Animator::GetCurrentStateName() {
    return Load() && current_ >= 0 ? data_->states[size_t(current_)].name : NoState();
}

bool Animator::IsInState(std::string_view name) { return Load() && current_ >= 0 && data_->states[size_t(current_)].name == name; }

float Animator::GetCurrentStateLength() {
    if (!Load() || current_ < 0) return 0;
    // A 2 second clip at state speed 0.5 lasts 4 seconds. At speed 0 the plain clip length is
    // returned to avoid dividing by zero. The animator's own speed is not counted here.
    const float s = std::fabs(StateSpeed(current_));
    return s > 0 ? StateLength(current_) / s : StateLength(current_);
}

float Animator::GetCurrentStateNormalizedTime() {
    if (!Load() || current_ < 0) return 0;
    return time_ / StateLength(current_);
}

float Animator::StateSpeed(int state) const {
    const StateDef& s = data_->states[size_t(state)];
    // The parameter is read on each call, so changing it takes effect on the next step without
    // re-entering the state. State speed 2 with a parameter of 0.5 gives 1.
    return s.speedParameter >= 0 ? s.speed * params_[size_t(s.speedParameter)].f : s.speed;
}

// Makes a state current at once and drops any running transition. The pose is written before
// onStateEntered, so handlers see the object as the new state shows it. The event must come last:
// a handler may call Play, and the nested Enter then has the final word.
void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    next_ = -1;
    time_ = normalizedTime * StateLength(state);
    fresh_ = true;
    ++serial_;
    const StateDef& def = data_->states[size_t(state)];
    if (def.clip >= 0) {
        ClipBinding& binding = bindings_[size_t(state)];
        // A state is bound when it is first entered, and later entries reuse that binding.
        if (!binding.isBound()) binding.Bind(data_->clips[size_t(def.clip)], gameObject(), Label());
        else binding.Refresh();
    }
    ApplyPose();
    onStateEntered.Invoke(def.name);
}

void Animator::ApplyPose() {
    const int clip = data_->states[size_t(current_)].clip;
    // A state without a clip writes nothing, so the object keeps the values the previous state
    // left.
    if (clip < 0) return;
    const AnimationClip& c = data_->clips[size_t(clip)];
    bindings_[size_t(current_)].Apply(SampleTime(time_, c.length, StateLoops(current_)));
}

// ---- stepping ----

void Animator::StepAnimation(float dt) {
    if (!Load() || current_ < 0) return;
    const float length = StateLength(current_);
    const float before = time_ / length;
    const bool first = fresh_;
    // When a handler moved the animator on, before and length belong to a state that has been
    // left, so no transition may be judged by them.
    if (!Advance(dt)) return;
    // While a transition is pending the old state keeps playing and no other transition is looked
    // for; triggers set meanwhile stay set. The countdown follows the animator's speed but not the
    // state's: a duration of 0.3 with dt 0.1 and speed 2 drops to 0.1, then ends on the second
    // step.
    if (next_ >= 0) {
        transitionLeft_ -= dt * speed;
        if (transitionLeft_ <= 0) Enter(next_, nextOffset_);
        return;
    }
    // On the first step the start instant counts as passed, so an exit time of 0 holds.
    TryTransitions(first ? before - 1e-6f : before, time_ / length);
}

bool Animator::Advance(float dt) {
    const unsigned serial = serial_;
    const float length = StateLength(current_);
    const float before = time_;
    const bool first = fresh_;
    // Cleared before any handler runs, because a handler that enters a state sets it again for
    // that state's first step.
    fresh_ = false;
    time_ += dt * speed * StateSpeed(current_);
    if (!FireEvents(before, time_, first)) return false;
    ApplyPose();
    // "Finished" once per end reached: every loop on looping states, once otherwise.
    const float b = before / length, a = time_ / length;
    int ends = 0;
    // Going from 0.9 to 2.1 loops crosses two ends. The cap of 4 bounds the handler calls of a
    // huge step, and playing backwards gives zero or less, so nothing fires.
    if (StateLoops(current_)) ends = std::min(4, int(std::floor(a)) - int(std::floor(b)));
    else ends = b < 1 && a >= 1 ? 1 : 0;
    for (int i = 0; i < ends; ++i) {
        onStateFinished.Invoke(data_->states[size_t(current_)].name);
        if (serial_ != serial || !isActiveAndEnabled()) return false;
    }
    return serial_ == serial;
}

// Returns false only when a handler changed the state or disabled the animator. Time that stands
// still or runs backwards fires no events.
bool Animator::FireEvents(float before, float after, bool first) {
    const int clipIndex = data_->states[size_t(current_)].clip;
    if (clipIndex < 0 || after <= before) return true;
    const AnimationClip& clip = data_->clips[size_t(clipIndex)];
    if (clip.events.empty()) return true;
    const unsigned serial = serial_;
    const float length = clip.length;
    // Calls the events in (lo, hi] of one pass, and at lo too when the pass starts there.
    auto fire = [&](float lo, float hi, bool withStart) {
        for (const ClipEvent& ev : clip.events) {
            // Stopping here relies on the clip's events being in ascending time order.
            if (ev.time > hi) break;
            if (ev.time < lo || (ev.time == lo && !withStart)) continue;
            if (SendAnimationEvent(gameObject(), ev.handler, ev.arg) == 0 && FirstWarning("event", ev.handler))
                LogWarning("[Animator] " + Label() + ": no component on the object has the handler \"" +
                           ev.handler + "\" that clip \"" + clip.name + "\" calls");
            // The remaining events belong to a state that was left or to an animator that is off,
            // so they are dropped.
            if (serial_ != serial || !isActiveAndEnabled()) return false;
        }
        return true;
    };
    if (!StateLoops(current_)) {
        // Time keeps growing after the end of a clip that doesn't loop, so steps that start there
        // must not fire its last events again.
        if (before >= length) return true;
        return fire(before, std::min(after, length), first);
    }
    // With length 2, a step from 1.5 to 4.5 covers pass 0 over (1.5, 2], pass 1 over [0, 2] and
    // pass 2 over [0, 0.5].
    long pass = long(std::floor(before / length));
    const long lastPass = long(std::floor(after / length));
    if (lastPass - pass > 4) pass = lastPass - 4;  // a huge step must not call handlers without end
    for (; pass <= lastPass; ++pass) {
        const float start = float(pass) * length;
        // A pass that begins inside the step takes its start instant; so does the first step.
        const bool withStart = before < start || first;
        // Bounds are relative to the pass. A step ending exactly on a loop boundary fires the
        // events at time 0 of the new pass right away; the next step begins there without its
        // start, so they don't fire twice.
        const float lo = std::max(before, start) - start;
        const float hi = std::min(after, start + length) - start;
        if (hi < lo || (hi == lo && !withStart)) continue;
        if (!fire(lo, hi, withStart)) return false;
    }
    return true;
}

bool Animator::Holds(const Transition& t, float before, float after) const {
    if (t.hasExitTime) {
        const float e = t.exitTime;
        // For e = 0.25, going from 0.9 to 1.3 passes the point, as floor(0.65) is 0 and
        // floor(1.05) is 1. If the conditions fail in that step, the transition waits for the next
        // loop.
        if (StateLoops(current_) && e <= 1) {
            // The point e of some loop lies in (before, after].
            if (after < e || std::floor(before - e) >= std::floor(after - e)) return false;
        } else if (after < e) {
            return false;
        }
    }
    // All conditions must hold, and an empty list holds. The parser has matched modes to parameter
    // types, so Equals and NotEqual read only ints here, with the float threshold rounded to a
    // whole number.
    for (const Condition& c : t.conditions) {
        const ParamValue& v = params_[size_t(c.param)];
        const ParamType type = data_->parameters[size_t(c.param)].type;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = v.b; break;
        case ConditionMode::IfNot: ok = !v.b; break;
        case ConditionMode::Equals: ok = v.i == int(std::lround(c.threshold)); break;
        case ConditionMode::NotEqual: ok = v.i != int(std::lround(c.threshold)); break;
        case ConditionMode::Greater: ok = type == ParamType::Int ? float(v.i) > c.threshold : v.f > c.threshold; break;
        case ConditionMode::Less: ok = type == ParamType::Int ? float(v.i) < c.threshold : v.f < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::TryTransitions(float before, float after) {
    for (int index : data_->anyTransitions) {
        const Transition& t = data_->transitions[size_t(index)];
        // Without this test, an "Any" transition whose condition stays true would restart its own
        // target again and again. A state's own transitions may lead back to it without the flag.
        if (!t.canTransitionToSelf && t.to == current_) continue;
        if (Holds(t, before, after)) return StartTransition(t);
    }
    for (int index : data_->states[size_t(current_)].transitions) {
        const Transition& t = data_->transitions[size_t(index)];
        if (Holds(t, before, after)) return StartTransition(t);
    }
}

// Triggers are used up when the transition starts, not when it ends, and before Enter, so a
// trigger set again by an onStateEntered handler is kept.
void Animator::StartTransition(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (data_->parameters[size_t(c.param)].type == ParamType::Trigger) params_[size_t(c.param)].b = false;
    if (t.duration <= 0) {
        Enter(t.to, t.offset);
        return;
    }
    next_ = t.to;
    nextOffset_ = t.offset;
    transitionLeft_ = t.duration;
}

}  // namespace engine
