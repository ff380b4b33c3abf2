#pragma once
// The one way the world is picked from the screen. Every world consumer of the pointer (the
// per-collider pointer events, the game's tap dispatch, drags and paintings) asks here, so a
// layer drawn over the world (the UI canvas) claims a point for all of them alike.
//
// A pick casts the camera's ray through a screen point (pixels, origin lower left) and takes
// the collider nearest the camera on the masked layers within `distance` world units, as
// Physics2D::GetRayIntersection does.
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Camera;
class EngineSystem;

// The per-collider pointer events (OnMouseDown, OnMouseDrag, OnMouseUp, OnMouseEnter...).
EngineSystem& PointerEventSystem();

// The object hit, or null when nothing is, when the point is claimed by a layer above the
// world (see SetPointerBlockedQuery) or when there is no camera. Null camera: the main one.
GameObject* Pick(Vec2 screen, int layerMask, float distance, const Camera* camera = nullptr);
// The same without asking the layers above: for those layers' own fall-through to the world.
GameObject* PickWorld(Vec2 screen, int layerMask, float distance, const Camera* camera = nullptr);

// What a hovering pointer is over, picked again only on a pointer event: the point moved, the
// caller says so (a press or a release), or the object kept can no longer be picked
// (destroyed, inactive, no enabled collider). A still pointer costs no pick a frame; something
// that moves in under it is met once the pointer moves.
class HoverPick {
public:
    template <class F> GameObject* Under(Vec2 screen, bool event, F&& pick) {
        if (event || !known_ || !(screen == at_) || Lost()) {
            GameObject* hit = pick(screen);
            hit_ = hit;
            hadHit_ = hit != nullptr;
            at_ = screen;
            known_ = true;
        }
        return hit_.Get();
    }
    void Forget() { known_ = false; }

private:
    bool Lost() const;
    bool known_ = false;
    bool hadHit_ = false;
    Vec2 at_;
    Handle<GameObject> hit_;
};

// Whether a layer drawn over the world claims a screen point (asked by Pick); the UI canvas
// installs one. Empty: nothing claims.
void SetPointerBlockedQuery(std::function<bool(Vec2 screen)> query);
bool IsPointerBlocked(Vec2 screen);

}  // namespace engine
