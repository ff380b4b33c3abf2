// Level 2, the baby and the connector, played by dragging the plug.
#include <gtest/gtest.h>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"

using Level_1_2 = gametest::LevelPlayTest;

TEST_F(Level_1_2, Solve) {
    Play("1_2", 2);
    // Dragged by its body, the plug's pins come within a unit of the socket: it snaps in.
    const engine::Vec3 tummy = Position("Baby/Tummy");
    ASSERT_TRUE(h.Drag("Connector", engine::Vec2{tummy.x + 0.3f, tummy.y + 1.5f}, 0.6f));
    EXPECT_EQ(Position("Connector").x, tummy.x);
    EXPECT_EQ(Position("Connector").y, tummy.y);
    EXPECT_EQ(Played("U1_PaDa"), 1);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(0.2f);
    EXPECT_TRUE(Get<engine::Animator>("Baby")->IsInState("Connected"));

    // Plugged in, it stays: the wall takes the next grab.
    ASSERT_TRUE(h.Drag("Connector", engine::Vec2{5, 0}, 0.3f));
    EXPECT_EQ(Position("Connector").x, tummy.x);
    EXPECT_EQ(Played("U1_PaDa"), 1);

    h.Wait(3.2f);  // the pass waits 4 s
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_2, PlugDroppedAwayFromTheSocketDoesNotPass) {
    Play("1_2", 2);
    // On the baby's head, well away from the socket.
    ASSERT_TRUE(h.Drag("Connector", engine::Vec2{-3.0f, 1.0f}, 0.6f));
    h.Wait(5.f);
    EXPECT_TRUE(NotPassed());
    EXPECT_EQ(Played("U1_PaDa"), 0);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    EXPECT_TRUE(Get<engine::Animator>("Baby")->IsInState("Idle"));
    // It stays where it was left, and a second try from there still works.
    EXPECT_LT(Position("Connector").x, -2.f);
    const engine::Vec3 tummy = Position("Baby/Tummy");
    ASSERT_TRUE(h.Drag("Connector", engine::Vec2{tummy.x, tummy.y + 1.2f}, 0.6f));
    EXPECT_EQ(Played("U1_PaDa"), 1);
}

TEST_F(Level_1_2, LettingGoAtExactlyThePassDistanceDoesNotPass) {
    Play("1_2", 2);
    // Left loose beside the socket (closer than that, it would have glued on): a tap lets go of it there.
    const engine::Vec3 tummy = Position("Baby/Tummy");
    engine::GameObject* plug = h.Find("Connector");
    plug->transform().SetPosition({tummy.x + 0.2f, tummy.y, tummy.z});
    ASSERT_EQ(engine::Vec3::Distance(plug->transform().position(), tummy), 0.2f);
    ASSERT_TRUE(h.Tap("Connector"));
    h.Wait(0.2f);
    EXPECT_EQ(Played("U1_PaDa"), 0);

    plug->transform().SetPosition({tummy.x + 0.19f, tummy.y, tummy.z});
    ASSERT_TRUE(h.Tap("Connector"));
    EXPECT_EQ(Played("U1_PaDa"), 1);
    h.Wait(4.2f);
    EXPECT_TRUE(Passed());
}
