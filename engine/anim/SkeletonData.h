#pragma once
// Skeletal figure data from assets/anim/NAME.skel.json: parts drawn as sprites, named
// animations that move the whole figure or its parts, events, skins.
//
//   { "defaultMix": 0.0,                      // seconds of blending between animations
//     "parts": [ { "name": "body", "sprite": "art/bee_body.svg", "position": [0, 0], "rotation": 0,
//                  "scale": [1, 1], "color": [1, 1, 1, 1], "order": 0, "size": [1, 1] } ],
//     "skins": [ { "name": "red", "tint": [1, 0.6, 0.6, 1],
//                  "sprites": { "body": "art/bee_body_red.svg" }, "colors": { "wing": [1, 1, 1, 0.5] } } ],
//     "animations": [
//       { "name": "Fly", "duration": 1.0,
//         "figure": { "offset": [[0, 0, 0], [0.5, 0, 0.2]], "rotation": [[0, 0], [0.5, 10]],
//                     "scale": [[0, 1, 1]], "alpha": [[0, 1]] },
//         "parts": { "wing": { "rotation": [[0, -20], [0.25, 20]], "frames": [[0, "art/wing_a.svg"], [0.5, "art/wing_b.svg"]],
//                              "step": false } },
//         "events": [ { "name": "buzz", "time": 0.5, "int": 1, "float": 0.5, "string": "x" } ] } ] }
//
// Keys: offset and scale [t, x, y]; rotation (degrees) and alpha [t, v]; frames [t, sprite] (held).
// "size" is the part's drawn size in world units; without it the sprite's own size is used.
// Part positions are relative to the figure; the figure is relative to the object.
// A skin replaces part sprites, multiplies the tint and sets part colours; "default" is none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Keys.h"
#include "engine/base/Math.h"

namespace engine {

struct SkeletonPartData {
    std::string name;
    std::string sprite;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color;
    int order = 0;
    Vec2 size;  // 0 = the sprite's own size
};

using Vec2Key = Keyed<Vec2>;
using FloatKey = Keyed<float>;
using FrameKey = Keyed<std::string>;  // a sprite path

// Keyed channels of the figure or of one part; an empty list leaves that channel alone.
struct PoseTimelines {
    std::vector<Vec2Key> offset;
    std::vector<Vec2Key> scale;
    std::vector<FloatKey> rotation;
    std::vector<FloatKey> alpha;
    std::vector<FrameKey> frames;
    bool step = false;
};

struct SkeletonEventData {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds
    PoseTimelines figure;
    std::vector<std::pair<int, PoseTimelines>> parts;  // part index, channels
    std::vector<SkeletonEventData> events;             // sorted by time
};

struct SkinData {
    std::string name;
    Color tint;
    std::vector<std::pair<int, std::string>> sprites;  // part index, sprite
    std::vector<std::pair<int, Color>> colors;         // part index, colour
};

struct SkeletonData {
    std::string path;
    float defaultMix = 0;
    std::vector<SkeletonPartData> parts;
    std::vector<SkeletonAnimationData> animations;
    std::vector<SkinData> skins;

    int FindPart(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
};

// Tag for AssetRef fields that name skeleton data.
struct SkeletonDataAsset {
    static constexpr const char* kKind = "skel";
};

bool ParseSkeletonData(const nlohmann::json& j, const std::string& path, SkeletonData& out, std::string& error);
// "Bee", "Bee.skel.json" and "anim/Bee.skel.json" name assets/anim/Bee.skel.json. Cached until
// the world is reset; null with `error` set when the file is bad.
std::shared_ptr<const SkeletonData> LoadSkeletonData(std::string_view path, std::string& error);
void ClearSkeletonDataCache();

// Sampling helpers shared by the pose code.
const std::string* SampleFrames(const std::vector<FrameKey>& keys, float time);

}  // namespace engine
