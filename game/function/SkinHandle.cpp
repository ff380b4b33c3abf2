/*
 * Loads a list of nickname and skin pairs from the scene and applies them to a skeleton. The
 * FieldCodec specialisation handles reading, writing and copying one pair, and has to be declared
 * before the registration of skinsList makes use of it. At run time Start may apply the first
 * pair, and the SetSkin handler applies pairs by nickname.
 */
#include "game/function/SkinHandle.h"

#include "engine/core/Registry.h"

namespace engine {

// A list entry in a scene: { "nickName": "...", "skinName": "..." }.
template <>
struct FieldCodec<Amberlane::Function::SkinHandle::Skins> {
    using Skins = Amberlane::Function::SkinHandle::Skins;
    static bool Read(const nlohmann::json& j, Skins& v, LoadContext& ctx, std::string_view key) {
        if (!j.is_object()) return detail::Fail(ctx, key, "expected { \"nickName\": ..., \"skinName\": ... }");
        const auto nick = j.find("nickName");
        const auto skin = j.find("skinName");
        // Both strings are checked before either is assigned, so a failed read leaves v as it was.
        if (nick == j.end() || !nick->is_string() || skin == j.end() || !skin->is_string())
            return detail::Fail(ctx, key, "expected the strings \"nickName\" and \"skinName\"");
        v.nickName = nick->get<std::string>();
        v.skinName = skin->get<std::string>();
        return true;
    }
    static nlohmann::json Write(const Skins& v) { return {{"nickName", v.nickName}, {"skinName", v.skinName}}; }
    // A pair holds only strings and no object handles, so there is nothing to remap.
    static void Copy(const Skins& a, Skins& b, const RemapTable&) { b = a; }
};

}  // namespace engine

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<SkinHandle>("SkinHandle")
                      .Field("autoSet0", &SkinHandle::autoSet0)
                      .Field("skeletonAnimator", &SkinHandle::skeletonAnimator)
                      .Field("skinsList", &SkinHandle::skinsList)
                      .Handler("SetSkin", &SkinHandle::SetSkin);

}  // namespace

void SkinHandle::Start() {
    engine::SkeletonComponent* skeleton = skeletonAnimator.Get();
    // front() on an empty list is undefined, hence the empty() test.
    if (autoSet0 && skeleton && !skinsList.empty()) skeleton->SetSkin(skinsList.front().skinName);
}

void SkinHandle::SetSkin(const std::string& nickName) {
    engine::SkeletonComponent* skeleton = skeletonAnimator.Get();
    if (!skeleton) return;
    for (const Skins& entry : skinsList)
        if (entry.nickName == nickName) skeleton->SetSkin(entry.skinName);
}

}  // namespace Amberlane::Function
