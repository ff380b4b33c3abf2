/*
 * Calls a registered handler through the type registry, so the caller needs no header of the
 * component's class. CallHandlerOnNamed only finds the object and leaves the checks to
 * CallHandler, including the one for null.
 */
#include "game/utility/HandlerCall.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace Amberlane::Utility {

bool CallHandler(engine::GameObject* object, std::string_view componentType, std::string_view handler) {
    if (!object) return false;
    engine::Component* component = object->GetComponentByTypeName(componentType);
    if (!component || !component->type()) return false;
    const engine::HandlerInfo* info = component->type()->FindHandler(handler);
    // A handler that takes an argument is refused, because the invoke below passes an empty one.
    if (!info || info->arg != engine::ArgKind::None) return false;
    info->invoke(*component, {});
    return true;
}

bool CallHandlerOnNamed(std::string_view componentType, std::string_view handler) {
    return CallHandler(engine::World::Instance().Find(componentType), componentType, handler);
}

}  // namespace Amberlane::Utility
