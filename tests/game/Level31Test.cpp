// Level 31 (scene "2_16"), the book, played by tapping the pages that show their backs and
// dragging the lost page into the gap. The opening turns are random, from a fixed seed; the
// test turns back what it sees turned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/base/Log.h"
#include "game/controller/SaveManager.h"
#include "game/levelcontroller/Level31Controller.h"
#include "game/levelitem/Level31Item.h"

namespace {

using Amberlane::Level::Level31Item;

const std::vector<std::string> kPages = {"Head", "Eye", "Hand", "Lungs", "Heart", "Bone", "Foot"};

class Level_2_16 : public gametest::LevelPlayTest {
protected:
    void Open(uint32_t seed) {
        id = 31;
        h.driver().settings().save = Amberlane::Controller::SaveManager::DefaultSettings();
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        h.driver().Seed(seed);
        ASSERT_TRUE(h.OpenScene("2_16"));
        h.Wait(1.0f);
    }
    static std::string PagePath(const std::string& page) { return "Book/Page" + page; }
    // A page the player sees the back of.
    bool ShowsBack(const std::string& page) const {
        return h.Find(PagePath(page) + "/Back") != nullptr && h.Find(PagePath(page) + "/Front") == nullptr;
    }
    std::vector<std::string> Turned() const {
        std::vector<std::string> out;
        for (const auto& p : kPages)
            if (ShowsBack(p)) out.push_back(p);
        return out;
    }
    void TurnBackEverything() {
        for (const auto& p : Turned()) {
            ASSERT_TRUE(h.Tap(PagePath(p)));
            h.Wait(0.1f);
        }
        h.Wait(0.6f);
    }
    bool PutTheLostPageIn() {
        const bool ok = h.Drag("PageOutside", "Book/PageCollider", 0.5f);
        h.Wait(0.1f);
        return ok;
    }
    float Angle(const std::string& page) const { return Get<Level31Item>(PagePath(page))->yAngle(); }
};

TEST_F(Level_2_16, Solve) {
    Open(31);
    // Half the pages' worth of random turns: at least one page shows its back.
    const std::vector<std::string> turned = Turned();
    ASSERT_FALSE(turned.empty());
    EXPECT_LE(turned.size(), kPages.size() / 2);
    EXPECT_EQ(Played("U1_FlipBook"), 1);  // one sound for the opening turns

    TurnBackEverything();
    EXPECT_TRUE(Turned().empty());
    for (const auto& p : kPages) EXPECT_EQ(Angle(p), 0.f) << p;  // exactly, not nearly
    EXPECT_TRUE(NotPassed());

    ASSERT_TRUE(PutTheLostPageIn());
    EXPECT_TRUE(h.ExpectActive("Book/PageInside", true));
    EXPECT_TRUE(h.ExpectActive("PageOutside", false));
    EXPECT_TRUE(h.ExpectSound("U1_Connect"));
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    // A tap on a page now meets the wall.
    ASSERT_TRUE(h.Tap(PagePath("Head")));
    h.Wait(0.6f);
    EXPECT_FALSE(ShowsBack("Head"));

    h.Wait(0.5f);
    EXPECT_TRUE(Passed());
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_BodyResurrection", true));
}

TEST_F(Level_2_16, TheLostPageAloneDoesNotPassWhileAPageIsTurned) {
    Open(31);
    ASSERT_TRUE(PutTheLostPageIn());
    EXPECT_TRUE(h.ExpectActive("Book/PageInside", true));
    h.Wait(2.0f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));

    // A right page turned twice is back as it was, and still blocks nothing by itself.
    const std::string right = [&] {
        for (const auto& p : kPages)
            if (!ShowsBack(p)) return p;
        return std::string();
    }();
    ASSERT_FALSE(right.empty());
    ASSERT_TRUE(h.Tap(PagePath(right)));
    h.Wait(0.7f);
    EXPECT_TRUE(ShowsBack(right));
    EXPECT_EQ(Angle(right), 180.f);
    ASSERT_TRUE(h.Tap(PagePath(right)));
    h.Wait(0.7f);
    EXPECT_FALSE(ShowsBack(right));
    EXPECT_EQ(Angle(right), 0.f);
    EXPECT_TRUE(NotPassed());

    // The last turned page turned back passes the level, once.
    TurnBackEverything();
    h.Wait(1.2f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(engine::EngineLog::CountContaining("is already passed"), 0);
}

}  // namespace
