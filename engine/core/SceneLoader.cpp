/*
 * Turns JSON into game objects, keeping either all of a document's objects or none.
 * SceneLoader::Build sets up a local Build, whose MakeObject recurses through objects, templates
 * and children, adding components and reading fields as it goes. Work that needs other objects is
 * queued through Scope::Defer, and Resolve runs the queue once the whole tree exists. Each
 * expanded template gets its own Scope, which decides how paths are looked up and which label its
 * problems carry. Problems go to one shared list, and its growth marks the build as failed.
 */
#include "engine/core/SceneLoader.h"

#include <map>
#include <memory>

#include "engine/base/Assets.h"
#include "engine/base/JsonReader.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

// Empty parts are left out: a file "a.json" with key "objects" and no object gives a.json, key
// "objects": followed by the message.
std::string LoadProblem::Line() const {
    std::string line = file;
    if (!object.empty()) line += ": object \"" + object + "\"";
    if (!key.empty()) line += ", key \"" + key + "\"";
    return line + ": " + message;
}

std::string SceneLoader::ScenePath(std::string_view name) { return AssetPath("scenes/" + std::string(name) + ".json"); }
std::string SceneLoader::PrefabPath(std::string_view name) { return AssetPath("prefabs/" + std::string(name) + ".json"); }

bool SceneLoader::Parse(const std::string& label, const std::string& text, nlohmann::json& out,
                        std::vector<LoadProblem>& problems) {
    std::string error;
    if (ParseJson(text, out, error)) return true;
    problems.push_back({label, "", "", error});
    return false;
}

bool SceneLoader::ParseFile(const std::string& label, const std::string& path, nlohmann::json& out,
                            std::vector<LoadProblem>& problems) {
    std::string error;
    if (ReadJsonFile(path, out, error)) return true;
    problems.push_back({label, "", "", error});
    return false;
}

namespace {

class Build;

// Resolution scope: a scene, or one prefab instance inside it.
class Scope : public LoadContext {
public:
    Scope(Build& build, GameObject* root, std::string label) : build_(build), root_(root), label_(std::move(label)) {}
    GameObject* FindObject(std::string_view path) override;
    void Defer(std::function<bool()> resolve) override;
    void Error(std::string_view key, std::string_view message) override;
    bool CheckAsset(std::string_view kind, std::string_view path, std::string& why) override {
        return AssetCatalog::Check(kind, path, why);
    }
    // Path of the object being read. Error reports it and Defer stores a copy, so MakeObject has
    // to keep it current.
    std::string objectPath;

private:
    Build& build_;
    GameObject* root_;  // null for the scene scope
    std::string label_;
};

class Build {
public:
    Build(std::string label, Scene& scene, std::vector<LoadProblem>& problems)
        : label_(std::move(label)), scene_(scene), problems_(problems) {}

    GameObject* MakeObject(const nlohmann::json& j, Transform* parent, Scope& scope, int depth);
    bool Resolve() {
        bool ok = true;
        // Deferred work may queue more (nested prefabs); run until none is left.
        for (size_t i = 0; i < deferred_.size(); ++i) {
            // Moved out before the call, because the work may append to deferred_ and reallocate
            // it, which would leave a reference to the entry dangling.
            Deferred d = std::move(deferred_[i]);
            // Restores the path that was current when the work was queued, so a late error names
            // the object that asked for it.
            d.scope->objectPath = d.objectPath;
            // The call stands left of && so that the remaining work still runs, and reports its
            // problems, after a failure.
            ok = d.fn() && ok;
        }
        // The count catches problems whose false result was dropped on the way, as MakeObject does
        // with ApplyComponent.
        return ok && problems_.size() == startProblems_;
    }
    void Error(const std::string& label, const std::string& object, std::string_view key, std::string_view message) {
        problems_.push_back({label, object, std::string(key), std::string(message)});
    }
    struct Deferred {
        // Not owned. The scope has to live until Resolve is done, which holds for entries of
        // scopes_ and for the scene scope in SceneLoader::Build.
        Scope* scope;
        std::string objectPath;
        std::function<bool()> fn;
    };
    std::vector<Deferred> deferred_;
    // Held by pointer so that a Scope keeps its address when nested templates add more; deferred
    // work and MakeObject refer to it by address.
    std::vector<std::unique_ptr<Scope>> scopes_;
    Scene& scene() { return scene_; }
    size_t startProblems_ = 0;

private:
    bool ApplyObjectFields(const nlohmann::json& j, GameObject& o, Scope& scope);
    bool ApplyComponent(const nlohmann::json& c, GameObject& o, Scope& scope, bool create);

    std::string label_;
    Scene& scene_;
    std::vector<LoadProblem>& problems_;
    // Each template is read at most once per build. A null entry marks one that failed, so later
    // instances don't report it again.
    std::map<std::string, nlohmann::json> prefabCache_;
};

GameObject* Scope::FindObject(std::string_view path) {
    // In a template scope "Child" is sought below the instance's root, and "/Door/Handle" drops
    // its slash and starts from the scene roots. The scene scope skips this block.
    if (root_) {
        if (path.empty() || path == ".") return root_;
        if (path[0] != '/') {
            Transform* t = root_->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        }
        path.remove_prefix(1);  // "/Root/Child": from the scene roots
    }
    // "Door/Handle" splits into rootName "Door" and rest "Handle". With no slash, substr takes the
    // whole path as rootName and rest is empty.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto lookIn = [&](const Scene& s) -> GameObject* {
        GameObject* r = s.FindRoot(rootName);
        if (!r) return nullptr;
        Transform* t = r->transform().Find(rest);
        return t ? &t->gameObject() : nullptr;
    };
    // The scene being built comes first, so its own objects win over equally named ones in scenes
    // already in the world.
    if (GameObject* o = lookIn(build_.scene())) return o;
    for (Scene* s : World::Instance().scenes())
        if (s != &build_.scene())
            if (GameObject* o = lookIn(*s)) return o;
    return nullptr;
}

void Scope::Defer(std::function<bool()> resolve) { build_.deferred_.push_back({this, objectPath, std::move(resolve)}); }

void Scope::Error(std::string_view key, std::string_view message) { build_.Error(label_, objectPath, key, message); }

// Absent keys leave the transform as it is, which lets an instance override just some of its
// template's values.
bool ReadTransform(const nlohmann::json& j, GameObject& o, Scope& scope) {
    bool ok = true;
    Transform& t = o.transform();
    if (j.contains("position")) {
        // Starts from the current position, so a coordinate that ReadVector doesn't write keeps
        // its value. Passing &p.x with 3 relies on x, y and z lying next to each other.
        Vec3 p = t.localPosition();
        ok = ReadVector(j["position"], &p.x, 3, scope, "position") && ok;
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        if (j["rotation"].is_number()) t.SetLocalRotation(j["rotation"].get<float>());
        else { scope.Error("rotation", "expected degrees"); ok = false; }
    }
    if (j.contains("scale")) {
        Vec3 s = t.localScale();
        // A single number scales x and y alike and sets z to 1: 2 gives (2, 2, 1).
        if (j["scale"].is_number()) s = {j["scale"].get<float>(), j["scale"].get<float>(), 1};
        else ok = ReadVector(j["scale"], &s.x, 3, scope, "scale") && ok;
        t.SetLocalScale(s);
    }
    return ok;
}

// With create set, a new component is added; without it, the one the object already has is edited,
// as "set" overrides need. Bad fields are reported and skipped, so one pass collects the problems
// of the whole component.
bool Build::ApplyComponent(const nlohmann::json& c, GameObject& o, Scope& scope, bool create) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        scope.Error("components", "a component needs a \"type\"");
        return false;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // A record without a factory counts as unknown too, since no component could be made from it.
    if (!type || !type->create) {
        scope.Error("type", "unknown component type \"" + typeName + "\"");
        return false;
    }
    Component* comp = create ? o.AddComponentByType(*type) : o.GetComponentByTypeName(typeName);
    if (!comp) {
        scope.Error(typeName, "object has no " + typeName + " to override");
        return false;
    }
    bool ok = true;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            if (it.value().is_boolean()) comp->SetEnabled(it.value().get<bool>());
            else { scope.Error(typeName + ".enabled", "expected true or false"); ok = false; }
            continue;
        }
        // "type" and "enabled" were dealt with above, so the keys that get here must name
        // registered fields.
        const FieldInfo* field = type->FindField(it.key());
        if (!field) {
            scope.Error(typeName + "." + it.key(), "unknown field of " + typeName);
            ok = false;
            continue;
        }
        ok = field->read(*comp, it.value(), scope) && ok;
    }
    return ok;
}

bool Build::ApplyObjectFields(const nlohmann::json& j, GameObject& o, Scope& scope) {
    bool ok = true;
    if (j.contains("name")) {
        if (j["name"].is_string()) o.SetName(j["name"].get<std::string>());
        else { scope.Error("name", "expected a string"); ok = false; }
    }
    if (j.contains("layer")) {
        if (j["layer"].is_number_integer() && j["layer"].get<int>() >= 0 && j["layer"].get<int>() < 32)
            o.SetLayer(j["layer"].get<int>());
        else { scope.Error("layer", "expected a layer 0..31"); ok = false; }
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) o.SetActive(j["active"].get<bool>());
        else { scope.Error("active", "expected true or false"); ok = false; }
    }
    return ReadTransform(j, o, scope) && ok;
}

// Returns null only when j isn't an object or the nesting is too deep. Other problems still yield
// an object, so the rest of the file gets checked; the build fails later through the problem
// count.
GameObject* Build::MakeObject(const nlohmann::json& j, Transform* parent, Scope& scope, int depth) {
    static const char* kKnown[] = {"name", "active", "layer", "position", "rotation", "scale", "components",
                                   "children", "prefab", "set", "comment"};
    if (!j.is_object()) {
        scope.Error("objects", "an object must be a JSON object");
        return nullptr;
    }
    // Children and template contents both add 1 to depth, starting from 0, so level 64 is the last
    // one accepted. This limit ends the recursion of a template that contains itself.
    if (depth > 64) {
        scope.Error("prefab", "templates nest too deep (a template that contains itself?)");
        return nullptr;
    }
    // Put back before returning, because the caller goes on reading its own object through the
    // same scope.
    const std::string savedPath = scope.objectPath;
    std::string objectName = "GameObject";
    if (j.contains("name")) {
        if (j["name"].is_string()) objectName = j["name"].get<std::string>();
        else scope.Error("name", "expected a name");
    }
    GameObject* o = World::Instance().NewObject(objectName, scene_);
    if (parent) o->transform().SetParent(parent, false);
    scope.objectPath = o->Path();
    // A misspelt key fails the build instead of being ignored. "comment" is in the list so that
    // notes can stay in the files.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return it.key() == k; }) ==
            std::end(kKnown))
            scope.Error(it.key(), "unknown key");

    // Remains the caller's scope unless a template is expanded below; "set" looks up its paths
    // here.
    Scope* inner = &scope;
    if (j.contains("prefab")) {
        if (!j["prefab"].is_string()) {
            scope.Error("prefab", "expected a template name");
        } else {
            const std::string name = j["prefab"].get<std::string>();
            auto cached = prefabCache_.find(name);
            // Tested before the file is opened, so a name that leads out of the assets folder
            // isn't read.
            if (cached == prefabCache_.end() && !IsInsideAssets("prefabs/" + name)) {
                Error(label_, scope.objectPath, "prefab", "template \"" + name + "\" is outside the assets folder");
                cached = prefabCache_.emplace(name, nullptr).first;
            } else if (cached == prefabCache_.end()) {
                nlohmann::json doc;
                // Collected separately, then reported against the object that uses the template;
                // Line puts the template's file name into the message.
                std::vector<LoadProblem> parseProblems;
                if (!SceneLoader::ParseFile("prefabs/" + name + ".json", SceneLoader::PrefabPath(name), doc, parseProblems)) {
                    for (auto& p : parseProblems) Error(label_, scope.objectPath, "prefab", p.Line());
                    doc = nullptr;
                }
                cached = prefabCache_.emplace(name, std::move(doc)).first;
            }
            // False for the null entries cached after a failure; the object then stays without
            // template content.
            if (cached->second.is_object()) {
                scopes_.push_back(std::make_unique<Scope>(*this, o, label_ + " (template " + name + ")"));
                inner = scopes_.back().get();
                inner->objectPath = o->Path();
                // The template's root becomes this object; its children hang below it.
                const nlohmann::json& t = cached->second;
                // The reference t stays valid while children expand further templates, because
                // inserting into a std::map doesn't move its existing entries.
                ApplyObjectFields(t, *o, *inner);
                if (t.contains("components"))
                    for (auto& c : t["components"]) ApplyComponent(c, *o, *inner, true);
                if (t.contains("children"))
                    for (auto& child : t["children"]) MakeObject(child, &o->transform(), *inner, depth + 1);
                // Taken again because the template's own "name" may have renamed the object since
                // the path was first stored.
                inner->objectPath = o->Path();
            }
        }
    }
    // Runs after the template so that the instance's keys win: layer 3 in the template and 5 here
    // give 5. Without a "name" here, the template's name stays.
    ApplyObjectFields(j, *o, scope);
    scope.objectPath = o->Path();
    if (j.contains("components")) {
        if (!j["components"].is_array()) scope.Error("components", "expected a list");
        else for (auto& c : j["components"]) ApplyComponent(c, *o, scope, true);
    }
    if (j.contains("set")) {
        // Overrides of template fields: { "Child/Path": { "Type": { field: value } } }
        if (!j["set"].is_object()) scope.Error("set", "expected an object");
        else for (auto it = j["set"].begin(); it != j["set"].end(); ++it) {
            // The target is found through inner, but its values are read through scope, so
            // references in an override follow the path rules of the file that contains it.
            GameObject* target = inner->FindObject(it.key());
            if (!target) { scope.Error("set", "no object \"" + it.key() + "\" in the template"); continue; }
            if (!it.value().is_object()) { scope.Error("set", "expected component overrides"); continue; }
            scope.objectPath = target->Path();
            for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
                // "object" is reserved for the game object's own keys, such as "active" or
                // "position", and is not looked up as a component type.
                if (ct.key() == "object") { ApplyObjectFields(ct.value(), *target, scope); continue; }
                // Copied because the document is const and ApplyComponent expects a "type" key:
                // "Camera": {"enabled": false} becomes {"enabled": false, "type": "Camera"}.
                nlohmann::json c = ct.value();
                if (!c.is_object()) { scope.Error(ct.key(), "expected fields"); continue; }
                c["type"] = ct.key();
                ApplyComponent(c, *target, scope, false);
            }
            scope.objectPath = o->Path();
        }
    }
    if (j.contains("children")) {
        // These children are written in the instance's file, not in the template, so they use
        // scope and not inner.
        if (!j["children"].is_array()) scope.Error("children", "expected a list");
        else for (auto& child : j["children"]) MakeObject(child, &o->transform(), scope, depth + 1);
    }
    scope.objectPath = savedPath;
    return o;
}

}  // namespace

bool SceneLoader::Build(const std::string& label, const nlohmann::json& doc, Scene& scene, Transform* parent,
                        std::vector<GameObject*>& roots, std::vector<LoadProblem>& problems) {
    // The word class is needed because the member function Build hides the type of the same name
    // here.
    class Build build(label, scene, problems);
    // Problems from earlier calls don't count against this build: if the list starts with 2
    // entries, success means it still has 2.
    build.startProblems_ = problems.size();
    // The rollback depends on new objects being appended to the scene and on none being removed
    // while the build runs.
    const size_t firstObject = scene.objects().size();
    auto sceneScope = std::make_unique<Scope>(build, nullptr, label);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        problems.push_back({label, "", "objects", "a scene file needs an \"objects\" list"});
    } else {
        for (auto& j : doc["objects"])
            if (GameObject* o = build.MakeObject(j, parent, *sceneScope, 0)) roots.push_back(o);
    }
    const bool ok = build.Resolve();
    // Roots are detached before the erase, so a parent from outside this build isn't left linked
    // to freed objects.
    if (!ok) {
        // Drop everything this build made; nothing of it has run.
        for (GameObject* r : roots) r->transform().SetParent(nullptr, false);
        auto& objects = scene.objects_;
        // With 10 objects before the build and 3 made by it, indices 10 to 12 are destroyed.
        objects.erase(objects.begin() + long(firstObject), objects.end());
        // The whole list is emptied, so the caller should pass one that holds no roots from
        // elsewhere.
        roots.clear();
    }
    return ok;
}

}  // namespace engine
