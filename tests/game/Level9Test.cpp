// Level 9, developing photos, played by holding each print in the water and stirring it.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/render/SpriteRenderer.h"

namespace {

const char* const kPhotos[] = {"Photo_Dad", "Photo_Mom", "Photo_Bro1", "Photo_Bro2"};

class Level_1_9 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_9", 9);
    }
    // Takes a print down into the water (or to `y`) and stirs it side to side, still held.
    void TakeDownAndStir(const std::string& photo, int strokes, float y = -3.3f) {
        ASSERT_TRUE(h.Press(photo));
        ASSERT_TRUE(h.Move(engine::Vec2{0, y}, 0.4f));
        for (int i = 0; i < strokes; ++i) {
            const engine::Vec2 to = i % 2 ? engine::Vec2{-2.f, y + 0.2f} : engine::Vec2{2.f, y};
            ASSERT_TRUE(h.Move(to, 0.2f));
        }
    }
    float Developed(const std::string& photo) const { return Get<engine::SpriteRenderer>(photo + "/Picture")->color.a; }
};

TEST_F(Level_1_9, Solve) {
    Shot("1-start");
    const engine::Vec3 hung = Position("Photo_Dad");
    TakeDownAndStir("Photo_Dad", 3);
    EXPECT_TRUE(h.ExpectSound("U1_Water_S"));
    const float partly = Developed("Photo_Dad");
    EXPECT_GT(partly, 0.1f);
    EXPECT_LT(partly, 0.7f);
    Shot("2-stirring");
    // Still held: more stirring brings the face right out.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(h.Move(engine::Vec2{i % 2 ? -2.f : 2.f, -3.3f}, 0.2f));
    EXPECT_GE(Developed("Photo_Dad"), 0.7f);
    ASSERT_TRUE(h.Release());
    h.Wait(0.6f);
    // Back on its peg, upright, and the water goes quiet.
    EXPECT_NEAR(Position("Photo_Dad").x, hung.x, 1e-3f);
    EXPECT_NEAR(Position("Photo_Dad").y, hung.y, 1e-3f);
    EXPECT_NEAR(h.Find("Photo_Dad")->transform().rotation(), 0, 1e-3f);
    bool faded = false;
    for (const auto& call : engine::Audio::Recorded())
        faded |= call.kind == engine::AudioCallKind::Stop && call.id == "U1_Water_S" && call.fade == 0.5f;
    EXPECT_TRUE(faded);

    for (int p = 1; p < 3; ++p) {
        TakeDownAndStir(kPhotos[p], 11);
        ASSERT_TRUE(h.Release());
        h.Wait(0.6f);
        EXPECT_GE(Developed(kPhotos[p]), 0.7f);
    }
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", false));

    // The last face comes out while the finger still holds it: the pass waits for the release.
    TakeDownAndStir("Photo_Bro2", 11);
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", true));
    h.Wait(3.f);
    EXPECT_TRUE(NotPassed());
    ASSERT_TRUE(h.Release());
    Shot("3-all-developed");
    h.Wait(1.8f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
    Shot("4-passed");
}

TEST_F(Level_1_9, StirringAboveTheWaterOrThreePhotosDoNotPass) {
    // Held above the water, the print stays blank however it is stirred.
    TakeDownAndStir("Photo_Mom", 11, -1.5f);
    ASSERT_TRUE(h.Release());
    h.Wait(0.6f);
    EXPECT_EQ(Developed("Photo_Mom"), 0.f);

    for (int p = 0; p < 3; ++p) {
        TakeDownAndStir(kPhotos[p], 11);
        ASSERT_TRUE(h.Release());
        h.Wait(0.6f);
    }
    // A developed print stirred again counts no more.
    TakeDownAndStir("Photo_Dad", 11);
    ASSERT_TRUE(h.Release());
    h.Wait(3.f);
    EXPECT_TRUE(NotPassed());
    EXPECT_EQ(Developed("Photo_Bro2"), 0.f);
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", false));
}

}  // namespace
