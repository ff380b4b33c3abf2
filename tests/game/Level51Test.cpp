// Level 51, flowers, flame and stirring stick, played by carrying the flowers to the basket,
// holding the big flower over the candle in short bursts and stirring the bowl with the stick.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelitem/Level51Items.h"

namespace {

using Amberlane::Level::Level51BigFlower;

class Level_4_8 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("4_8", 51); }

    // Touches a flower, carries it to `to` and lets go there.
    void Carry(const std::string& flower, const engine::PointerTarget& to) {
        ASSERT_TRUE(h.Press("Ground1/" + flower));
        h.Wait(0.1f);
        ASSERT_TRUE(h.Move(to, 0.4f));
        ASSERT_TRUE(h.Release());
        h.Wait(0.1f);
    }
    void GatherAll() {
        for (const char* f : {"Flower1", "Flower2", "Flower3"})
            if (Visible(std::string("Ground1/") + f)) Carry(f, "Ground1/Basket");
        h.Wait(1.25f + 0.9f);  // the curtain comes and goes
        ASSERT_TRUE(Visible("Ground2"));
        h.Wait(2.1f);  // the big flower comes down to its place
    }
    // The burning's progress, read off how dark the big flower has gone (1 = fresh, lower = burnt).
    float Freshness() const { return Get<engine::SpriteRenderer>("Ground2/BigFlower")->color.r; }
    // Holds the big flower's bloom in the flame for `seconds`, then takes it back out.
    void Burn(float seconds) {
        const engine::Vec3 flower = Position("Ground2/BigFlower");
        ASSERT_TRUE(h.Press(engine::Vec2{flower.x, flower.y + 0.6f}));
        ASSERT_TRUE(h.Move("Ground2/CandleLight/CandleFlame", 0.3f));
        h.Wait(seconds);
        ASSERT_TRUE(h.Move(engine::Vec2{-1.f, 2.5f}, 0.3f));
        ASSERT_TRUE(h.Release());
        h.Wait(0.2f);
    }
    // Takes the stick down into the bowl and stirs side to side, still held.
    void Stir(int strokes) {
        ASSERT_TRUE(h.Press("Ground2/Stick"));
        ASSERT_TRUE(h.Move(engine::Vec2{3.5f, -2.9f}, 0.4f));
        for (int i = 0; i < strokes; ++i, ++stroke_)
            ASSERT_TRUE(h.Move(engine::Vec2{stroke_ % 2 ? 2.8f : 4.2f, -2.9f}, 0.2f));
    }

private:
    int stroke_ = 0;
};

TEST_F(Level_4_8, AFailedBurnThenASolve) {
    Shot("1-meadow");
    // A flower let go on the grass goes back to where it grew.
    const engine::Vec3 grew = Position("Ground1/Flower2");
    Carry("Flower2", engine::Vec2{-1.f, 2.f});
    h.Wait(0.1f);
    EXPECT_NEAR(engine::Vec3::Distance(Position("Ground1/Flower2"), grew), 0, 1e-3f);
    EXPECT_FALSE(Visible("Ground1/Basket/BasketFlower1"));
    Carry("Flower1", "Ground1/Basket");
    EXPECT_TRUE(Visible("Ground1/Basket/BasketFlower1"));
    EXPECT_FALSE(Visible("Ground1/Flower1"));
    Shot("2-one-gathered");

    GatherAll();
    EXPECT_FALSE(Visible("Ground1"));
    Shot("3-room");

    // Too long in the flame: it bursts, and a fresh one comes down with no burning on it.
    Burn(3.4f);
    EXPECT_TRUE(h.ExpectSound("U1_Bomb"));
    h.Wait(0.1f);
    ASSERT_NE(h.Find("Ground2/BigFlower"), nullptr);
    EXPECT_EQ(Freshness(), 1.f);
    EXPECT_GT(Position("Ground2/BigFlower").y, 5.f);
    h.Wait(2.1f);
    EXPECT_NEAR(Position("Ground2/BigFlower").y, 1.4f, 1e-3f);
    EXPECT_EQ(Get<Level51BigFlower>("Ground2/BigFlower")->timer, 0.f);

    // Short bursts: leaving the flame keeps what has burnt.
    Burn(2.0f);
    const float after = Freshness();
    EXPECT_LT(after, 1.f);
    h.Wait(0.5f);
    EXPECT_EQ(Freshness(), after);
    Shot("4-half-burnt");
    Burn(2.5f);
    EXPECT_EQ(h.Find("Ground2/BigFlower"), nullptr);
    EXPECT_TRUE(Visible("Ground2/SmallFlower"));
    EXPECT_FALSE(Visible("Ground2/CandleLight"));

    // Held still in the water, nothing grows; stirred, it grows, and letting go ends the room.
    ASSERT_TRUE(h.Press("Ground2/Stick"));
    ASSERT_TRUE(h.Move(engine::Vec2{3.5f, -2.9f}, 0.4f));
    const float small = h.Find("Ground2/SmallFlower")->transform().localScale().x;
    h.Wait(1.f);
    EXPECT_NEAR(h.Find("Ground2/SmallFlower")->transform().localScale().x, small, 1e-4f);
    ASSERT_TRUE(h.Release());
    h.Wait(0.5f);
    Stir(24);
    EXPECT_TRUE(Visible("Ground2/Flower3"));
    EXPECT_FALSE(Visible("Ground2/SmallFlower"));
    Shot("5-grown");
    ASSERT_TRUE(h.Release());
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(1.0f + 1.25f + 0.9f);
    EXPECT_TRUE(Visible("Ground3"));
    EXPECT_FALSE(Visible("Ground2"));
    Shot("6-morning");
    h.Wait(4.f);
    EXPECT_TRUE(NotPassed());
    h.Wait(1.6f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_4_8, StirringBeforeTheFlowerIsBurntGrowsNothing) {
    GatherAll();
    Stir(24);
    ASSERT_TRUE(h.Release());
    h.Wait(1.f);
    EXPECT_FALSE(Visible("Ground2/Flower3"));
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    EXPECT_TRUE(NotPassed());
}

}  // namespace
