#include "PhysicsFixture.h"

using namespace engine;
using physicstest::Journal;

namespace {

class KinematicTrigger : public physicstest::PhysicsFixture {
protected:
    int Count(const std::string& line) const { return int(std::count(Journal().begin(), Journal().end(), line)); }
};

// A piece dragged by code (a kinematic body) must set off a static trigger and leave it again,
// although Box2D itself never lets kinematic and static bodies touch.
TEST_F(KinematicTrigger, AMovedKinematicBodyEntersAndLeavesAStaticTrigger) {
    GameObject* slot = Box("Slot", {0, 0, 0}, {2, 2});
    slot->GetComponent<Collider2D>()->isTrigger = true;
    Listen(slot);
    GameObject* piece = Box("Piece", {-5, 0, 0}, {0.5f, 0.5f});
    piece->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Listen(piece);
    GameObject* wall = Box("Wall", {5, 3, 0}, {1, 1});  // a plain static collider: never reported
    Listen(wall);
    Frames(2);
    EXPECT_EQ(Count("Slot.TriggerEnter:Piece"), 0);

    piece->GetComponent<Rigidbody2D>()->MovePosition({0, 0});
    Frames(2);
    EXPECT_EQ(Count("Slot.TriggerEnter:Piece"), 1);
    EXPECT_EQ(Count("Piece.TriggerEnter:Slot"), 1);
    Frames(3);
    EXPECT_EQ(Count("Slot.TriggerEnter:Piece"), 1);  // staying is not entering again

    piece->transform().SetPosition({5, 3, 0});  // moved by code onto the plain wall
    Frames(2);
    EXPECT_EQ(Count("Slot.TriggerExit:Piece"), 1);
    EXPECT_EQ(Count("Wall.CollisionEnter:Piece"), 0);

    piece->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(Count("Slot.TriggerEnter:Piece"), 2);
    Destroy(piece);
    Frames(2);
    EXPECT_EQ(Count("Slot.TriggerExit:Piece"), 2);
}

}  // namespace
