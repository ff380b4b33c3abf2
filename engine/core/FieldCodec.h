/*
 * Picks, at compile time, the code that moves one field between JSON and memory. Read fills the
 * value in place and, on failure, reports under the field's key and returns false; Write returns
 * JSON; Copy takes a table from originals to clones. Plain values ignore that table, handles look
 * themselves up in it, and lists pass it on to their elements. Handle fields are the ones that
 * finish late: their Read only queues work with LoadContext::Defer, so the field must stay at its
 * address until that work has run.
 */
#pragma once
// How each field type is read from a scene file, written back (for tools and scripts) and
// copied into a clone. Specialise FieldCodec<T> for a new value type.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

using RemapTable = std::unordered_map<const Object*, Object*>;

// What a field reader may ask of the loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Finds an object by path: relative to the template root inside a prefab, else from the
    // scene roots ("Root/Child"), then from other loaded scenes.
    virtual GameObject* FindObject(std::string_view path) = 0;
    // Runs once every object of the load exists; returns false after reporting an error.
    virtual void Defer(std::function<bool()> resolve) = 0;
    virtual void Error(std::string_view key, std::string_view message) = 0;
    virtual bool CheckAsset(std::string_view kind, std::string_view path, std::string& why) = 0;
};

// Asset kinds (sprites, prefabs, animation data, sounds...) register a checker so a scene
// naming a missing asset is rejected when it loads.
class AssetCatalog {
public:
    using Checker = std::function<bool(std::string_view path, std::string& why)>;
    static void RegisterKind(const std::string& kind, Checker checker);
    static bool Check(std::string_view kind, std::string_view path, std::string& why);
};

// A field that names an asset by path. Kind is a tag type with `static constexpr const char* kKind`.
template <class Kind>
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

// Names of enum values, for scene files that spell enums by name.
template <class E>
struct EnumNames {
    // One list per enum type, empty until RegisterEnum fills it. With an empty list, names are
    // rejected while numbers still read.
    static std::vector<std::pair<std::string, int>>& List() {
        static std::vector<std::pair<std::string, int>> list;
        return list;
    }
};
// Replaces the whole list rather than adding to it. The constant result lets the call initialise a
// namespace-scope variable, which registers the names at start-up.
template <class E>
bool RegisterEnum(std::vector<std::pair<std::string, int>> names) {
    EnumNames<E>::List() = std::move(names);
    return true;
}

// Left undefined so that a field of an unsupported type fails to compile. The second parameter is
// where the specialisations below put their enable_if conditions.
template <class T, class = void>
struct FieldCodec;

namespace detail {
// Always returns false, so a reader can report and leave in one return statement.
inline bool Fail(LoadContext& ctx, std::string_view key, std::string_view what) {
    ctx.Error(key, what);
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& v, LoadContext& ctx, std::string_view key) {
        if (j.is_boolean()) { v = j.get<bool>(); return true; }
        // 0 reads as false and other whole numbers such as 1 as true; 1.0 is a JSON float and is
        // rejected.
        if (j.is_number_integer()) { v = j.get<int>() != 0; return true; }
        return detail::Fail(ctx, key, "expected true or false");
    }
    static nlohmann::json Write(bool v) { return v; }
    static void Copy(const bool& a, bool& b, const RemapTable&) { b = a; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& v, LoadContext& ctx, std::string_view key) {
        if (!j.is_number()) return detail::Fail(ctx, key, "expected a number");
        if constexpr (std::is_integral_v<T>) {
            // Goes by how the number is stored, not by its value: 3 passes, while 3.0 is a float
            // and is refused instead of being cut to a whole number.
            if (!j.is_number_integer()) return detail::Fail(ctx, key, "expected a whole number");
        }
        v = j.get<T>();
        return true;
    }
    static nlohmann::json Write(T v) { return v; }
    static void Copy(const T& a, T& b, const RemapTable&) { b = a; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& v, LoadContext& ctx, std::string_view key) {
        // A number is taken without consulting the name list, so a value that Write had to put out
        // as a number can be read back.
        if (j.is_number_integer()) { v = static_cast<E>(j.get<int>()); return true; }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<E>::List())
                if (name == j.get<std::string>()) { v = static_cast<E>(value); return true; }
            return detail::Fail(ctx, key, "unknown value \"" + j.get<std::string>() + "\"");
        }
        return detail::Fail(ctx, key, "expected an enum name or number");
    }
    // The first listed name with this value wins, so of two names for one value the earlier is
    // written. A value without a name goes out as its number.
    static nlohmann::json Write(E v) {
        for (auto& [name, value] : EnumNames<E>::List())
            if (value == static_cast<int>(v)) return name;
        return static_cast<int>(v);
    }
    static void Copy(const E& a, E& b, const RemapTable&) { b = a; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, LoadContext& ctx, std::string_view key) {
        if (!j.is_string()) return detail::Fail(ctx, key, "expected a string");
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Copy(const std::string& a, std::string& b, const RemapTable&) { b = a; }
};

bool ReadVector(const nlohmann::json& j, float* out, int n, LoadContext& ctx, std::string_view key);
bool ReadColor(const nlohmann::json& j, Color& c, LoadContext& ctx, std::string_view key);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& v, LoadContext& ctx, std::string_view key) {
        // Passes the address of x as the start of an array, so Vec2 must keep x and y as adjacent
        // floats in that order.
        return ReadVector(j, &v.x, 2, ctx, key);
    }
    static nlohmann::json Write(Vec2 v) { return {v.x, v.y}; }
    static void Copy(const Vec2& a, Vec2& b, const RemapTable&) { b = a; }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& v, LoadContext& ctx, std::string_view key) {
        return ReadVector(j, &v.x, 3, ctx, key);
    }
    static nlohmann::json Write(Vec3 v) { return {v.x, v.y, v.z}; }
    static void Copy(const Vec3& a, Vec3& b, const RemapTable&) { b = a; }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& c, LoadContext& ctx, std::string_view key) {
        return ReadColor(j, c, ctx, key);
    }
    // Writes four numbers, not a hex string, so channels are not rounded to steps of 1/255.
    // ReadColor accepts this form.
    static nlohmann::json Write(Color c) { return {c.r, c.g, c.b, c.a}; }
    static void Copy(const Color& a, Color& b, const RemapTable&) { b = a; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx, std::string_view key) {
        if (!j.is_array()) return detail::Fail(ctx, key, "expected a list");
        v.clear();
        // A Handle element's Read captures a reference to v[i]. Growing the list element by
        // element could move the storage and leave that reference dangling, so the full size is
        // set first.
        v.resize(j.size());  // stable addresses for deferred references
        bool ok = true;
        // Read stands left of && so that it still runs after an earlier failure; one load then
        // reports each bad element under its own key, such as "points[2]".
        for (size_t i = 0; i < j.size(); ++i)
            ok = FieldCodec<T>::Read(j[i], v[i], ctx, std::string(key) + "[" + std::to_string(i) + "]") && ok;
        return ok;
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
    // Goes element by element instead of assigning the vector, so that handles inside the list are
    // remapped too.
    static void Copy(const std::vector<T>& a, std::vector<T>& b, const RemapTable& map) {
        b.resize(a.size());
        for (size_t i = 0; i < a.size(); ++i) FieldCodec<T>::Copy(a[i], b[i], map);
    }
};

template <class Kind>
struct FieldCodec<AssetRef<Kind>> {
    static bool Read(const nlohmann::json& j, AssetRef<Kind>& v, LoadContext& ctx, std::string_view key) {
        // Null and the empty string both mean "no asset" and skip the catalog check.
        if (j.is_null()) { v.path.clear(); return true; }
        if (!j.is_string()) return detail::Fail(ctx, key, "expected an asset path");
        v.path = j.get<std::string>();
        if (v.path.empty()) return true;
        std::string why;
        if (!ctx.CheckAsset(Kind::kKind, v.path, why))
            return detail::Fail(ctx, key, std::string("missing ") + Kind::kKind + " \"" + v.path + "\"" +
                                              (why.empty() ? "" : ": " + why));
        return true;
    }
    static nlohmann::json Write(const AssetRef<Kind>& v) { return v.path; }
    static void Copy(const AssetRef<Kind>& a, AssetRef<Kind>& b, const RemapTable&) { b = a; }
};

// A reference to an object or to a component of an object, given by path.
template <class T>
struct FieldCodec<Handle<T>> {
    // Returning true means only that the path was queued. The target may be created later in the
    // same load, so a wrong path or a lacking component is reported when the deferred function
    // runs.
    static bool Read(const nlohmann::json& j, Handle<T>& v, LoadContext& ctx, std::string_view key) {
        if (j.is_null()) { v.Reset(); return true; }
        if (!j.is_string()) return detail::Fail(ctx, key, "expected an object path");
        std::string path = j.get<std::string>();
        // The key must be copied: the list reader passes a view of a temporary string that is gone
        // by the time the deferred function runs. v and ctx are captured by reference and must
        // outlive it.
        std::string keyName(key);
        ctx.Defer([&v, &ctx, path, keyName]() {
            GameObject* object = ctx.FindObject(path);
            if (!object) return detail::Fail(ctx, keyName, "no object \"" + path + "\"");
            if constexpr (std::is_same_v<T, GameObject>) {
                v = Handle<GameObject>(object);
            } else {
                T* c = object->GetComponent<T>();
                if (!c) return detail::Fail(ctx, keyName, "object \"" + path + "\" has no such component");
                v = Handle<T>(c);
            }
            return true;
        });
        return true;
    }
    // A component is written as the path of its object; Read finds it again from T. An empty or
    // dead handle becomes null, which Read turns into a reset.
    static nlohmann::json Write(const Handle<T>& v) {
        T* p = v.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return p->Path();
        else return p->gameObject().Path();
    }
    // A handle to something inside the cloned tree is turned to its clone, while one pointing
    // outside still refers to the original. The cast requires that the table pairs each object
    // with one of the same type.
    static void Copy(const Handle<T>& a, Handle<T>& b, const RemapTable& map) {
        T* p = a.Get();
        auto it = p ? map.find(p) : map.end();
        b = it != map.end() ? Handle<T>(static_cast<T*>(it->second)) : a;
    }
};

}  // namespace engine
