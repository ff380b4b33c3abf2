#pragma once
// Animator: runs a state machine (AnimatorController.h) on its object and plays the current
// state's clip (AnimationClip.h) on the object and its children.
//
// Scene fields: "controller": "anim/Door.json" (checked when the scene loads), "speed" (1),
// "enabled", and events "onStateEntered" / "onStateFinished" with the state's name.
// Handlers for scene wiring: SetTrigger(name), ResetTrigger(name), Play(state).
//
// Each frame (animation phase): the state's time advances by dt * speed * state speed, the
// clip's events in that span call their handlers, the clip's curves are written, then
// transitions are checked ("Any" first, then the state's own, in file order). The first
// whose exit time and conditions hold fires, using up the triggers it tested. On a looping
// state an exit time up to 1 is a point met once per loop; otherwise the exit time is a
// threshold: from then on the transition fires as soon as its conditions hold. A transition
// with a duration lets the old state play that long, then the new state starts at its offset.
// "Finished" fires when a state reaches its end (every loop for looping states).
// Parameters can be set at any time, also before the first frame; an unknown name or one of
// another type is logged once per animator and name. The state and parameters are kept
// while the animator is disabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct RenderContext;

class Animator : public Component {
public:
    AssetRef<AnimatorControllerAsset> controller;
    float speed = 1;
    Event<const std::string&> onStateEntered;
    Event<const std::string&> onStateFinished;

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    void SetTrigger(std::string_view name) { SetTriggerAt(Param(name, ParamType::Trigger)); }
    void SetTrigger(int id) { SetTriggerAt(Param(id, ParamType::Trigger)); }
    void ResetTrigger(std::string_view name) { ResetTriggerAt(Param(name, ParamType::Trigger)); }
    void ResetTrigger(int id) { ResetTriggerAt(Param(id, ParamType::Trigger)); }
    void SetBool(std::string_view name, bool value) { SetBoolAt(Param(name, ParamType::Bool), value); }
    void SetBool(int id, bool value) { SetBoolAt(Param(id, ParamType::Bool), value); }
    void SetInteger(std::string_view name, int value) { SetIntAt(Param(name, ParamType::Int), value); }
    void SetInteger(int id, int value) { SetIntAt(Param(id, ParamType::Int), value); }
    void SetFloat(std::string_view name, float value) { SetFloatAt(Param(name, ParamType::Float), value); }
    void SetFloat(int id, float value) { SetFloatAt(Param(id, ParamType::Float), value); }
    bool GetBool(std::string_view name) { return BoolAt(Param(name, ParamType::Bool)); }
    bool GetBool(int id) { return BoolAt(Param(id, ParamType::Bool)); }
    int GetInteger(std::string_view name) { return IntAt(Param(name, ParamType::Int)); }
    int GetInteger(int id) { return IntAt(Param(id, ParamType::Int)); }
    float GetFloat(std::string_view name) { return FloatAt(Param(name, ParamType::Float)); }
    float GetFloat(int id) { return FloatAt(Param(id, ParamType::Float)); }
    bool IsTriggerSet(std::string_view name) { return BoolAt(Param(name, ParamType::Trigger)); }
    bool HasParameter(std::string_view name);

    // Jumps to a state now (no transition); normalizedTime 0..1 is a point in its clip
    // (values past 1 wrap on looping states). An unknown state is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void Play(int stateHash, float normalizedTime = 0);
    // The same with a layer: a machine has one layer, 0 (-1 also means it).
    void Play(std::string_view stateName, int layer, float normalizedTime);

    const std::string& GetCurrentStateName();  // "" without a controller
    bool IsInState(std::string_view name);
    bool IsInTransition() const { return next_ >= 0; }
    // Seconds of one pass through the current state (its clip length / |state speed|).
    float GetCurrentStateLength();
    // Time in the current state over its clip length; grows past 1 (whole loops count up).
    float GetCurrentStateNormalizedTime();
    const ControllerData* data() { Load(); return data_.get(); }
    // Index of the current state in data()->states, -1 without one.
    int GetCurrentStateIndex() { Load(); return current_; }
    // Grows by one each time a state is entered (also re-entering the same state).
    unsigned stateEntries() const { return serial_; }

    // Advances by dt game seconds; the animation system calls it once a frame.
    void StepAnimation(float dt);
    // Makes the rasters of the sprites its clips switch renderers under it to (a scene's
    // load frame), so a flipbook's later frames show without a hitch.
    void PrepareKeyedSprites(RenderContext& ctx);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Scene handlers (string arguments).
    void SetTriggerByName(const std::string& name) { SetTrigger(std::string_view(name)); }
    void ResetTriggerByName(const std::string& name) { ResetTrigger(std::string_view(name)); }
    void PlayByName(const std::string& state) { Play(std::string_view(state)); }

private:
    struct ParamValue {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    bool Load();
    int Param(std::string_view name, ParamType type);
    int Param(int hash, ParamType type);
    // True the first time for (kind, name) on this animator.
    bool FirstWarning(std::string_view kind, std::string_view name);
    void SetTriggerAt(int index);
    void ResetTriggerAt(int index);
    void SetBoolAt(int index, bool v);
    void SetIntAt(int index, int v);
    void SetFloatAt(int index, float v);
    bool BoolAt(int index) const;
    int IntAt(int index) const;
    float FloatAt(int index) const;

    float StateSpeed(int state) const;
    float StateLength(int state) const { return data_->ClipLength(state); }
    bool StateLoops(int state) const { return data_->states[size_t(state)].loop; }
    void Enter(int state, float normalizedTime);
    // Moves the current state's time on, runs its events and hooks; false when a handler
    // moved the animator elsewhere (another state, disabled) in the meantime.
    bool Advance(float dt);
    bool FireEvents(float before, float after, bool first);
    void ApplyPose();
    bool Holds(const Transition& t, float before, float after) const;
    void TryTransitions(float before, float after);
    void StartTransition(const Transition& t);
    std::string Label() const;

    std::shared_ptr<const ControllerData> data_;
    bool loadTried_ = false;
    std::vector<ParamValue> params_;
    std::vector<ClipBinding> bindings_;  // one per state, bound on first entry
    int current_ = -1;
    float time_ = 0;  // seconds into the current state's clip, unwrapped
    bool fresh_ = false;  // no step since entering: events at the start time still fire
    int next_ = -1;       // destination of the running transition
    float nextOffset_ = 0;
    float transitionLeft_ = 0;
    unsigned serial_ = 0;  // counts state changes, to notice handlers that change state
    std::vector<std::string> warned_;
};

}  // namespace engine
