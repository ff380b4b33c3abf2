#pragma once
// An animation clip: keyframed curves on an object and its children, plus keyframe events.
//
// Clip JSON (inside a controller's "clips" map, or alone in assets/anim/NAME.clip.json):
//   { "length": 1.0,            // seconds; default: the last key or event time
//     "loop": true,             // default false; a state may override it
//     "frameRate": 60,          // lets keys give "frame" in place of "t"
//     "curves": [
//       { "path": "",           // "" = the animated object, else "Child/Sub"
//         "property": "position.x",
//         "step": false,        // hold each key until the next instead of blending
//         "keys": [ [0, 0.0], [0.5, 2.0], { "t": 1.0, "v": 0.0 }, { "frame": 90, "v": 1 } ] },
//       { "path": "Lid", "property": "sprite", "keys": [ [0, "art/lid_a.svg"], [0.5, "art/lid_b.svg"] ] } ],
//     "events": [ { "t": 0.5, "handler": "OnCallback" }, { "frame": 30, "handler": "Add", "arg": 2 } ] }
//
// Properties: position.x|y|z (local), rotation (local degrees), scale.x|y|z (local),
// color.r|g|b|a (the SpriteRenderer, or the skeleton tint on an object without one),
// active (step; 0 = off), sprite (string keys; the SpriteRenderer's sprite path),
// and TYPE.FIELD or TYPE.FIELD.r|g|b|a|x|y|z: a registered field of a component on the target
// (number or bool fields, or one channel of a colour or vector field).
// An event calls the registered handler of that name, with the optional bool/int/float/string
// "arg", on every component of the animated object that has it.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Keys.h"
#include "engine/core/Value.h"

namespace engine {

enum class CurveTarget {
    PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, ScaleZ,
    ColorR, ColorG, ColorB, ColorA, Active, Sprite, Field
};

using Keyframe = Keyed<float>;
using SpriteKey = Keyed<std::string>;  // a sprite path

struct Curve {
    std::string path;      // "" for the animated object itself
    std::string property;  // as written in the file, for messages
    CurveTarget target = CurveTarget::PositionX;
    bool step = false;
    std::vector<Keyframe> keys;         // sorted by time
    std::vector<SpriteKey> spriteKeys;  // sprite curves only
    // Field curves: the component type, its field and an optional channel (0..3) of a compound value.
    std::string componentType;
    std::string fieldName;
    int channel = -1;

    float Evaluate(float time) const;
    const std::string* SpriteAt(float time) const;  // null before the first key
};

struct ClipEvent {
    float time = 0;
    std::string handler;
    ArgValue arg;  // monostate when the event has no argument
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds, > 0
    bool loop = false;
    float frameRate = 60;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;  // sorted by time
};

// Reads one clip; on failure `error` names the key inside the clip ("curves[2].property: ...").
bool ParseClip(const nlohmann::json& j, std::string name, AnimationClip& out, std::string& error);

// Shared by clip and skeleton readers: a key time given as "t", "time" or "frame".
bool ReadKeyTime(const nlohmann::json& key, float frameRate, float& time, std::string& error);

}  // namespace engine
