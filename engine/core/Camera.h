#pragma once
// Orthographic camera looking down +z. orthographicSize is half the visible height in world units.
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

enum class CameraClear { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float orthographicSize = 5.4f;
    Color backgroundColor{0.12f, 0.11f, 0.10f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0;          // cameras draw in ascending depth
    bool isMain = true;       // candidate for Camera::main
    int cullingMask = -1;     // layers drawn

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The enabled main camera with the lowest depth, or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen pixels, z = world depth in front of the camera
    Vec3 WorldToScreenPoint(Vec3 world) const;   // pixels; z = depth in front of the camera
    Ray ScreenPointToRay(Vec2 screen) const;
    float PixelsPerUnit() const;
};

}  // namespace engine
