/*
 * Reads a scene name from JSON, either as a bare string or as an object holding it under
 * m_SceneName, and accepts it only if the world has that scene.
 */
#include "game/utility/SceneObject.h"

#include "engine/core/World.h"

bool engine::FieldCodec<Amberlane::Utility::SceneObject>::Read(const nlohmann::json& j,
                                                               Amberlane::Utility::SceneObject& v,
                                                               LoadContext& ctx, std::string_view key) {
    const nlohmann::json* name = &j;
    // An object without the key is left as it is and fails the string test below.
    if (j.is_object() && j.contains("m_SceneName")) name = &j["m_SceneName"];
    if (!name->is_string()) return detail::Fail(ctx, key, "expected a scene name");
    // Assigned before the existence check, so v holds the rejected name after that failure.
    v.m_SceneName = name->get<std::string>();
    if (!World::Instance().SceneExists(v.m_SceneName))
        return detail::Fail(ctx, key, "no scene named \"" + v.m_SceneName + "\"");
    return true;
}
