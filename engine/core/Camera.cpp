/*
 * Keeps the list of enabled cameras and converts between screen pixels and world units. OnEnable
 * adds to the list, OnDisable and OnDestroy remove from it, and main picks from it. Both point
 * conversions use PixelsPerUnit and place the camera's position at the screen centre, so they must
 * change together to remain inverses.
 */
#include "engine/core/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
// A static inside the function is built on first use, so it doesn't depend on the initialisation
// order of other files.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
const bool kEnums = RegisterEnum<CameraClear>({{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}});
const auto kReg = Register<Camera>("Camera")
                      .Field("orthographicSize", &Camera::orthographicSize)
                      .Field("backgroundColor", &Camera::backgroundColor)
                      .Field("clearFlags", &Camera::clearFlags)
                      .Field("depth", &Camera::depth)
                      .Field("isMain", &Camera::isMain)
                      .Field("cullingMask", &Camera::cullingMask);
}  // namespace

void Camera::OnEnable() {
    auto& list = Cameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Camera::OnDisable() { std::erase(Cameras(), this); }
void Camera::OnDestroy() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison means that among equal depths the camera earliest in the list wins.
    for (auto* c : Cameras())
        if (c->isMain && c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

float Camera::aspect() const { return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 1.f; }

// The full visible height is twice orthographicSize: 1080 pixels at size 5.4 give 1080 / 10.8 =
// 100 pixels per unit.
float Camera::PixelsPerUnit() const {
    return orthographicSize > 0 ? float(Screen::height) / (2.f * orthographicSize) : 1.f;
}

// At 100 pixels per unit on a 1920 wide screen, x = 1060 lies 100 pixels right of centre, which is
// one unit right of the camera.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = const_cast<Camera*>(this)->transform().position();
    const float ppu = PixelsPerUnit();
    return {c.x + (screen.x - Screen::width * 0.5f) / ppu, c.y + (screen.y - Screen::height * 0.5f) / ppu, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = const_cast<Camera*>(this)->transform().position();
    const float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + Screen::width * 0.5f, (world.y - c.y) * ppu + Screen::height * 0.5f, world.z - c.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p, {0, 0, 1}};
}

}  // namespace engine
