/*
 * Answers screen-position and press queries through callbacks that other modules install, so this
 * code needs no knowledge of them. Each setter replaces the previous query, and an empty query
 * gives null. The callbacks sit in function-local statics, built on first use, so they can be
 * installed at any point during startup.
 */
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
ReceiverQuery& Receiver() {
    static ReceiverQuery query;
    return query;
}
PressTargetQuery& PressQuery() {
    static PressTargetQuery query;
    return query;
}
}  // namespace

void SetPressTargetQuery(PressTargetQuery query) { PressQuery() = std::move(query); }

GameObject* PressTarget(Vec2 screen) { return PressQuery() ? PressQuery()(screen) : nullptr; }

void SetPointerReceiverQuery(ReceiverQuery query) { Receiver() = std::move(query); }

GameObject* PointerReceiver(GameObject& aimedAt, Vec2 screen) {
    return Receiver() ? Receiver()(aimedAt, screen) : nullptr;
}

void AddScreenLocator(Locator locator) { Locators().push_back(std::move(locator)); }

std::optional<Vec2> ScreenPointOf(GameObject& object) {
    // The first locator with an answer wins; the main camera is asked only when none has one.
    for (auto& locate : Locators())
        if (auto p = locate(object)) return p;
    if (Camera* cam = Camera::main()) {
        Vec3 s = cam->WorldToScreenPoint(object.transform().position());
        return Vec2{s.x, s.y};
    }
    return std::nullopt;
}

}  // namespace engine
