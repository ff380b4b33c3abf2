#pragma once
// One clip bound to the objects it animates under a root object. Binding finds every curve's
// target once (child path, component, field); sampling then writes values without allocating.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Component;
struct FieldInfo;

class ClipBinding {
public:
    // Finds the targets of `clip` under `root`; a missing target is logged once here with `label`.
    void Bind(const AnimationClip& clip, GameObject& root, const std::string& label);
    bool isBound() const { return clip_ != nullptr; }
    // Writes every curve's value at `time` seconds into the clip.
    void Apply(float time);
    // Re-reads compound fields the clip animates only in part (a colour with only its alpha
    // keyed), so channels a script changed since are kept. Call it when the clip starts again.
    void Refresh();

private:
    enum class Shape { None, Transform, SpriteColor, SkeletonColor, Active, Sprite, Float, Int, Bool, Channel };
    struct Target {
        const Curve* curve = nullptr;
        Shape shape = Shape::None;
        Handle<GameObject> object;
        Handle<Component> component;
        const FieldInfo* field = nullptr;
        int group = -1;  // Channel: index into groups_
        const std::string* lastSprite = nullptr;
    };
    // A colour or vector field animated by channel: its value is kept here and written whole.
    struct Group {
        Handle<Component> component;
        const FieldInfo* field = nullptr;
        nlohmann::json value;
        bool dirty = false;
        bool partial = false;  // some channels are not keyed
    };
    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;
    std::vector<Group> groups_;
};

// Calls the registered handler `handler` on every component of `object` that has one;
// returns how many were called.
int SendAnimationEvent(GameObject& object, const std::string& handler, const ArgValue& arg);

}  // namespace engine
