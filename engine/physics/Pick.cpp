/*
 * Turns a screen point into the game object under it by casting a camera ray through the physics
 * queries. Pick adds the question whether a layer above claims the point, and HoverPick::Lost
 * tells the cached hover pick when its object must be picked again.
 */
#include "engine/physics/Pick.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* PickWorld(Vec2 screen, int layerMask, float distance, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return nullptr;
    const RaycastHit2D hit = Physics2D::GetRayIntersection(camera->ScreenPointToRay(screen), distance, layerMask);
    return hit ? &hit.collider->gameObject() : nullptr;
}

GameObject* Pick(Vec2 screen, int layerMask, float distance, const Camera* camera) {
    // The world first: most picks hit nothing, and then the layers above needn't be asked.
    GameObject* hit = PickWorld(screen, layerMask, distance, camera);
    return hit && !IsPointerBlocked(screen) ? hit : nullptr;
}

bool HoverPick::Lost() const {
    // A remembered miss can't be lost, so empty space stays cached until the pointer moves or an
    // event comes.
    if (!hadHit_) return false;
    const GameObject* object = hit_.Get();
    if (!object || !object->activeInHierarchy()) return true;
    for (const auto& c : object->components())
        if (const auto* collider = As<Collider2D>(c.get()); collider && collider->isActiveAndEnabled()) return false;
    return true;
}

}  // namespace engine
