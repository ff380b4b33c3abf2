// Level 5, the balance, played by carrying the family between the pans and the rug.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/base/Math.h"

namespace {

constexpr float kTilt = 3.0f;  // the scene's degrees per unit of weight

class Level_1_5 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_5", 5);
    }
    // Carries a weight (by its middle) onto a pan or the rug and lets it settle.
    void Carry(const std::string& weight, const std::string& place) {
        const std::string to = place == "Left"    ? "LeftPan/Libracircle_Left_Joint"
                               : place == "Right" ? "RightPan/Libracircle_Right_Joint"
                                                  : "OriginalArea";
        ASSERT_TRUE(h.Drag(weight, to, 0.5f));
        h.Wait(0.2f);
    }
    // The beam's angle once it has settled, degrees in (-180, 180].
    float SettledBeam() {
        h.Wait(3.0f);
        float a = std::fmod(h.Find("Beam")->transform().rotation(), 360.f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        return a;
    }
    bool StandsAt(const std::string& weight, const std::string& slot) const {
        const engine::Vec3 w = Position(weight), s = Position(slot);
        return std::fabs(w.x - s.x) < 0.05f && std::fabs(w.y - s.y) < 0.05f;
    }
};

TEST_F(Level_1_5, Solve) {
    Shot("1-start");
    // The small baby alone on the left: it tips the beam by three, but the rest still wait
    // at home, so nothing is solved yet.
    Carry("BabyLeft", "Left");
    EXPECT_TRUE(StandsAt("BabyLeft", "LeftPan/Layout1/Slot0"));
    EXPECT_NEAR(SettledBeam(), 3 * kTilt, 0.3f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", false));
    Shot("2-baby-left");

    Carry("Dad", "Right");
    Carry("Mom", "Right");
    EXPECT_TRUE(StandsAt("Dad", "RightPan/Layout2/Slot0"));
    EXPECT_TRUE(StandsAt("Mom", "RightPan/Layout2/Slot1"));
    EXPECT_NEAR(SettledBeam(), kTilt, 0.3f);
    EXPECT_TRUE(NotPassed());

    // The last one joins them: three against the small baby, the beam levels.
    Carry("BabyRight", "Right");
    EXPECT_TRUE(StandsAt("BabyRight", "RightPan/Layout3/Slot2"));
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", true));
    EXPECT_EQ(Played("L5_Libra"), 4);
    h.Wait(1.5f);
    Shot("3-balanced");
    EXPECT_TRUE(NotPassed());
    h.Wait(0.6f);
    EXPECT_TRUE(Passed());
    EXPECT_NEAR(SettledBeam(), 0, 0.3f);

    // The wall keeps the family where it is.
    ASSERT_TRUE(h.Drag("Mom", "OriginalArea", 0.4f));
    EXPECT_TRUE(StandsAt("Mom", "RightPan/Layout3/Slot1"));
    EXPECT_EQ(Played("L5_Libra"), 4);
}

TEST_F(Level_1_5, MovesTurnTheBeamAndOnlyTheBalancePasses) {
    // Alone on a pan with everyone else at home is not the answer.
    Carry("BabyLeft", "Right");
    EXPECT_NEAR(SettledBeam(), -3 * kTilt, 0.3f);
    EXPECT_TRUE(NotPassed());

    // Home to a pan turns by one; pan to pan by two, the other way.
    Carry("Dad", "Left");
    EXPECT_NEAR(SettledBeam(), -2 * kTilt, 0.3f);
    Carry("Dad", "Right");
    EXPECT_NEAR(SettledBeam(), -4 * kTilt, 0.3f);
    EXPECT_TRUE(StandsAt("Dad", "RightPan/Layout2/Slot1"));
    EXPECT_EQ(Played("L5_Libra"), 3);

    // Let go where it already stands, or away from every drop area: it goes back to its
    // slot and the beam stays.
    Carry("Dad", "Right");
    ASSERT_TRUE(h.Drag("Mom", engine::Vec2{0, 4.6f}, 0.4f));
    h.Wait(0.2f);
    EXPECT_TRUE(StandsAt("Dad", "RightPan/Layout2/Slot1"));
    EXPECT_TRUE(StandsAt("Mom", "Home/MomSlot"));
    EXPECT_EQ(Played("L5_Libra"), 3);
    EXPECT_NEAR(SettledBeam(), -4 * kTilt, 0.3f);

    // Nobody at home, but the small baby shares its pan: still unsolved.
    Carry("Mom", "Left");
    Carry("BabyRight", "Right");
    h.Wait(2.5f);
    EXPECT_TRUE(NotPassed());

    // Dad and the round baby cross over: the small baby is alone on the right, three
    // against it on the left, and the beam levels.
    Carry("Dad", "Left");
    Carry("BabyRight", "Left");
    EXPECT_NEAR(SettledBeam(), 0, 0.3f);
    EXPECT_TRUE(Passed());
}

}  // namespace
