// Level 47 (scene "4_4"), eyes on the shells, played by tapping the shell the eyes look at.
// Which one that is, the test reads from the pupils as drawn, as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/Collider2D.h"

namespace {

constexpr int kShells = 5;

class Level_4_4 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("4_4", 47);
    }
    static std::string Shell(int k) { return "Shell" + std::to_string(k); }
    // The shell both pupils point at, once the eyes have turned (1 s).
    int LookedAt() {
        h.Wait(1.1f);
        int best = -1;
        for (const char* eye : {"EyeLeft", "EyeRight"}) {
            const engine::Vec3 e = Position(eye);
            const engine::Vec3 p = Position(std::string(eye) + "/Pupil");
            const float look = std::atan2(p.y - e.y, p.x - e.x);
            float nearest = 10;
            int k = -1;
            for (int s = 0; s < kShells; ++s) {
                const engine::Vec3 at = Position(Shell(s));
                const float d = std::fabs(std::atan2(at.y - e.y, at.x - e.x) - look);
                if (d < nearest) nearest = d, k = s;
            }
            EXPECT_LT(nearest, 0.2f) << eye << " looks at no shell";
            if (best >= 0) { EXPECT_EQ(k, best) << "the eyes disagree"; }
            best = k;
        }
        return best;
    }
    bool Open(int k) { return Get<engine::Animator>(Shell(k))->GetBool("IsOpen"); }
    int OpenCount() {
        int n = 0;
        for (int s = 0; s < kShells; ++s) n += Open(s) ? 1 : 0;
        return n;
    }
};

TEST_F(Level_4_4, Solve) {
    bool seen[kShells] = {};
    for (int step = 0; step < kShells; ++step) {
        const int k = LookedAt();
        ASSERT_GE(k, 0);
        EXPECT_FALSE(seen[k]) << "shell " << k << " shown twice";
        seen[k] = true;
        Shot("look" + std::to_string(step));
        ASSERT_TRUE(h.Tap(Shell(k)));
        EXPECT_TRUE(Open(k));
        EXPECT_FALSE(Get<engine::Collider2D>(Shell(k))->enabled());
        EXPECT_EQ(OpenCount(), step + 1);
    }
    EXPECT_EQ(Played("U1_Tentacle"), kShells);
    for (const auto& call : engine::Audio::Recorded())
        if (call.kind == engine::AudioCallKind::Play && call.id == "U1_Tentacle") { EXPECT_FLOAT_EQ(call.volume, 0.3f); }
    EXPECT_TRUE(h.ExpectActive("PassWall", true));
    Shot("all-open");
    h.Wait(2.8f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_4_4, AWrongShellShutsThemAllAndTheOrderStartsAgain) {
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(h.Tap(Shell(LookedAt())));
    EXPECT_EQ(OpenCount(), 3);
    const int right = LookedAt();
    // An open shell takes no tap at all.
    int open = 0;
    while (!Open(open)) ++open;
    ASSERT_TRUE(h.Tap(Shell(open)));
    EXPECT_EQ(OpenCount(), 3);
    EXPECT_EQ(LookedAt(), right);
    // A shut one that is not looked at shuts every shell.
    int wrong = 0;
    while (wrong == right || Open(wrong)) ++wrong;
    ASSERT_TRUE(h.Tap(Shell(wrong)));
    EXPECT_EQ(OpenCount(), 0);
    for (int s = 0; s < kShells; ++s) EXPECT_TRUE(Get<engine::Collider2D>(Shell(s))->enabled());
    int stops = 0;
    for (const auto& call : engine::Audio::Recorded())
        stops += call.kind == engine::AudioCallKind::Stop && call.id == "U1_Tentacle" && call.fade == 0.5f ? 1 : 0;
    EXPECT_EQ(stops, 1);
    h.Wait(1.0f);
    Shot("shut-again");

    // A whole new order of five is needed now.
    for (int step = 0; step < kShells; ++step) {
        EXPECT_TRUE(NotPassed());
        ASSERT_TRUE(h.Tap(Shell(LookedAt())));
    }
    EXPECT_EQ(OpenCount(), kShells);
    h.Wait(3.1f);
    EXPECT_TRUE(Passed());
}

}  // namespace
