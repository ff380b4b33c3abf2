#pragma once
// A world with a camera at z = -10 looking at a 19.2 x 10.8 unit view (100 pixels per unit,
// screen centre at the world origin), objects with colliders, a probe that writes every
// callback to a journal, and pointer helpers that go through the real input queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointerBlockers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes "Object.Event" or "Object.Event:Other" for each callback; stays are only counted.
class Probe : public engine::Component {
public:
    int stays = 0;
    std::function<void()> onMouseDown;
    std::function<void(engine::Collider2D&)> onTriggerEnter;

    void OnMouseDown() override { Note("Down"); if (onMouseDown) onMouseDown(); }
    void OnMouseDrag() override { Note("Drag"); }
    void OnMouseUp() override { Note("Up"); }
    void OnMouseEnter() override { Note("Enter"); }
    void OnMouseExit() override { Note("Exit"); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Note("TriggerEnter:" + other.gameObject().name());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit:" + other.gameObject().name()); }
    void OnCollisionEnter2D(engine::Collider2D& other) override { Note("CollisionEnter:" + other.gameObject().name()); }

private:
    void Note(const std::string& what) { Journal().push_back(gameObject().name() + "." + what); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world.Reset();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        Journal().clear();
        engine::GameObject* c = world.CreateObject("Camera");
        c->transform().SetPosition({0, 0, -10});
        camera = c->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::SetPointerBlockedQuery(nullptr);
        engine::Physics2D::SetDrawOrderQuery(nullptr);
        world.Reset();
    }

    // An object with a box collider; z is its depth in front of (negative) or behind the playfield.
    engine::GameObject* Box(const std::string& name, engine::Vec3 position, engine::Vec2 size = {1, 1},
                            engine::Transform* parent = nullptr) {
        engine::GameObject* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    static Probe* Listen(engine::GameObject* o) { return o->AddComponent<Probe>(); }
    // Frames of one fixed step each.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    engine::Vec2 ScreenOf(engine::Vec2 p) const {
        const engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
        return {s.x, s.y};
    }
    void Mouse(engine::InputEvent::Kind kind, engine::Vec2 worldPoint) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = ScreenOf(worldPoint);
        engine::Input::Push(e);
        Frames();
    }
    void Press(engine::Vec2 p) { Mouse(engine::InputEvent::Kind::MouseDown, p); }
    void MoveTo(engine::Vec2 p) { Mouse(engine::InputEvent::Kind::MouseMove, p); }
    void Release(engine::Vec2 p) { Mouse(engine::InputEvent::Kind::MouseUp, p); }
    engine::Ray RayAt(engine::Vec2 p) const { return camera->ScreenPointToRay(ScreenOf(p)); }

    engine::World& world = engine::World::Instance();
    engine::Camera* camera = nullptr;
};

}  // namespace physicstest
