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

}  // namespace engine
