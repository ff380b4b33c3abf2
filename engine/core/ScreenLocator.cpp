#include "engine/core/ScreenLocator.h"

#include <algorithm>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<std::pair<int, Locator>>& Locators() {
    static std::vector<std::pair<int, Locator>> list;
    return list;
}
ReceiverQuery& Receiver() {
    static ReceiverQuery query;
    return query;
}
}  // namespace

void SetPointerReceiverQuery(ReceiverQuery query) { Receiver() = std::move(query); }

GameObject* PointerReceiver(GameObject& aimedAt, Vec2 screen) {
    return Receiver() ? Receiver()(aimedAt, screen) : nullptr;
}

void RegisterScreenLocator(int priority, Locator locator) {
    auto& list = Locators();
    list.emplace_back(priority, std::move(locator));
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

std::optional<Vec2> ScreenPointOf(GameObject& object) {
    for (auto& [priority, locate] : Locators())
        if (auto p = locate(object)) return p;
    if (Camera* cam = Camera::main()) {
        Vec3 s = cam->WorldToScreenPoint(object.transform().position());
        return Vec2{s.x, s.y};
    }
    return std::nullopt;
}

}  // namespace engine
