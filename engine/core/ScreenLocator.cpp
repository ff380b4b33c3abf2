#include "engine/core/ScreenLocator.h"

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<Locator>& Locators() {
    static std::vector<Locator> list;
    return list;
}
}  // namespace

void AddScreenLocator(Locator locator) { Locators().push_back(std::move(locator)); }

std::optional<Vec2> ScreenPointOf(GameObject& object) {
    for (auto& locate : Locators())
        if (auto p = locate(object)) return p;
    if (Camera* cam = Camera::main()) {
        Vec3 s = cam->WorldToScreenPoint(object.transform().position());
        return Vec2{s.x, s.y};
    }
    return std::nullopt;
}

}  // namespace engine
