/*
 * Each frame keeps two shapes within their x ranges and passes the level when the left one is far
 * enough left and the right one far enough right in the same frame. justSetOncePass makes the pass
 * happen once; the clamping goes on after it.
 */
#include "game/levelcontroller/Level3Controller.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level3Controller> Registration() {
    engine::Register<Level3Controller> r("Level3Controller");
    LevelInfomationFields(r)
        .Field("leftV", &Level3Controller::leftV)
        .Field("rightV", &Level3Controller::rightV)
        .Field("vCollider", &Level3Controller::vCollider)
        .Field("leftVBoundary", &Level3Controller::leftVBoundary)
        .Field("rightVBoundary", &Level3Controller::rightVBoundary)
        .Field("leftVPass", &Level3Controller::leftVPass)
        .Field("rightVPass", &Level3Controller::rightVPass)
        .Field("justSetOncePass", &Level3Controller::justSetOncePass);
    return r;
}
const auto kReg = Registration();

// The minimum is tested first, so a reversed pair pins the shape to its minimum.
void ClampX(engine::GameObject& shape, float min, float max) {
    engine::Vec3 p = shape.transform().position();
    if (p.x < min) p.x = min;
    else if (p.x > max) p.x = max;
    else return;
    shape.transform().SetPosition(p);
}

}  // namespace

void Level3Controller::Update() {
    engine::GameObject* left = leftV.Get();
    engine::GameObject* right = rightV.Get();
    if (!left || !right) return;
    // The left pair is stored maximum first: {-1, -6} keeps x between -6 and -1. The right pair is
    // minimum first.
    ClampX(*left, leftVBoundary.y, leftVBoundary.x);
    ClampX(*right, rightVBoundary.x, rightVBoundary.y);

    // Tested after the clamp, so leftVPass must lie above the left minimum and rightVPass below
    // the right maximum, or the test cannot succeed.
    if (left->transform().position().x < leftVPass && right->transform().position().x > rightVPass &&
        !justSetOncePass) {
        OnLevelPass();
        for (const auto& c : vCollider)
            if (engine::Collider2D* collider = c.Get()) collider->SetEnabled(false);
        justSetOncePass = true;
    }
}

}  // namespace Amberlane::Level
