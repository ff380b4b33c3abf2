/*
 * Turns controller JSON into a ControllerData in which names are resolved to indices, so the
 * animator needs no name lookups while stepping. LoadController reads the file, lays it over its
 * base if it names one, parses it and caches the result by file path. Parsing runs in a fixed
 * order, since states look up parameters and clips, and transitions look up states and parameters.
 * Helpers return false, null or -1 and fill an error string; callers prefix it with their own
 * position, so a message ends up naming the file, the entry and the key.
 */
#include "engine/anim/AnimatorController.h"

#include <cctype>
#include <charconv>
#include <map>

#include "engine/base/Assets.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneLoader.h"

namespace engine {

namespace {

// Builds the position used in messages, such as "states[2]".
std::string At(std::string_view list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The cast to unsigned char is needed because isspace is undefined for negative values, which
// plain chars of UTF-8 text can have.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool ReadFile(const std::string& relative, nlohmann::json& out, std::string& error) {
    // Paths come from data files, so they are checked before the disk is touched.
    if (!IsInsideAssets(relative)) {
        error = relative + ": a data path must stay inside the assets folder";
        return false;
    }
    std::string text;
    if (!ReadTextFile(AssetPath(relative), text)) {
        error = "cannot read " + relative;
        return false;
    }
    std::vector<LoadProblem> problems;
    if (!SceneLoader::Parse(relative, text, out, problems)) {
        // Only the first problem is passed on, as the error is a single string.
        error = relative + ": " + (problems.empty() ? "cannot parse" : problems.front().message);
        return false;
    }
    return true;
}

bool ModeFromName(std::string_view name, ConditionMode& mode) {
    struct Named {
        const char* name;
        ConditionMode mode;
    };
    // "true" and "false" are second names for "if" and "ifNot". An unknown name leaves mode
    // unchanged.
    static const Named kModes[] = {{"if", ConditionMode::If},         {"true", ConditionMode::If},
                                   {"ifNot", ConditionMode::IfNot},   {"false", ConditionMode::IfNot},
                                   {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual},
                                   {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
    for (const auto& m : kModes)
        if (name == m.name) { mode = m.mode; return true; }
    return false;
}

// "Open", "!IsOpen", "Status == 2", "Speed > 0.5"
bool ParseConditionText(std::string_view text, std::string& param, ConditionMode& mode, float& value,
                        bool& hasValue, std::string& error) {
    text = Trim(text);
    // Operators are tried in this order anywhere in the text, so a parameter whose name contains
    // one of them can't be used in the text form. The object form with "param" has no such limit.
    static const std::pair<const char*, ConditionMode> kOps[] = {{"==", ConditionMode::Equals},
                                                                 {"!=", ConditionMode::NotEqual},
                                                                 {">", ConditionMode::Greater},
                                                                 {"<", ConditionMode::Less}};
    for (const auto& [op, m] : kOps) {
        const size_t at = text.find(op);
        if (at == std::string_view::npos) continue;
        param = std::string(Trim(text.substr(0, at)));
        // The whole rest must be a number. "Speed >= 0.5" is therefore refused: ">" matches and
        // leaves "= 0.5", which from_chars can't read.
        const std::string_view number = Trim(text.substr(at + std::string_view(op).size()));
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc{} || end != number.data() + number.size() || param.empty()) {
            error = "cannot read condition \"" + std::string(text) + "\"";
            return false;
        }
        mode = m;
        hasValue = true;
        return true;
    }
    // No operator was found, so the text is a plain test: "Open" becomes If and "!Open" becomes
    // IfNot.
    hasValue = false;
    mode = ConditionMode::If;
    if (!text.empty() && text.front() == '!') {
        mode = ConditionMode::IfNot;
        text = Trim(text.substr(1));
    }
    param = std::string(text);
    if (param.empty()) { error = "empty condition"; return false; }
    return true;
}

// Accepts a text or an object and brings both to a parameter index, mode and threshold. The
// parameters must already be in data, since the name is resolved and its type checked here.
bool ParseCondition(const nlohmann::json& j, const ControllerData& data, Condition& out, std::string& error) {
    std::string name;
    ConditionMode mode = ConditionMode::If;
    float value = 0;
    bool hasMode = false, hasValue = false;
    if (j.is_string()) {
        if (!ParseConditionText(j.get<std::string>(), name, mode, value, hasValue, error)) return false;
        hasMode = hasValue || mode == ConditionMode::IfNot;
    } else if (j.is_object()) {
        auto p = j.find("param");
        if (p == j.end() || !p->is_string()) { error = "param: expected a parameter name"; return false; }
        name = p->get<std::string>();
        if (auto m = j.find("mode"); m != j.end()) {
            if (!m->is_string() || !ModeFromName(m->get<std::string>(), mode)) {
                error = "mode: expected if, ifNot, true, false, equals, notEqual, greater or less";
                return false;
            }
            hasMode = true;
        }
        if (auto v = j.find("value"); v != j.end()) {
            if (v->is_boolean()) {
                // A bool value stands in for a missing mode: {"param": "Open", "value": false}
                // means IfNot.
                if (!hasMode) { mode = v->get<bool>() ? ConditionMode::If : ConditionMode::IfNot; hasMode = true; }
            } else if (v->is_number()) {
                value = v->get<float>();
                hasValue = true;
            } else {
                error = "value: expected a number or a bool";
                return false;
            }
        }
    } else {
        error = "expected a condition text or object";
        return false;
    }

    out.param = data.FindParameter(name);
    if (out.param < 0) { error = "no parameter \"" + name + "\""; return false; }
    out.mode = mode;
    out.threshold = value;
    // Each type allows only the modes that make sense for it, and the animator relies on this when
    // it picks which field of a parameter to read. Floats get no equals test, and ints and floats
    // must come with a number.
    const ParamType type = data.parameters[size_t(out.param)].type;
    const bool numeric = mode != ConditionMode::If && mode != ConditionMode::IfNot;
    switch (type) {
    case ParamType::Trigger:
        if (mode != ConditionMode::If) { error = "trigger \"" + name + "\" can only be tested as set"; return false; }
        break;
    case ParamType::Bool:
        if (numeric) { error = "bool \"" + name + "\" is tested as true or false"; return false; }
        break;
    case ParamType::Int:
        if (!numeric || !hasValue) { error = "int \"" + name + "\" needs equals, notEqual, greater or less and a value"; return false; }
        break;
    case ParamType::Float:
        if ((mode != ConditionMode::Greater && mode != ConditionMode::Less) || !hasValue) {
            error = "float \"" + name + "\" needs greater or less and a value";
            return false;
        }
        break;
    }
    return true;
}

// A missing key counts as success and leaves out as it was, so the caller's default stays in
// force.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) { error = std::string(key) + ": expected a number"; return false; }
    out = it->get<float>();
    return true;
}

// As with numbers, a missing key keeps the default; present tells the two cases apart.
bool ReadBool(const nlohmann::json& j, const char* key, bool& out, bool& present, std::string& error) {
    auto it = j.find(key);
    present = it != j.end();
    if (!present) return true;
    if (!it->is_boolean()) { error = std::string(key) + ": expected true or false"; return false; }
    out = it->get<bool>();
    return true;
}

bool ParseParameters(const nlohmann::json& j, ControllerData& out, std::string& error) {
    auto list = j.find("parameters");
    if (list == j.end()) return true;
    if (!list->is_array()) { error = "parameters: expected a list"; return false; }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& p = (*list)[i];
        const std::string key = At("parameters", i);
        if (!p.is_object()) { error = key + ": expected an object"; return false; }
        ParamDef def;
        auto name = p.find("name");
        if (name == p.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = key + ".name: expected a name";
            return false;
        }
        def.name = name->get<std::string>();
        // The hash lets the animator's int overloads find the parameter by the id that
        // StringToHash gives for its name.
        def.hash = AnimatorHash(def.name);
        if (out.FindParameter(def.name) >= 0) { error = key + ".name: \"" + def.name + "\" is declared twice"; return false; }
        auto type = p.find("type");
        // A missing type or one that isn't a string becomes an empty text, which matches none of
        // the names below and ends in the same error.
        const std::string t = type != p.end() && type->is_string() ? type->get<std::string>() : "";
        if (t == "trigger") def.type = ParamType::Trigger;
        else if (t == "bool") def.type = ParamType::Bool;
        else if (t == "int") def.type = ParamType::Int;
        else if (t == "float") def.type = ParamType::Float;
        else { error = key + ".type: expected trigger, bool, int or float"; return false; }
        if (auto d = p.find("default"); d != p.end()) {
            // Triggers accept no default at all. An int needs a whole number such as 2, while a
            // float also takes an integer.
            const bool ok = (def.type == ParamType::Bool && d->is_boolean()) ||
                            (def.type == ParamType::Int && d->is_number_integer()) ||
                            (def.type == ParamType::Float && d->is_number());
            if (!ok) { error = key + ".default: does not fit a " + t + " parameter"; return false; }
            if (def.type == ParamType::Bool) def.defaultBool = d->get<bool>();
            if (def.type == ParamType::Int) def.defaultInt = d->get<int>();
            if (def.type == ParamType::Float) def.defaultFloat = d->get<float>();
        }
        out.parameters.push_back(std::move(def));
    }
    return true;
}

// Finds a clip by name in the file's "clips", else in assets/anim/NAME.clip.json.
int ResolveClip(const nlohmann::json& doc, const std::string& name, ControllerData& out, std::string& error) {
    // A clip already resolved is shared, so two states naming it get the same index and it is
    // parsed once.
    for (size_t i = 0; i < out.clips.size(); ++i)
        if (out.clips[i].name == name) return int(i);
    AnimationClip clip;
    auto clips = doc.find("clips");
    // The file's own clips win over a clip file of the same name. ParseController has made sure
    // that "clips" is an object before this runs.
    if (clips != doc.end() && clips->contains(name)) {
        if (!ParseClip((*clips)[name], name, clip, error)) { error = "clips." + name + "." + error; return -1; }
    } else {
        const std::string file = AnimAssetPath(name, ".clip.json");
        if (!AssetExists(file)) {
            error = "no clip \"" + name + "\" in \"clips\" and no " + file;
            return -1;
        }
        nlohmann::json j;
        if (!ReadFile(file, j, error)) return -1;
        if (!ParseClip(j, name, clip, error)) {
            error = file + ": " + error;
            return -1;
        }
    }
    out.clips.push_back(std::move(clip));
    // The index is taken after the push, so the first clip gets 0.
    return int(out.clips.size()) - 1;
}

// Needs the parameters parsed first, for "speedParameter". At least one state is required, and
// names must be unique because transitions and Play look them up by name.
bool ParseStates(const nlohmann::json& j, ControllerData& out, std::string& error) {
    auto list = j.find("states");
    if (list == j.end() || !list->is_array() || list->empty()) { error = "states: expected a list of states"; return false; }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& s = (*list)[i];
        const std::string key = At("states", i);
        if (!s.is_object()) { error = key + ": expected an object"; return false; }
        StateDef state;
        auto name = s.find("name");
        if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = key + ".name: expected a name";
            return false;
        }
        state.name = name->get<std::string>();
        state.hash = AnimatorHash(state.name);
        // Transitions use this word for "from any state", so a state of that name could not be
        // told apart.
        if (state.name == "Any") { error = key + ".name: \"Any\" stands for every state"; return false; }
        if (out.FindState(state.name) >= 0) { error = key + ".name: \"" + state.name + "\" is declared twice"; return false; }
        // A null clip counts as none; such a state takes its duration from "length".
        if (auto c = s.find("clip"); c != s.end() && !c->is_null()) {
            if (!c->is_string()) { error = key + ".clip: expected a clip name"; return false; }
            state.clip = ResolveClip(j, c->get<std::string>(), out, error);
            if (state.clip < 0) { error = key + ".clip: " + error; return false; }
            // The clip's loop flag is only the starting value; a "loop" key on the state, read
            // further down, overrides it.
            state.loop = out.clips[size_t(state.clip)].loop;
        }
        if (!ReadNumber(s, "speed", state.speed, error) || !ReadNumber(s, "length", state.length, error)) {
            error = key + "." + error;
            return false;
        }
        // The animator divides time by the length of a state, so zero must not get through.
        if (state.length <= 0) { error = key + ".length: expected a positive number of seconds"; return false; }
        if (auto a = s.find("animation"); a != s.end()) {
            if (!a->is_string() || a->get<std::string>().empty()) { error = key + ".animation: expected an animation name"; return false; }
            state.animation = a->get<std::string>();
        } else {
            // Without an explicit name, the clip's name is used, and without a clip the state's
            // own.
            state.animation = state.clip >= 0 ? out.clips[size_t(state.clip)].name : state.name;
        }
        bool present = false;
        if (!ReadBool(s, "loop", state.loop, present, error)) { error = key + "." + error; return false; }
        if (auto sp = s.find("speedParameter"); sp != s.end()) {
            state.speedParameter = sp->is_string() ? out.FindParameter(sp->get<std::string>()) : -1;
            if (state.speedParameter < 0 || out.parameters[size_t(state.speedParameter)].type != ParamType::Float) {
                error = key + ".speedParameter: expected the name of a float parameter";
                return false;
            }
        }
        out.states.push_back(std::move(state));
    }
    // Read after the whole list, so the default can be any state in it.
    if (auto d = j.find("defaultState"); d != j.end()) {
        out.defaultState = d->is_string() ? out.FindState(d->get<std::string>()) : -1;
        if (out.defaultState < 0) { error = "defaultState: no such state"; return false; }
    }
    return true;
}

bool ParseTransitions(const nlohmann::json& j, ControllerData& out, std::string& error) {
    auto list = j.find("transitions");
    if (list == j.end()) return true;
    if (!list->is_array()) { error = "transitions: expected a list"; return false; }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& t = (*list)[i];
        const std::string key = At("transitions", i);
        if (!t.is_object()) { error = key + ": expected an object"; return false; }
        Transition tr;
        auto from = t.find("from");
        if (from == t.end() || !from->is_string()) { error = key + ".from: expected a state name or \"Any\""; return false; }
        // For "Any", from keeps its negative default, which later routes the transition to the
        // shared list.
        if (from->get<std::string>() != "Any") {
            tr.from = out.FindState(from->get<std::string>());
            if (tr.from < 0) { error = key + ".from: no state \"" + from->get<std::string>() + "\""; return false; }
        }
        auto to = t.find("to");
        tr.to = to != t.end() && to->is_string() ? out.FindState(to->get<std::string>()) : -1;
        if (tr.to < 0) {
            error = key + ".to: " + (to != t.end() && to->is_string() ? "no state \"" + to->get<std::string>() + "\"" : "expected a state name");
            return false;
        }
        if (auto c = t.find("conditions"); c != t.end()) {
            if (!c->is_array()) { error = key + ".conditions: expected a list"; return false; }
            for (size_t k = 0; k < c->size(); ++k) {
                Condition cond;
                if (!ParseCondition((*c)[k], out, cond, error)) { error = key + "." + At("conditions", k) + ": " + error; return false; }
                tr.conditions.push_back(cond);
            }
        }
        // Giving "exitTime" switches the exit time on, but an explicit "hasExitTime" has the last
        // word: with "exitTime": 0.9 and "hasExitTime": false, the time is ignored.
        tr.hasExitTime = t.contains("exitTime");
        bool present = false;
        if (!ReadBool(t, "hasExitTime", tr.hasExitTime, present, error) ||
            !ReadNumber(t, "exitTime", tr.exitTime, error) || !ReadNumber(t, "duration", tr.duration, error) ||
            !ReadNumber(t, "offset", tr.offset, error) ||
            !ReadBool(t, "canTransitionToSelf", tr.canTransitionToSelf, present, error)) {
            error = key + "." + error;
            return false;
        }
        if (tr.exitTime < 0 || tr.duration < 0 || tr.offset < 0) { error = key + ": times must not be negative"; return false; }
        // With neither, the transition would hold on every check and fire at once.
        if (!tr.hasExitTime && tr.conditions.empty()) {
            error = key + ": needs conditions or an exit time";
            return false;
        }
        // States and the "Any" list store indices into transitions, appended in file order. The
        // animator takes the first match, so this order is the priority.
        const int index = int(out.transitions.size());
        if (tr.from < 0) out.anyTransitions.push_back(index);
        else out.states[size_t(tr.from)].transitions.push_back(index);
        out.transitions.push_back(std::move(tr));
    }
    return true;
}

std::map<std::string, std::shared_ptr<const ControllerData>, std::less<>>& Cache() {
    // Created on first use and then kept for the whole run. It has no lock of its own.
    static std::map<std::string, std::shared_ptr<const ControllerData>, std::less<>> cache;
    return cache;
}

}  // namespace

const char* ParamTypeName(ParamType type) {
    switch (type) {
    case ParamType::Trigger: return "trigger";
    case ParamType::Bool: return "bool";
    case ParamType::Int: return "int";
    case ParamType::Float: return "float";
    }
    return "?";
}

// Lookups scan the list and return -1 for no match, which callers test for.
int ControllerData::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}
int ControllerData::FindParameter(int hash) const {
    // Ids are compared without the name, so if two names shared a hash, the first declared would
    // be found.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return int(i);
    return -1;
}
int ControllerData::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}
int ControllerData::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return int(i);
    return -1;
}
// A state with a clip uses the clip's length and ignores its own "length" value. An index out of
// range gives 0.
float ControllerData::ClipLength(int state) const {
    if (state < 0 || state >= int(states.size())) return 0;
    const int clip = states[size_t(state)].clip;
    return clip < 0 ? states[size_t(state)].length : clips[size_t(clip)].length;
}

std::string AnimAssetPath(std::string_view path, std::string_view extension) {
    std::string out(path);
    // Only a missing prefix or ending is added. With the extension ".clip.json", "Open" becomes
    // "anim/Open.clip.json", while "anim/Open.json" stays as it is.
    if (out.rfind("anim/", 0) != 0) out = "anim/" + out;
    if (!EndsWith(out, ".json")) out += extension;
    return out;
}

bool ParseController(const nlohmann::json& j, const std::string& path, ControllerData& out, std::string& error) {
    // Starts from empty data, so nothing of an earlier parse remains. After a failure out may be
    // partly filled and should not be used.
    out = ControllerData{};
    out.path = path;
    if (!j.is_object()) { error = "expected an object"; return false; }
    if (auto c = j.find("clips"); c != j.end() && !c->is_object()) { error = "clips: expected an object of clips by name"; return false; }
    if (!ParseParameters(j, out, error) || !ParseStates(j, out, error) || !ParseTransitions(j, out, error)) return false;
    // Clips in the file that no state uses are still checked, so a typo there shows too.
    if (auto c = j.find("clips"); c != j.end())
        for (auto it = c->begin(); it != c->end(); ++it)
            if (ResolveClip(j, it.key(), out, error) < 0) return false;
    return true;
}

namespace {

// The base's name for a parameter as the controller calls it.
std::string Renamed(const nlohmann::json& rename, const std::string& name) {
    auto it = rename.find(name);
    // A name missing from the map keeps its spelling, so only the differing ones need listing.
    return it != rename.end() && it->is_string() ? it->get<std::string>() : name;
}

// "!IsOpen", "Status == 2": the parameter is the first word after an optional "!".
std::string RenameCondition(const nlohmann::json& rename, const std::string& text) {
    // Only the name is swapped; the operator and spacing stay. With Status renamed to Mode,
    // "Status == 2" becomes "Mode == 2", where start is 0 and end is 6.
    const size_t start = text.find_first_not_of(" !");
    if (start == std::string::npos) return text;
    size_t end = text.find_first_of(" =!<>", start);
    if (end == std::string::npos) end = text.size();
    return text.substr(0, start) + Renamed(rename, text.substr(start, end - start)) + text.substr(end);
}

// The controller `own` laid over the state machine of its base.
bool ApplyBase(nlohmann::json& own, std::string& error) {
    const nlohmann::json& baseName = own["base"];
    if (!baseName.is_string()) { error = "base: expected the path of a controller"; return false; }
    const std::string basePath = AnimAssetPath(baseName.get<std::string>());
    nlohmann::json base;
    if (!ReadFile(basePath, base, error)) { error = "base: " + error; return false; }
    if (!base.is_object()) { error = "base: " + basePath + ": expected an object"; return false; }
    // Only one level is allowed, which also rules out controllers that name each other in a
    // circle.
    if (base.contains("base")) { error = "base: " + basePath + " has a base of its own"; return false; }
    const nlohmann::json rename = own.value("rename", nlohmann::json::object());
    if (!rename.is_object()) { error = "rename: expected an object of parameter names"; return false; }
    for (auto it = rename.begin(); it != rename.end(); ++it)
        if (!it->is_string()) { error = "rename." + it.key() + ": expected a parameter name"; return false; }

    // Renaming touches the base's entries only, before merging; the controller's own entries
    // already use the new names.
    if (auto p = base.find("parameters"); p != base.end() && p->is_array())
        for (auto& param : *p)
            if (param.is_object() && param.contains("name") && param["name"].is_string())
                param["name"] = Renamed(rename, param["name"].get<std::string>());
    if (auto t = base.find("transitions"); t != base.end() && t->is_array())
        for (auto& transition : *t) {
            // Entries of the wrong shape are passed over here, because the parser reports them
            // after the merge.
            if (!transition.is_object() || !transition.contains("conditions") || !transition["conditions"].is_array()) continue;
            for (auto& c : transition["conditions"]) {
                if (c.is_string()) c = RenameCondition(rename, c.get<std::string>());
                else if (c.is_object() && c.contains("param") && c["param"].is_string())
                    c["param"] = Renamed(rename, c["param"].get<std::string>());
            }
        }
    // The base's entries come first, so its transitions are checked before the controller's own
    // from the same state. Lists are joined, not overridden: a state or parameter declared in both
    // is reported as declared twice.
    for (const char* list : {"parameters", "states", "transitions"}) {
        nlohmann::json merged = base.value(list, nlohmann::json::array());
        const nlohmann::json mine = own.value(list, nlohmann::json::array());
        if (!merged.is_array() || !mine.is_array()) continue;  // the parser names the bad one
        merged.insert(merged.end(), mine.begin(), mine.end());
        own[list] = std::move(merged);
    }
    if (!own.contains("defaultState") && base.contains("defaultState")) own["defaultState"] = base["defaultState"];
    if (auto c = base.find("clips"); c != base.end() && c->is_object()) {
        // Clips, unlike the lists, are replaced by name, so a controller can keep the base's
        // states and swap in its own animation for one of them.
        nlohmann::json clips = *c;
        if (auto mine = own.find("clips"); mine != own.end() && mine->is_object())
            for (auto it = mine->begin(); it != mine->end(); ++it) clips[it.key()] = it.value();
        own["clips"] = std::move(clips);
    }
    // Both keys have done their work once the merge is complete. The erase must stay at the end,
    // since baseName refers into own.
    own.erase("base");
    own.erase("rename");
    return true;
}

}  // namespace

// Returns the shared, read-only data for a path, or null with error set. Animators that use the
// same file share one object, so nothing specific to one of them may be stored in it.
std::shared_ptr<const ControllerData> LoadController(std::string_view path, std::string& error) {
    const std::string file = AnimAssetPath(path);
    auto& cache = Cache();
    // The key is the completed path, so short and full spellings of one controller meet in the
    // same entry.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    nlohmann::json j;
    auto data = std::make_shared<ControllerData>();
    // Failures are not cached; a later call reads the file again and can succeed once it has been
    // corrected.
    if (!ReadFile(file, j, error)) return nullptr;
    if (j.is_object() && j.contains("base") && !ApplyBase(j, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    if (!ParseController(j, file, *data, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    // Only fully parsed data gets here, so a cache hit needs no further checks.
    cache.emplace(file, data);
    return data;
}

// Animators hold their own shared pointers, so those already loaded keep their data; only later
// loads read the files again.
void ClearControllerCache() { Cache().clear(); }

}  // namespace engine
