// Level 35 (scene "3_3"), rabbits, played by tapping the flowers in the order the sign shows
// their colours: the test reads the sign's colours and each flower's petals off their art.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level35Controller.h"
#include "game/levelitem/Level35Rabbit.h"

namespace {

using Amberlane::Level::Level35Controller;
using Amberlane::Level::Level35Rabbit;

constexpr int kRow = 7;

std::string ReadArt(const std::string& relative) {
    std::ifstream in(engine::AssetPath(relative));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Level_3_3 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("3_3", 35);
        ctrl = Get<Level35Controller>("Level35Controller");
        ASSERT_NE(ctrl, nullptr);
        // The sign: one coloured dot per flower, left to right.
        const std::string sign = ReadArt(Get<engine::SpriteRenderer>("Day/Sign")->sprite.path);
        std::vector<std::string> colours;
        for (size_t at = sign.find("<circle "); at != std::string::npos; at = sign.find("<circle ", at + 1)) {
            const std::string colour = FillOf(sign.substr(at, sign.find('>', at) - at));
            if (!colour.empty()) colours.push_back(colour);
        }
        ASSERT_EQ(colours.size(), size_t(kRow));
        // Each flower's petals: its first group's fill.
        for (const auto& colour : colours) {
            for (int i = 0; i < kRow; ++i) {
                const std::string art = ReadArt(Get<engine::SpriteRenderer>(Flower(i))->sprite.path);
                const size_t group = art.find("<g fill=");
                if (group != std::string::npos && FillOf(art.substr(group, 18)) == colour) order.push_back(i);
            }
        }
        ASSERT_EQ(order.size(), size_t(kRow));
    }
    static std::string Flower(int i) { return "Flowers/Flower" + std::to_string(i); }
    // The #rrggbb of a tag's fill="...", or nothing.
    static std::string FillOf(const std::string& tag) {
        const size_t at = tag.find("fill=\"#");
        if (at == std::string::npos || at + 13 > tag.size() || tag[at + 13] != '"') return "";
        const std::string colour = tag.substr(at + 6, 7);
        return colour.find_first_not_of("#0123456789abcdef") == std::string::npos ? colour : "";
    }
    bool Tap(int flower) {
        const bool ok = h.Tap(Flower(flower));
        h.Wait(0.1f);
        return ok;
    }
    int WrongFlower(int step) const { return order[size_t((step + 1) % kRow)]; }
    bool Up(int i) const { return Get<Level35Rabbit>("Rabbits/Rabbit" + std::to_string(i))->isUp(); }
    int StonesShown() const {
        int n = 0;
        for (int i = 0; i < kRow; ++i) n += Visible("Rabbits/Rabbit" + std::to_string(i) + "/Stone");
        return n;
    }

    Level35Controller* ctrl = nullptr;
    std::vector<int> order;  // flowers in the sign's order
};

TEST_F(Level_3_3, Solve) {
    Shot("start");
    for (int k = 0; k < kRow; ++k) {
        ASSERT_TRUE(Tap(order[size_t(k)])) << k;
        EXPECT_TRUE(Up(k)) << k;
        EXPECT_EQ(StonesShown(), k + 1) << k;
    }
    h.Wait(0.5f);
    Shot("row");
    // Done with flowers: a tap on one now changes nothing.
    ASSERT_TRUE(Tap(order[0]));
    EXPECT_TRUE(Up(0));
    EXPECT_EQ(ctrl->status, kRow);

    h.Wait(2.8f);  // the dusk closes
    EXPECT_TRUE(Visible("Night"));
    EXPECT_FALSE(Visible("Day"));
    h.Wait(3.0f);  // and opens again on the night: that end passes nothing twice
    Shot("night");
    EXPECT_TRUE(NotPassed());
    h.Wait(6.0f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(engine::EngineLog::CountContaining("is already passed"), 0);
}

TEST_F(Level_3_3, AWrongFlowerAfterSixRightOnesStartsTheRowOver) {
    for (int k = 0; k < kRow - 1; ++k) ASSERT_TRUE(Tap(order[size_t(k)]));
    EXPECT_EQ(StonesShown(), kRow - 1);
    ASSERT_TRUE(Tap(WrongFlower(kRow - 1)));
    for (int i = 0; i < kRow; ++i) EXPECT_FALSE(Up(i)) << i;
    EXPECT_EQ(ctrl->status, 0);
    h.Wait(0.4f);
    EXPECT_EQ(StonesShown(), 0);
    h.Wait(3.0f);
    EXPECT_TRUE(Visible("Day"));
    EXPECT_TRUE(NotPassed());
}

// The stones of a wrong tap go 0.35 s later; a right tap just after keeps its own stone.
TEST_F(Level_3_3, ARightTapJustAfterAWrongOneKeepsItsStone) {
    ASSERT_TRUE(Tap(order[0]));
    ASSERT_TRUE(Tap(order[1]));
    ASSERT_TRUE(h.Tap(Flower(WrongFlower(2))));
    ASSERT_TRUE(h.Tap(Flower(order[0])));
    h.Wait(0.5f);
    EXPECT_TRUE(Up(0));
    EXPECT_FALSE(Up(1));
    EXPECT_EQ(ctrl->status, 1);
    EXPECT_TRUE(Visible("Rabbits/Rabbit0/Stone"));
    EXPECT_EQ(StonesShown(), 1);
}

}  // namespace
