#pragma once
// Where an object is on screen, for scripts and tests that tap it: its collider's centre,
// else its UI rect's centre, else its position through the main camera. InstallEngine adds
// the UI's and the physics' locators; they are asked in the order they were added.
#include <functional>
#include <optional>

#include "engine/base/Math.h"

namespace engine {

class GameObject;

using Locator = std::function<std::optional<Vec2>(GameObject&)>;  // screen pixels, origin lower left

void AddScreenLocator(Locator locator);
std::optional<Vec2> ScreenPointOf(GameObject& object);

// What a press at a screen point aimed at `aimedAt` would reach first: the UI drawn there, else
// the collider nearest the camera on the layer of the object's own collider. Null when nothing
// would, or when it can't be told (no UI module, an object with no collider of its own).
using ReceiverQuery = std::function<GameObject*(GameObject& aimedAt, Vec2 screen)>;
void SetPointerReceiverQuery(ReceiverQuery query);
GameObject* PointerReceiver(GameObject& aimedAt, Vec2 screen);

// What a press at a screen point reaches first, aimed at nothing in particular: the UI drawn
// there, else the collider nearest the camera on the layers presses reach. Null when nothing
// would, or when it can't be told.
using PressTargetQuery = std::function<GameObject*(Vec2 screen)>;
void SetPressTargetQuery(PressTargetQuery query);
GameObject* PressTarget(Vec2 screen);

}  // namespace engine
