#pragma once
// Calls a handler by its registered name on a component found by its registered type name,
// for the few places where the shell must reach a component another part of the game
// provides (the level's UI controller, the start screen's exit controls).
#include <string_view>

namespace engine {
class GameObject;
}

namespace Amberlane::Utility {

// False (nothing called) when the object, the component or a no-argument handler is missing.
bool CallHandler(engine::GameObject* object, std::string_view componentType, std::string_view handler);
// The same on the first active object named after the component, as those objects are.
bool CallHandlerOnNamed(std::string_view componentType, std::string_view handler);

}  // namespace Amberlane::Utility
