/*
 * Reads skeleton files into SkeletonData, checking the shape of the values it reads, and keeps the
 * parsed results in a cache shared by the loads that follow. Parts are read first because skins
 * and animations refer to them by name in the file but by index in memory. The readers return
 * false at the first problem, with its place in the file written to the error text. Key times and
 * event times are gathered on the way to give each animation its length, and keys and events end
 * up sorted by time for the samplers.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Assets.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneLoader.h"

namespace engine {

namespace {

// Builds the place names used in errors, such as parts[2] for the third part.
std::string At(std::string_view list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// Writes to out only when both numbers are valid, so a failed read leaves the default in place.
bool ReadVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Takes three or four numbers; with three, alpha stays 1, so [1, 0.5, 0] reads as (1, 0.5, 0, 1).
// The result is assigned only after every entry has been checked.
bool ReadColorValue(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Reads one channel of any key type. The caller's read function checks the entry's length and
// takes the value, while this function handles what the channels share: the time, the error place
// and the sorting. lastTime only grows, so one variable can be passed through all the channels of
// an animation.
template <class T, class ReadValue>
bool ReadKeys(const nlohmann::json& j, const std::string& key, std::vector<Keyed<T>>& out, float& lastTime,
              std::string& error, ReadValue read, const char* shape) {
    if (!j.is_array()) { error = key + ": expected a list of keys"; return false; }
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        Keyed<T> item;
        // The order matters: the entry must be known to be a non-empty array before its first
        // element is looked at, and read relies on that too.
        if (!k.is_array() || k.empty() || !k[0].is_number() || !read(k, item)) {
            error = At(key, i) + ": expected " + shape;
            return false;
        }
        item.time = k[0].get<float>();
        if (item.time < 0) { error = At(key, i) + ": time must not be negative"; return false; }
        lastTime = std::max(lastTime, item.time);
        out.push_back(std::move(item));
    }
    // Files may list keys in any order, but the samplers search by time and need them sorted. The
    // sort is stable, so two keys at one time keep their file order and make a jump: with keys at
    // 0, 1, 1 and 2, values blend towards the first key at 1 and continue from the second.
    SortKeys(out);
    return true;
}

// Reads the channels of the figure or of one part, sending each by its name to ReadKeys with the
// matching value reader. An unknown channel is an error, so a misspelt name can't pass unnoticed.
bool ReadTimelines(const nlohmann::json& j, const std::string& key, PoseTimelines& out, float& lastTime,
                   std::string& error) {
    if (!j.is_object()) { error = key + ": expected an object of channels"; return false; }
    // Element 0 is the time, which ReadKeys takes itself, so the sizes checked in these readers
    // are one more than the number of values.
    auto vec2 = [](const nlohmann::json& k, Vec2Key& v) {
        if (k.size() != 3 || !k[1].is_number() || !k[2].is_number()) return false;
        v.value = {k[1].get<float>(), k[2].get<float>()};
        return true;
    };
    auto number = [](const nlohmann::json& k, FloatKey& v) {
        if (k.size() != 2 || !k[1].is_number()) return false;
        v.value = k[1].get<float>();
        return true;
    };
    auto frame = [](const nlohmann::json& k, FrameKey& v) {
        if (k.size() != 2 || !k[1].is_string()) return false;
        v.value = k[1].get<std::string>();
        return true;
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string channel = key + "." + it.key();
        bool ok = true;
        if (it.key() == "offset") ok = ReadKeys(*it, channel, out.offset, lastTime, error, vec2, "[t, x, y]");
        else if (it.key() == "scale") ok = ReadKeys(*it, channel, out.scale, lastTime, error, vec2, "[t, x, y]");
        else if (it.key() == "rotation") ok = ReadKeys(*it, channel, out.rotation, lastTime, error, number, "[t, degrees]");
        else if (it.key() == "alpha") ok = ReadKeys(*it, channel, out.alpha, lastTime, error, number, "[t, alpha]");
        else if (it.key() == "frames") ok = ReadKeys(*it, channel, out.frames, lastTime, error, frame, "[t, sprite]");
        else if (it.key() == "step") {
            // One flag for the whole set of channels, not for a single one; its place among them
            // in the file makes no difference.
            if (!it->is_boolean()) { error = channel + ": expected true or false"; return false; }
            out.step = it->get<bool>();
        } else {
            error = channel + ": unknown channel (offset, scale, rotation, alpha, frames, step)";
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

// Appends the parts in file order, and that position becomes the index used by skins, timelines
// and poses. A file without a parts list is valid and gives an empty skeleton.
bool ReadParts(const nlohmann::json& j, SkeletonData& out, std::string& error) {
    auto list = j.find("parts");
    if (list == j.end()) return true;
    if (!list->is_array()) { error = "parts: expected a list"; return false; }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& p = (*list)[i];
        const std::string key = At("parts", i);
        SkeletonPartData part;
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            error = key + ".name: expected a name";
            return false;
        }
        part.name = p["name"].get<std::string>();
        // Looks through the parts added so far. Names must be unique because FindPart returns the
        // first match, which would leave a second part of that name out of reach.
        if (out.FindPart(part.name) >= 0) { error = key + ".name: \"" + part.name + "\" is declared twice"; return false; }
        for (auto it = p.begin(); it != p.end(); ++it) {
            const std::string& k = it.key();
            bool ok = true;
            // Already read above; without this it would be reported as an unknown key.
            if (k == "name") continue;
            if (k == "sprite") { ok = it->is_string(); if (ok) part.sprite = it->get<std::string>(); }
            else if (k == "position") ok = ReadVec2(*it, part.position);
            else if (k == "scale") ok = ReadVec2(*it, part.scale);
            else if (k == "size") ok = ReadVec2(*it, part.size);
            else if (k == "rotation") { ok = it->is_number(); if (ok) part.rotation = it->get<float>(); }
            else if (k == "order") { ok = it->is_number_integer(); if (ok) part.order = it->get<int>(); }
            else if (k == "color") ok = ReadColorValue(*it, part.color);
            else { error = key + "." + k + ": unknown key"; return false; }
            // Shared by the branches above, which leave ok false when the value has the wrong type
            // or shape.
            if (!ok) { error = key + "." + k + ": wrong kind of value"; return false; }
        }
        out.parts.push_back(std::move(part));
    }
    return true;
}

// Needs the parts to be read already, since the names in a skin are turned into part indices here.
// A name that matches no part fails the load.
bool ReadSkins(const nlohmann::json& j, SkeletonData& out, std::string& error) {
    auto list = j.find("skins");
    if (list == j.end()) return true;
    if (!list->is_array()) { error = "skins: expected a list"; return false; }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& s = (*list)[i];
        const std::string key = At("skins", i);
        SkinData skin;
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
            error = key + ".name: expected a name";
            return false;
        }
        skin.name = s["name"].get<std::string>();
        if (out.FindSkin(skin.name)) { error = key + ".name: \"" + skin.name + "\" is declared twice"; return false; }
        // The tint is optional: if it is missing, the reader isn't called and the skin keeps its
        // default.
        if (auto t = s.find("tint"); t != s.end() && !ReadColorValue(*t, skin.tint)) {
            error = key + ".tint: expected a colour";
            return false;
        }
        // Both maps are keyed by part name and share the lookup and its errors; only the kind of
        // value differs.
        for (const char* map : {"sprites", "colors"}) {
            auto m = s.find(map);
            if (m == s.end()) continue;
            if (!m->is_object()) { error = key + "." + map + ": expected an object by part name"; return false; }
            for (auto it = m->begin(); it != m->end(); ++it) {
                const std::string k = key + "." + map + "." + it.key();
                const int part = out.FindPart(it.key());
                if (part < 0) { error = k + ": no part \"" + it.key() + "\""; return false; }
                if (std::string_view(map) == "sprites") {
                    if (!it->is_string()) { error = k + ": expected a sprite path"; return false; }
                    skin.sprites.emplace_back(part, it->get<std::string>());
                } else {
                    Color c;
                    if (!ReadColorValue(*it, c)) { error = k + ": expected a colour"; return false; }
                    skin.colors.emplace_back(part, c);
                }
            }
        }
        out.skins.push_back(std::move(skin));
    }
    return true;
}

// Reads the figure's timelines, the parts' timelines and the events of each animation, then
// settles its duration. Like ReadSkins, it needs the parts first.
bool ReadAnimations(const nlohmann::json& j, SkeletonData& out, std::string& error) {
    auto list = j.find("animations");
    if (list == j.end()) return true;
    if (!list->is_array()) { error = "animations: expected a list"; return false; }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& a = (*list)[i];
        const std::string key = At("animations", i);
        SkeletonAnimationData anim;
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
            error = key + ".name: expected a name";
            return false;
        }
        anim.name = a["name"].get<std::string>();
        if (out.FindAnimation(anim.name)) { error = key + ".name: \"" + anim.name + "\" is declared twice"; return false; }
        // Starts again for each animation and collects the latest time over the figure, the parts
        // and the events.
        float lastTime = 0;
        if (auto f = a.find("figure"); f != a.end() && !ReadTimelines(*f, key + ".figure", anim.figure, lastTime, error))
            return false;
        if (auto p = a.find("parts"); p != a.end()) {
            if (!p->is_object()) { error = key + ".parts: expected an object by part name"; return false; }
            for (auto it = p->begin(); it != p->end(); ++it) {
                const std::string k = key + ".parts." + it.key();
                const int part = out.FindPart(it.key());
                if (part < 0) { error = k + ": no part \"" + it.key() + "\""; return false; }
                PoseTimelines t;
                if (!ReadTimelines(*it, k, t, lastTime, error)) return false;
                anim.parts.emplace_back(part, std::move(t));
            }
        }
        if (auto e = a.find("events"); e != a.end()) {
            if (!e->is_array()) { error = key + ".events: expected a list"; return false; }
            for (size_t n = 0; n < e->size(); ++n) {
                const auto& ev = (*e)[n];
                const std::string k = key + "." + At("events", n);
                SkeletonEventData data;
                if (!ev.is_object() || !ev.contains("name") || !ev["name"].is_string()) { error = k + ".name: expected a name"; return false; }
                data.name = ev["name"].get<std::string>();
                // The tests run left to right, so the number is read only once it is known to
                // exist and to be numeric.
                if (!ev.contains("time") || !ev["time"].is_number() || ev["time"].get<float>() < 0) {
                    error = k + ".time: expected seconds";
                    return false;
                }
                data.time = ev["time"].get<float>();
                if (auto v = ev.find("int"); v != ev.end()) {
                    if (!v->is_number_integer()) { error = k + ".int: expected a whole number"; return false; }
                    data.intValue = v->get<int>();
                }
                if (auto v = ev.find("float"); v != ev.end()) {
                    if (!v->is_number()) { error = k + ".float: expected a number"; return false; }
                    data.floatValue = v->get<float>();
                }
                if (auto v = ev.find("string"); v != ev.end()) {
                    if (!v->is_string()) { error = k + ".string: expected a string"; return false; }
                    data.stringValue = v->get<std::string>();
                }
                // Events count towards the length too: with the last key at 1 s and an event at
                // 1.5 s, the measured length is 1.5 s.
                lastTime = std::max(lastTime, data.time);
                anim.events.push_back(std::move(data));
            }
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const SkeletonEventData& x, const SkeletonEventData& y) { return x.time < y.time; });
        }
        anim.duration = lastTime;
        // A given duration replaces the measured one, even a longer one: keys up to 2 s with a
        // duration of 1.5 give 1.5. A value of 0 is accepted here and raised by the minimum below.
        if (auto d = a.find("duration"); d != a.end()) {
            if (!d->is_number() || d->get<float>() < 0) { error = key + ".duration: expected seconds"; return false; }
            anim.duration = d->get<float>();
        }
        // A pose with no length still takes one frame, so loops and completes stay finite.
        anim.duration = std::max(anim.duration, 1.f / 60.f);
        out.animations.push_back(std::move(anim));
    }
    return true;
}

// Keyed by the file name that AnimAssetPath returns, not by the path the caller passed. Being a
// local static, the map is created on first use.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

}  // namespace

// Returns the index, or -1 when there is no such part. The search is linear, so callers resolve a
// name once and keep the index.
int SkeletonData::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return int(i);
    return -1;
}
// The pointer refers into the animations vector, so it lasts only while the data lives and the
// vector isn't changed. ReadAnimations uses it just as a test for duplicates before it appends.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

// Starts from a fresh SkeletonData, so nothing from an earlier parse remains. On failure out may
// hold the parts and skins read so far and should not be used.
bool ParseSkeletonData(const nlohmann::json& j, const std::string& path, SkeletonData& out, std::string& error) {
    out = SkeletonData{};
    out.path = path;
    if (!j.is_object()) { error = "expected an object"; return false; }
    if (auto m = j.find("defaultMix"); m != j.end()) {
        if (!m->is_number() || m->get<float>() < 0) { error = "defaultMix: expected seconds"; return false; }
        out.defaultMix = m->get<float>();
    }
    // Stops at the first reader that fails, which keeps that reader's error text. Parts must stay
    // first, since the other two look them up by name.
    return ReadParts(j, out, error) && ReadSkins(j, out, error) && ReadAnimations(j, out, error);
}

// Returns the cached data if the file was loaded before, so figures using the same file share one
// read-only copy. On failure it returns null with the file name in the error. Failures aren't
// cached, so a later call reads the file again.
std::shared_ptr<const SkeletonData> LoadSkeletonData(std::string_view path, std::string& error) {
    const std::string file = AnimAssetPath(path, ".skel.json");
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string text;
    if (!ReadTextFile(AssetPath(file), text)) {
        error = "cannot read " + file;
        return nullptr;
    }
    nlohmann::json j;
    std::vector<LoadProblem> problems;
    if (!SceneLoader::Parse(file, text, j, problems)) {
        error = file + ": " + (problems.empty() ? "cannot parse" : problems.front().message);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    if (!ParseSkeletonData(j, file, *data, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    // Stored only after a complete parse, so the cache never holds half-read data.
    cache.emplace(file, data);
    return data;
}

// Drops only the cache's own references. Skeletons that hold the data keep it alive, and the next
// load of the same file reads it from disk again, so old and new copies can exist side by side.
void ClearSkeletonDataCache() { Cache().clear(); }

// Null only when there are no keys. With "a" at 0.5 and "b" at 1, time 0.2 gives "a" through the
// fallback, 0.7 gives "a" and 1 gives "b". The result points into keys and is valid only as long
// as they are.
const std::string* SampleFrames(const std::vector<FrameKey>& keys, float time) {
    // Before the first key the figure already shows it.
    const std::string* found = KeyAt(keys, time);
    return found || keys.empty() ? found : &keys.front().value;
}

}  // namespace engine
