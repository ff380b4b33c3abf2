#pragma once
// Level 46's items: a berry of a row (its first child is its picked look), the background
// around the rows, and a slice dragged onto a plate.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/levelcontroller/Level46Controller.h"

namespace Amberlane::Level {

class Level46Berry : public engine::Component {
public:
    int32_t index = 1;  // 1 to the row's count
    Level46Controller::BerrySize size = Level46Controller::BerrySize::big;

    void Start() override;
    void OnMouseEnter() override;
    void OnMouseDown() override;

    void SetBerry(bool value);  // picked or not
    void BerryFail();           // unpicked, taking strokes again
    bool isPicked() const;

private:
    engine::Handle<engine::BoxCollider2D> berryCollider;
    engine::Handle<engine::GameObject> berry;
};

class Level46Background : public engine::Component {
public:
    void OnMouseEnter() override;
};

class Level46Pie : public engine::Component {
public:
    // Scene handler: the slice's drop target.
    void GetHitInfo(engine::GameObject* hit);
};

}  // namespace Amberlane::Level
