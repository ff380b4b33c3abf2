#pragma once
// Per-collider pointer events. The pointer is the first touch (the left mouse button when
// there are no real touches). Each frame, after input and before the fixed steps and Update,
// the components of one object hear (only enabled components are called):
//   OnMouseDown  - the pointer went down over a collider: the one nearest the camera under
//                  it (as Physics2D::GetRayIntersection from Camera::main(), on every layer
//                  but "Ignore Raycast"), so a full-screen wall in front takes every press;
//   OnMouseDrag  - every later frame while that touch stays down, wherever it is;
//   OnMouseUp    - when it comes up or is cancelled, wherever it is, even if the collider
//                  was disabled meanwhile;
//   OnMouseEnter / OnMouseExit - when the object under the pointer changes, held or not.
// A press that begins over empty space presses nothing, even if it slides onto a collider.
//
// A layer drawn over the world (the UI canvas) can claim presses: the query below is asked
// once when the pointer goes down, with its screen position in pixels (origin lower left);
// true means the press belongs to that layer and no collider hears it.
#include <functional>

#include "engine/base/Math.h"

namespace engine {

void SetPointerBlockedQuery(std::function<bool(Vec2 screen)> query);  // empty: nothing blocks
bool IsPointerBlocked(Vec2 screen);

}  // namespace engine
