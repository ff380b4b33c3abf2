/*
 * Finds a scene's parentless objects by scanning its flat object list. FindRoot returns the first
 * match by name and skips objects pending destruction, which GetRootGameObjects still lists.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->transform().parent() && o->name() == name && !o->isDestroyPending()) return o.get();
    return nullptr;
}

}  // namespace engine
