// Level 52, the parents' bottles, played by dragging the keepsakes onto the bottles and
// tapping a bottle to take one back out.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "game/levelitem/Level52Items.h"

namespace {

using Amberlane::Level::Level52Bottle;

class Level_4_9 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("4_9", 52); }

    // Drops a keepsake on a bottle (or anywhere) and waits for it to settle.
    void DropOn(const std::string& piece, const engine::PointerTarget& where) {
        ASSERT_TRUE(h.Drag("Pieces/" + piece, where, 0.4f));
        h.Wait(2.2f);
    }
    // Where the keepsake lies now: the name of the place holding it, or "" when it is loose.
    std::string PlaceOf(const std::string& piece) const {
        for (const char* bottle : {"MomBottle", "DadBottle"})
            for (const char* place : {"Ring", "Rose", "Comb", "Pipe", "Watch", "Key"}) {
                const std::string path = std::string(bottle) + "/Places/" + place;
                if (h.Find(path + "/" + piece)) return path;
            }
        return "";
    }
    int Counted(const std::string& bottle) const { return Get<Level52Bottle>(bottle)->status(); }
};

TEST_F(Level_4_9, SolveEachKeepsakeInItsOwnPlace) {
    Shot("1-start");
    const char* const mom[] = {"Comb", "Ring", "Rose"};
    const char* const dad[] = {"Key", "Pipe", "Watch"};
    for (int i = 0; i < 3; ++i) {
        DropOn(mom[i], "MomBottle");
        EXPECT_EQ(PlaceOf(mom[i]), std::string("MomBottle/Places/") + mom[i]);
        // Settled at the bottom of its place, turned as the place is.
        const engine::GameObject* place = h.Find(PlaceOf(mom[i]));
        const engine::GameObject* piece = h.Find(PlaceOf(mom[i]) + "/" + mom[i]);
        EXPECT_NEAR(engine::Vec3::Distance(piece->transform().position(), place->transform().position()), 0, 1e-3f);
        EXPECT_NEAR(piece->transform().rotation(), place->transform().rotation(), 1e-3f);
        if (i < 2) DropOn(dad[i], "DadBottle");
    }
    Shot("2-five-in");
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    DropOn(dad[2], "DadBottle");
    EXPECT_EQ(Counted("MomBottle"), 3);
    EXPECT_EQ(Counted("DadBottle"), 3);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    EXPECT_NEAR(Position("MomCork").y, 2.35f, 0.05f);
    Shot("3-corked");
    h.Wait(0.5f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_4_9, WrongBottleFullBottleAndTakingBackOut) {
    const engine::Vec3 ringStand = Position("Pieces/Ring");
    // The mother's ring in the father's bottle takes the first free place there and does not count.
    DropOn("Ring", "DadBottle");
    EXPECT_EQ(PlaceOf("Ring"), "DadBottle/Places/Pipe");
    EXPECT_EQ(Counted("DadBottle"), 0);
    // The pipe finds its own place taken and goes to the next free one, uncounted.
    DropOn("Pipe", "DadBottle");
    EXPECT_EQ(PlaceOf("Pipe"), "DadBottle/Places/Watch");
    DropOn("Key", "DadBottle");
    EXPECT_EQ(Counted("DadBottle"), 1);
    // Full: the watch comes back to the table.
    const engine::Vec3 watchStand = Position("Pieces/Watch");
    DropOn("Watch", "DadBottle");
    EXPECT_EQ(PlaceOf("Watch"), "");
    EXPECT_NEAR(engine::Vec3::Distance(Position("Pieces/Watch"), watchStand), 0, 1e-3f);
    Shot("2-wrong-bottle");

    // Tapping the bottle takes out the lowest keepsake first: the ring, back to where it lay.
    ASSERT_TRUE(h.Tap("DadBottle"));
    h.Wait(0.3f);
    EXPECT_EQ(PlaceOf("Ring"), "");
    EXPECT_NEAR(engine::Vec3::Distance(Position("Pieces/Ring"), ringStand), 0, 1e-3f);
    ASSERT_TRUE(h.Tap("DadBottle"));
    h.Wait(0.3f);
    EXPECT_EQ(PlaceOf("Pipe"), "");
    EXPECT_EQ(Counted("DadBottle"), 1);

    // A keepsake dropped on the table goes back to where it lay.
    DropOn("Pipe", engine::Vec2{0, -4.2f});
    EXPECT_EQ(PlaceOf("Pipe"), "");
    h.Wait(3.f);
    EXPECT_TRUE(NotPassed());

    // Put right, everything passes.
    for (const char* p : {"Pipe", "Watch"}) DropOn(p, "DadBottle");
    for (const char* p : {"Ring", "Rose", "Comb"}) DropOn(p, "MomBottle");
    EXPECT_EQ(Counted("DadBottle"), 3);
    EXPECT_EQ(Counted("MomBottle"), 3);
    h.Wait(2.5f);
    EXPECT_TRUE(Passed());
}

}  // namespace
