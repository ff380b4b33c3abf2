#pragma once
// A scene name set in a scene file. Written as the name itself ("Managers"); a name with no
// scene file rejects the scene that sets it, so a typo shows at load, not at boot.
#include <string>

#include "engine/core/FieldCodec.h"

namespace Amberlane::Utility {

struct SceneObject {
    std::string m_SceneName;

    SceneObject() = default;
    SceneObject(std::string sceneName) : m_SceneName(std::move(sceneName)) {}
    operator const std::string&() const { return m_SceneName; }
};

}  // namespace Amberlane::Utility

template <>
struct engine::FieldCodec<Amberlane::Utility::SceneObject> {
    static bool Read(const nlohmann::json& j, Amberlane::Utility::SceneObject& v, LoadContext& ctx,
                     std::string_view key);
    static nlohmann::json Write(const Amberlane::Utility::SceneObject& v) { return v.m_SceneName; }
    static void Copy(const Amberlane::Utility::SceneObject& a, Amberlane::Utility::SceneObject& b,
                     const RemapTable&) {
        b = a;
    }
};
