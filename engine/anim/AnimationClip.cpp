/*
 * Turns the JSON description of an animation clip into an AnimationClip and samples its curves.
 * The frame rate is read first, because key and event times may be given in frames and are divided
 * by it. A curve's property name is resolved before its keys, since the target decides whether
 * they are numbers or sprite paths. Names of component types and fields are checked against
 * TypeRegistry during parsing, so those types must be registered by then. Helpers report a short
 * reason and ParseClip puts the place in front, as in curves[2].keys[0]: needs "v".
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {

std::string At(std::string_view list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// Colour and vector letters share the same indices, so "g" and "y" both give 1. The whole text
// must match: an empty channel or one with a further dot gives -1, which the caller turns into an
// error.
int ChannelOf(std::string_view c) {
    if (c == "r" || c == "x") return 0;
    if (c == "g" || c == "y") return 1;
    if (c == "b" || c == "z") return 2;
    if (c == "a") return 3;
    return -1;
}

// Sets the curve's target from its property text. "SpriteRenderer.color.a", for example, becomes
// type SpriteRenderer, field color, channel 3. A failure can leave the curve half filled;
// ParseClip then gives up without storing it.
bool ParseProperty(Curve& curve, std::string& error) {
    const std::string& p = curve.property;
    struct Named {
        const char* name;
        CurveTarget target;
    };
    static const Named kNamed[] = {
        {"position.x", CurveTarget::PositionX}, {"position.y", CurveTarget::PositionY},
        {"position.z", CurveTarget::PositionZ}, {"rotation", CurveTarget::Rotation},
        {"scale.x", CurveTarget::ScaleX},       {"scale.y", CurveTarget::ScaleY},
        {"scale.z", CurveTarget::ScaleZ},       {"color.r", CurveTarget::ColorR},
        {"color.g", CurveTarget::ColorG},       {"color.b", CurveTarget::ColorB},
        {"color.a", CurveTarget::ColorA},       {"active", CurveTarget::Active},
        {"sprite", CurveTarget::Sprite},
    };
    // Built-in names are matched whole and come before the general form. A near miss such as
    // "color.q" isn't caught here: it goes on to be looked up as field q of a component type
    // called color.
    for (const auto& n : kNamed)
        if (p == n.name) { curve.target = n.target; return true; }

    // TYPE.FIELD or TYPE.FIELD.CHANNEL
    const size_t dot = p.find('.');
    // Both sides of the first dot must have text, so "alpha", ".x" and "Text." all stop here.
    if (dot == std::string::npos || dot == 0 || dot + 1 == p.size()) {
        error = "unknown property \"" + p + "\"";
        return false;
    }
    curve.target = CurveTarget::Field;
    curve.componentType = p.substr(0, dot);
    std::string rest = p.substr(dot + 1);
    // The channel is optional; without a second dot it keeps the Curve's default. It is read
    // before the resize, which cuts that part off so that only the field name remains.
    if (const size_t second = rest.find('.'); second != std::string::npos) {
        curve.channel = ChannelOf(std::string_view(rest).substr(second + 1));
        if (curve.channel < 0) {
            error = "unknown channel in \"" + p + "\" (use r, g, b, a or x, y, z)";
            return false;
        }
        rest.resize(second);
    }
    curve.fieldName = rest;
    const TypeInfo* type = TypeRegistry::Instance().Find(curve.componentType);
    if (!type) {
        error = "unknown component type \"" + curve.componentType + "\"";
        return false;
    }
    // Only the field's existence is checked, not whether its type has the requested channel.
    if (!type->FindField(curve.fieldName)) {
        error = "type \"" + curve.componentType + "\" has no field \"" + curve.fieldName + "\"";
        return false;
    }
    return true;
}

// Sprite curves fill spriteKeys and all others fill keys, so one of the two lists stays empty in
// any curve.
bool ReadKeyValue(const nlohmann::json& v, Curve& curve, float time, std::string& error) {
    if (curve.target == CurveTarget::Sprite) {
        if (!v.is_string()) { error = "expected a sprite path"; return false; }
        curve.spriteKeys.push_back({time, v.get<std::string>()});
        return true;
    }
    // Booleans become 1 or 0 for any numeric target, so an "active" curve can be written with true
    // and false.
    if (v.is_boolean()) { curve.keys.push_back({time, v.get<bool>() ? 1.f : 0.f}); return true; }
    if (!v.is_number()) { error = "expected a number"; return false; }
    curve.keys.push_back({time, v.get<float>()});
    return true;
}

// Integers are tested before numbers in general, because an integer passes both tests: 2 arrives
// as an int, 2.0 as a float.
bool ReadArg(const nlohmann::json& v, ArgValue& arg, std::string& error) {
    if (v.is_boolean()) arg = v.get<bool>();
    else if (v.is_number_integer()) arg = v.get<int>();
    else if (v.is_number()) arg = v.get<float>();
    else if (v.is_string()) arg = v.get<std::string>();
    else if (v.is_null()) arg = std::monostate{};
    else { error = "expected a bool, number or string"; return false; }
    return true;
}

}  // namespace

// "t" wins over "time", and both win over "frame"; frame 15 at a rate of 30 is 0.5 s. A name that
// is present with a wrong type is an error, with no fallback to the next one. The rate must not be
// zero, which ParseClip ensures.
bool ReadKeyTime(const nlohmann::json& key, float frameRate, float& time, std::string& error) {
    for (const char* name : {"t", "time"})
        if (auto it = key.find(name); it != key.end()) {
            if (!it->is_number()) { error = std::string(name) + ": expected a number"; return false; }
            time = it->get<float>();
            return true;
        }
    if (auto it = key.find("frame"); it != key.end()) {
        if (!it->is_number()) { error = "frame: expected a number"; return false; }
        time = it->get<float>() / frameRate;
        return true;
    }
    error = "needs \"t\" or \"frame\"";
    return false;
}

float Curve::Evaluate(float time) const {
    // An active flag is on or off, so its curve is sampled as stepped even when the clip doesn't
    // ask for it.
    return SampleKeys(keys, time, step || target == CurveTarget::Active);
}

const std::string* Curve::SpriteAt(float time) const {
    // Paths can't be blended, so one key is picked whole.
    return KeyAt(spriteKeys, time);
}

// Clears out before anything else. When the result is false, out may hold the part read so far and
// must not be used. Every entry is optional: an empty object gives a clip without curves or events
// that lasts one frame.
bool ParseClip(const nlohmann::json& j, std::string name, AnimationClip& out, std::string& error) {
    out = AnimationClip{};
    out.name = std::move(name);
    if (!j.is_object()) { error = "expected an object"; return false; }
    if (auto it = j.find("frameRate"); it != j.end()) {
        // Zero is refused because the rate is a divisor, for times given in frames and for the
        // minimum length.
        if (!it->is_number() || it->get<float>() <= 0) { error = "frameRate: expected a positive number"; return false; }
        out.frameRate = it->get<float>();
    }
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) { error = "loop: expected true or false"; return false; }
        out.loop = it->get<bool>();
    }
    float lastTime = 0;

    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array()) { error = "curves: expected a list"; return false; }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& c = (*it)[i];
            const std::string key = At("curves", i);
            if (!c.is_object()) { error = key + ": expected an object"; return false; }
            Curve curve;
            if (auto p = c.find("path"); p != c.end()) {
                if (!p->is_string()) { error = key + ".path: expected a string"; return false; }
                curve.path = p->get<std::string>();
            }
            auto prop = c.find("property");
            if (prop == c.end() || !prop->is_string()) { error = key + ".property: expected a property name"; return false; }
            curve.property = prop->get<std::string>();
            if (!ParseProperty(curve, error)) { error = key + ".property: " + error; return false; }
            if (auto s = c.find("step"); s != c.end()) {
                if (!s->is_boolean()) { error = key + ".step: expected true or false"; return false; }
                curve.step = s->get<bool>();
            }
            auto keys = c.find("keys");
            // An empty key list is refused, so each stored curve has at least one key to sample.
            if (keys == c.end() || !keys->is_array() || keys->empty()) {
                error = key + ".keys: expected a list of keys";
                return false;
            }
            for (size_t k = 0; k < keys->size(); ++k) {
                const auto& kj = (*keys)[k];
                const std::string kkey = key + "." + At("keys", k);
                float time = 0;
                const nlohmann::json* value = nullptr;
                // The short form, such as [0.5, 1.2], takes its time in seconds; frames can be
                // used only in the object form.
                if (kj.is_array() && kj.size() == 2 && kj[0].is_number()) {
                    time = kj[0].get<float>();
                    value = &kj[1];
                } else if (kj.is_object()) {
                    if (!ReadKeyTime(kj, out.frameRate, time, error)) { error = kkey + ": " + error; return false; }
                    auto v = kj.find("v");
                    if (v == kj.end()) v = kj.find("value");
                    if (v == kj.end()) { error = kkey + ": needs \"v\""; return false; }
                    // Points into the parsed JSON, which outlives this loop, so the value isn't
                    // copied.
                    value = &*v;
                } else {
                    error = kkey + ": expected [time, value] or { \"t\": time, \"v\": value }";
                    return false;
                }
                if (time < 0) { error = kkey + ": time must not be negative"; return false; }
                if (!ReadKeyValue(*value, curve, time, error)) { error = kkey + ": " + error; return false; }
                lastTime = std::max(lastTime, time);
            }
            // Keys may be written in any order in the file; they are put in order here, once,
            // before sampling.
            SortKeys(curve.keys);
            SortKeys(curve.spriteKeys);
            out.curves.push_back(std::move(curve));
        }
    }

    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) { error = "events: expected a list"; return false; }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& e = (*it)[i];
            const std::string key = At("events", i);
            if (!e.is_object()) { error = key + ": expected an object"; return false; }
            ClipEvent event;
            if (!ReadKeyTime(e, out.frameRate, event.time, error)) { error = key + ": " + error; return false; }
            if (event.time < 0) { error = key + ": time must not be negative"; return false; }
            auto h = e.find("handler");
            if (h == e.end() || !h->is_string() || h->get<std::string>().empty()) {
                error = key + ".handler: expected a handler name";
                return false;
            }
            event.handler = h->get<std::string>();
            // The argument is optional; without it the event keeps ClipEvent's default.
            if (auto a = e.find("arg"); a != e.end())
                if (!ReadArg(*a, event.arg, error)) { error = key + ".arg: " + error; return false; }
            lastTime = std::max(lastTime, event.time);
            out.events.push_back(std::move(event));
        }
        // The stable sort keeps events with equal times in the order the file lists them.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    // Without a "length" the clip ends at its latest key or event. A given length replaces that
    // even when shorter: a last key at 1.5 with "length" 1 makes a clip of 1 s, and the later key
    // is kept.
    out.length = lastTime;
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0) { error = "length: expected seconds"; return false; }
        out.length = it->get<float>();
    }
    // A single-pose clip still lasts one frame, so normalised time stays defined.
    out.length = std::max(out.length, 1.f / out.frameRate);
    return true;
}

}  // namespace engine
