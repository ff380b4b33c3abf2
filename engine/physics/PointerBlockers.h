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
//   OnMouseEnter / OnMouseExit - when the object under the pointer changes, held or not: seen
//                  when the pointer moves, goes down or comes up, or when the object under it
//                  can no longer be picked (a still pointer is not picked every frame).
// A press that begins over empty space presses nothing, even if it slides onto a collider.
//
// A press (and a release within the same frame) is seen from the touch's edges, so a touch
// put down and lifted in one frame presses and releases at once.
//
// The press picks through engine::Pick, so a layer drawn over the world (the UI canvas) that
// claims the point takes the press and no collider hears it (see SetPointerBlockedQuery).
#include "engine/physics/Pick.h"
