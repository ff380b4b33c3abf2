#pragma once
// A state machine read from assets/anim/NAME.json: parameters, states with clips, transitions.
//
//   { "parameters": [ { "name": "Open", "type": "trigger" },
//                     { "name": "IsOpen", "type": "bool", "default": false },
//                     { "name": "Status", "type": "int", "default": 0 },
//                     { "name": "Speed", "type": "float", "default": 1.0 } ],
//     "defaultState": "Idle",                   // default: the first state
//     "states": [ { "name": "Idle", "clip": "Idle", "speed": 1, "loop": true },
//                 { "name": "Opening", "clip": "Door_Open", "speedParameter": "Speed" },
//                 { "name": "Wait", "length": 2 },  // no clip: an empty state ("length" s, default 1)
//                 { "name": "Fly", "animation": "Fly_Loop", "loop": true } ],  // drives a skeleton
//     "transitions": [
//       { "from": "Idle", "to": "Opening", "conditions": [ "Open" ] },
//       { "from": "Any", "to": "Idle", "conditions": [ "!IsOpen", "Status == 2" ], "duration": 0.25 },
//       { "from": "Opening", "to": "Idle", "exitTime": 1.0 },
//       { "from": "Idle", "to": "Wait", "conditions": [ { "param": "Speed", "mode": "greater", "value": 2 } ],
//         "hasExitTime": true, "exitTime": 0.5, "offset": 0, "canTransitionToSelf": false } ],
//     "clips": { "Idle": { CLIP } } }           // clip format: AnimationClip.h
//
// A state's "clip" names an entry of "clips" or, failing that, assets/anim/CLIP.clip.json.
// Conditions: "Trigger", "Bool" or "!Bool", "Int == 2" / "!=" / ">" / "<", "Float > 0.5" / "<";
// or objects { "param", "mode": if|ifNot|true|false|equals|notEqual|greater|less, "value" }.
// Exit time is normalised (1 = the end of the clip). On a looping state an exit time up to 1
// is a point met once every loop; otherwise it is a threshold after which the transition
// fires as soon as its conditions hold. "duration" (seconds) keeps the old state playing
// that long before the switch. "animation" names the skeletal animation a AnimatorSkeleton
// plays in that state (default: the clip's name, else the state's).
// A transition needs conditions, an exit time or both. "Any" transitions are checked first.
//
// Controllers that share a state machine name it as their base and bring their own clips:
//   { "base": "anim/base/PanelStates.json", "rename": { "IsOpen": "IsShow" },
//     "states": [ ...added... ], "transitions": [ ...added... ], "clips": { ... } }
// The base's parameters, states and transitions come first, then the file's own; the file's
// "defaultState" and clips win over the base's. "rename" renames base parameters (and the
// conditions on them). A base has no base of its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Stable across runs and builds, so scripts can keep hashed names in constants.
constexpr int AnimatorHash(std::string_view name) {
    unsigned h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

enum class ParamType { Trigger, Bool, Int, Float };
const char* ParamTypeName(ParamType type);

struct ParamDef {
    std::string name;
    int hash = 0;
    ParamType type = ParamType::Trigger;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct Condition {
    int param = -1;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct Transition {
    int from = -1;  // -1 = any state
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds
    float offset = 0;    // normalised start time in the destination
    bool canTransitionToSelf = true;
};

struct StateDef {
    std::string name;
    int hash = 0;
    int clip = -1;  // index into clips, -1 for an empty state
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying speed
    bool loop = false;        // the clip's loop unless the state says otherwise
    float length = 1;         // seconds, for states without a clip
    std::string animation;    // skeletal animation for AnimatorSkeleton
    std::vector<int> transitions;  // indices into transitions, in file order
};

struct ControllerData {
    std::string path;  // "anim/Door.json"
    std::vector<ParamDef> parameters;
    std::vector<StateDef> states;
    std::vector<Transition> transitions;
    std::vector<int> anyTransitions;
    std::vector<AnimationClip> clips;
    int defaultState = 0;

    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;
    int FindState(std::string_view name) const;
    int FindState(int hash) const;
    // Clip length in seconds, or the state's "length" for an empty state.
    float ClipLength(int state) const;
};

// Tag for AssetRef fields that name a controller file.
struct AnimatorControllerAsset {
    static constexpr const char* kKind = "anim";
};

// "Door", "Door.json" and "anim/Door.json" all name assets/anim/Door.json.
std::string AnimAssetPath(std::string_view path, std::string_view extension = ".json");

// Reads and checks a controller; `error` names the key inside the file.
bool ParseController(const nlohmann::json& j, const std::string& path, ControllerData& out, std::string& error);
// Cached by path until the world is reset; null with `error` set when the file is bad.
std::shared_ptr<const ControllerData> LoadController(std::string_view path, std::string& error);
void ClearControllerCache();

}  // namespace engine
