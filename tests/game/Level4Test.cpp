// Level 4, the double baby, played with cut strokes along the seam.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/function/Clicked.h"

class Level_1_4 : public gametest::LevelPlayTest {
protected:
    bool Zone(const std::string& name) const { return Get<engine::BoxCollider2D>("DoubleBaby/" + name)->enabled(); }
    bool Joined() const { return h.ExpectActive("DoubleBaby", true); }

    const engine::Vec2 beside{-6, 2};  // the room, away from the babies
};

TEST_F(Level_1_4, Solve) {
    Play("1_4", 4);
    ASSERT_TRUE(h.Drag("DoubleBaby/CutTop", "DoubleBaby/CutBottom", 0.4f));
    EXPECT_EQ(Played("U1_CutMeat"), 1);
    EXPECT_FALSE(Joined());
    EXPECT_TRUE(h.ExpectActive("Baby_L", true));
    EXPECT_TRUE(h.ExpectActive("Baby_R", true));

    // Pushed once each, they roll to their own sides and come to rest.
    h.Wait(2.0f);
    EXPECT_LT(Position("Baby_L").x, -4.f);
    EXPECT_GT(Position("Baby_R").x, 4.f);
    EXPECT_NEAR(Position("Baby_L").x, -Position("Baby_R").x, 1e-3f);
    EXPECT_TRUE(NotPassed());

    // The room warms for 2 s, then the pass follows 1 s later.
    h.Wait(0.8f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_4, UpwardStrokeCutsToo) {
    Play("1_4", 4);
    ASSERT_TRUE(h.Drag("DoubleBaby/CutBottom", "DoubleBaby/CutTop", 0.4f));
    EXPECT_FALSE(Joined());
    h.Wait(3.3f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_4, TapsAndStrayStrokesDoNotCut) {
    Play("1_4", 4);
    // A tap on either zone lifts onto the room behind it, which starts the cut over.
    ASSERT_TRUE(h.Tap("DoubleBaby/CutTop"));
    ASSERT_TRUE(h.Tap("DoubleBaby/CutBottom"));
    EXPECT_TRUE(Joined());
    EXPECT_TRUE(Zone("CutTop") && Zone("CutBottom"));

    // Begun on a zone and lifted on the room: reset, both zones back on.
    ASSERT_TRUE(h.Drag("DoubleBaby/CutTop", beside, 0.3f));
    EXPECT_TRUE(Joined());
    EXPECT_TRUE(Zone("CutTop") && Zone("CutBottom"));

    // Begun on the room and lifted on a zone: nothing to finish.
    ASSERT_TRUE(h.Drag(beside, "DoubleBaby/CutBottom", 0.3f));
    EXPECT_TRUE(Joined());
    // Begun on a zone and lifted on the babies' middle, where no zone is: the room again.
    ASSERT_TRUE(h.Drag("DoubleBaby/CutTop", engine::Vec2{0, -0.4f}, 0.3f));
    EXPECT_TRUE(Joined());
    EXPECT_EQ(Played("U1_CutMeat"), 0);

    h.Wait(4.f);
    EXPECT_TRUE(NotPassed());

    // Nothing left over from those: a real stroke still cuts.
    ASSERT_TRUE(h.Drag("DoubleBaby/CutTop", "DoubleBaby/CutBottom", 0.4f));
    EXPECT_FALSE(Joined());
}

// The back button is drawn over the room's collider, which starts the cut over when touched:
// what happens on the button is the button's alone, and the room still hears the rest.
TEST_F(Level_1_4, TheBackButtonOverTheRoomTakesItsOwnTaps) {
    Play("1_4", 4);
    auto* room = Get<Amberlane::Function::Clicked>("Background");
    ASSERT_NE(room, nullptr);
    int heard = 0;
    room->_event_ClickDown_AnyDirection.AddListener([&heard] { ++heard; });
    room->_event_ClickUp_AnyDirection.AddListener([&heard] { ++heard; });

    const engine::Vec2 besideButton{-6.5f, 4.3f};  // the button's height, 2 units to its right
    ASSERT_TRUE(h.TapWorld(besideButton));
    EXPECT_EQ(heard, 2);

    // Begun on a zone and lifted on the button: the room doesn't start the cut over.
    ASSERT_TRUE(h.Press("DoubleBaby/CutTop"));
    ASSERT_TRUE(h.Move("BackButton", 0.2f));
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(Zone("CutTop"));
    EXPECT_TRUE(h.ExpectScene("1_4"));

    ASSERT_TRUE(h.Tap("BackButton"));
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(h.UntilScene("ChooseLevel", 3));
}
