#pragma once
// Builds objects from scene and prefab files. Two phases: create every object and component
// and read fields, then resolve references and wiring. Nothing runs until the caller makes
// the objects live, so a file with any problem can be dropped whole.
//
// Scene file: { "objects": [ OBJECT, ... ] }
// OBJECT: { "name": "Door", "active": true, "layer": 0, "position": [x, y, z], "rotation": deg,
//           "scale": [x, y], "components": [ { "type": "Camera", "enabled": true, FIELD: VALUE... } ],
//           "children": [ OBJECT, ... ] }
//      or { "prefab": "LevelUI", "name": ..., "position": ..., "active": ...,
//           "set": { "Child/Path": { "TypeName": { FIELD: VALUE } } }, "children": [ ... ] }
// References are object paths from a scene root ("Door/Handle"); inside a prefab file they
// are relative to the prefab's root ("" or "." is the root itself).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace engine {

struct LoadProblem {
    std::string file;
    std::string object;
    std::string key;
    std::string message;
    std::string Line() const;  // "FILE: object "PATH", key "KEY": MESSAGE"
};

class SceneLoader {
public:
    static std::string ScenePath(std::string_view name);   // assets/scenes/NAME.json
    static std::string PrefabPath(std::string_view name);  // assets/prefabs/NAME.json

    // Parses JSON with comments; any JSON error becomes one problem naming the file.
    static bool Parse(const std::string& label, const std::string& text, nlohmann::json& out,
                      std::vector<LoadProblem>& problems);
    static bool ParseFile(const std::string& label, const std::string& path, nlohmann::json& out,
                          std::vector<LoadProblem>& problems);

    // Creates the objects of `doc` in `scene` (under `parent` when given); returns the roots
    // it made. On any problem everything made is removed again and false is returned.
    static bool Build(const std::string& label, const nlohmann::json& doc, Scene& scene, Transform* parent,
                      std::vector<GameObject*>& roots, std::vector<LoadProblem>& problems);
};

}  // namespace engine
