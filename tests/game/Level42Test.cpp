// Level 42 (scene "3_10"), paired items, played by dragging each thing onto the dashed place
// of its own colour, one pair a stage. With GALLERY_SHOTS set, each stage is drawn there.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"

namespace {

struct Pair {
    const char* stage;
    const char* left;
    const char* right;
};
constexpr Pair kStages[] = {
    {"Hats", "Hat_Left", "Hat_Right"},
    {"Scarves", "Scarf_Left", "Scarf_Right"},
    {"Flowers", "Flower_Left", "Flower_Right"},
    {"Hearts", "Heart_Left", "Heart_Right"},
};

class Level_3_10 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("3_10", 42);
    }
    static std::string ItemOf(const Pair& p, const char* name) { return std::string(p.stage) + "/Items/" + name; }
    static std::string PlaceOf(const Pair& p, const char* name) { return std::string(p.stage) + "/Places/" + name; }
    bool Place(const Pair& p, const char* item, const char* place) {
        return h.Drag(ItemOf(p, item), PlaceOf(p, place), 0.5f);
    }
};

TEST_F(Level_3_10, Solve) {
    for (const Pair& p : kStages) {
        EXPECT_TRUE(Visible(p.stage)) << p.stage;
        Shot(std::string(p.stage) + "-0");
        ASSERT_TRUE(Place(p, p.left, p.left));
        EXPECT_FALSE(Visible(ItemOf(p, p.left)));
        EXPECT_FALSE(Visible(PlaceOf(p, p.left)));
        EXPECT_TRUE(Visible(p.stage)) << "one of two is not the pair";
        Shot(std::string(p.stage) + "-1");
        ASSERT_TRUE(Place(p, p.right, p.right));
        EXPECT_FALSE(Visible(p.stage)) << p.stage;
        h.Wait(0.3f);
    }
    // Dressed things stay where they went; the chests' outlines are filled.
    for (const char* mark : {"Marks/Hat_Left_Mark", "Marks/Hat_Right_Mark", "Marks/Scarf_Left_Mark",
                             "Marks/Scarf_Right_Mark", "Marks/Flower_Left_Mark", "Marks/Flower_Right_Mark"})
        EXPECT_TRUE(Visible(mark)) << mark;
    EXPECT_EQ(Played("U1_OrganConnect"), 2);
    EXPECT_TRUE(Visible("Together"));
    Shot("Together");
    // The light fades in for 2 s, then the pass a second later.
    h.Wait(2.5f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.8f);
    EXPECT_TRUE(Passed());
    Shot("Passed");
}

TEST_F(Level_3_10, AThingOnSomeoneElsesPlaceChangesNothing) {
    const Pair& hats = kStages[0];
    // The warm hat onto the cool one's head, and onto the bare wall.
    ASSERT_TRUE(Place(hats, hats.left, hats.right));
    EXPECT_TRUE(Visible(ItemOf(hats, hats.left)));
    EXPECT_TRUE(Visible(PlaceOf(hats, hats.right)));
    EXPECT_FALSE(Visible("Marks/Hat_Right_Mark"));
    EXPECT_FALSE(Visible("Marks/Hat_Left_Mark"));
    ASSERT_TRUE(h.Drag(ItemOf(hats, hats.right), engine::Vec2{0, 3.5f}, 0.4f));
    EXPECT_TRUE(Visible(ItemOf(hats, hats.right)));

    // Picked up again from where it was left, it still goes home.
    ASSERT_TRUE(Place(hats, hats.left, hats.left));
    EXPECT_TRUE(Visible("Marks/Hat_Left_Mark"));
    EXPECT_TRUE(Visible("Hats"));
    ASSERT_TRUE(Place(hats, hats.right, hats.right));
    EXPECT_TRUE(Visible("Scarves"));

    // A heart in the wrong chest fills nothing: at the hearts, the outline stays.
    for (int s = 1; s < 3; ++s) {
        ASSERT_TRUE(Place(kStages[s], kStages[s].left, kStages[s].left));
        ASSERT_TRUE(Place(kStages[s], kStages[s].right, kStages[s].right));
    }
    const Pair& hearts = kStages[3];
    ASSERT_TRUE(Place(hearts, hearts.right, hearts.left));
    EXPECT_TRUE(Visible("Hearts/Bone_Left_Mark"));
    EXPECT_TRUE(Visible("Hearts/Bone_Right_Mark"));
    EXPECT_EQ(Played("U1_OrganConnect"), 0);
    h.Wait(4.f);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
