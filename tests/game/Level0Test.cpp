// The prologue played the way a new player plays it: wait out the crying boy, scratch the
// photo clean, tap the fan, watch the figure pulled upright, pull the curtain cord down.
// And what must not move it on: a cord pushed up or pulled too little, taps while the black
// screen is still up, a finger still scratching, a stage that ends twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controller/MainController.h"
#include "game/levelcontroller/Level0Controller.h"
#include "game/levelitem/Level0Items.h"
#include "WriteCuts.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Level::Level0Controller;
using Amberlane::Level::Level0Photo;
using engine::Vec2;

class Level_0_1 : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        ASSERT_TRUE(h.OpenScene("0_1"));
        h.RunFrames(1);
        ctrl = engine::World::Instance().FindObjectOfType<Level0Controller>();
        ASSERT_NE(ctrl, nullptr);
    }

    bool WallUp() const { return engine::World::Instance().FindIncludingInactive("DontTouchWall")->activeSelf(); }
    float BlackAlpha() const {
        return h.Find("TransitionScreen")->GetComponent<engine::SpriteRenderer>()->color.a;
    }
    // The black screen has switched to `ground` and gone again.
    testing::AssertionResult UntilStageOpen(const std::string& ground, float within) {
        if (auto r = h.UntilActive(ground, within); !r) return r;
        return h.RunUntil([&] { return !WallUp(); }, 2);
    }

    // Zigzag strokes over the dust, row by row, without lifting the finger.
    void ScratchPhotoHeld() {
        ASSERT_TRUE(h.Press(Vec2{-3.5f, -1.7f}));
        bool right = true;
        for (float y = -1.7f; y < 2.8f; y += 0.8f) {
            ASSERT_TRUE(h.Move(Vec2{right ? 3.5f : -3.5f, y}, 0.25f));
            ASSERT_TRUE(h.Move(Vec2{right ? 3.5f : -3.5f, y + 0.8f}, 0.05f));
            right = !right;
        }
        ASSERT_TRUE(h.Move(Vec2{0, 0.3f}, 0.1f));  // and rest on the photo
    }

    void PlayToStage(int stage) {
        ASSERT_TRUE(UntilStageOpen("Ground2", 12));
        if (stage == 2) return;
        ScratchPhotoHeld();
        ASSERT_TRUE(h.Release());
        ASSERT_TRUE(UntilStageOpen("Ground3", 4));
        if (stage == 3) return;
        ASSERT_TRUE(h.Tap("Fan"));
        ASSERT_TRUE(UntilStageOpen("Ground4", 12));
        if (stage == 4) return;
        ASSERT_TRUE(UntilStageOpen("Ground5", 12));
    }

    float RopeY() const { return h.Find("Ground5/Rope")->transform().position().y; }

    harness::Harness h;
    Level0Controller* ctrl = nullptr;
};

TEST_F(Level_0_1, Solve) {
    EXPECT_TRUE(h.ExpectMusic("Music_track_1"));

    // 1: the boy cries for ten seconds; his sound fades only once his stage is gone.
    EXPECT_TRUE(h.ExpectActive("Ground1/Boy"));
    EXPECT_TRUE(engine::Audio::IsPlaying("L0_Cry"));
    h.Wait(9.8f);
    EXPECT_EQ(ctrl->status, 0);
    h.Wait(0.3f);
    EXPECT_EQ(ctrl->status, 1);
    EXPECT_TRUE(WallUp());
    EXPECT_TRUE(engine::Audio::IsPlaying("L0_Cry"));
    ASSERT_TRUE(UntilStageOpen("Ground2", 2));
    EXPECT_TRUE(h.ExpectActive("Ground1", false));
    h.Wait(1.1f);
    EXPECT_FALSE(engine::Audio::IsPlaying("L0_Cry"));

    // 2: scratch the photo clean and lift the finger.
    ScratchPhotoHeld();
    ASSERT_TRUE(h.Release());
    EXPECT_TRUE(h.ExpectSound("U1_Scratch"));
    EXPECT_TRUE(h.ExpectActive("Ground2/Hint/Look", false));
    h.RunFrames(2);
    EXPECT_EQ(ctrl->status, 2);
    ASSERT_TRUE(UntilStageOpen("Ground3", 3));

    // 3: its own camera, the main one off; a tap on the fan still reaches it.
    EXPECT_TRUE(h.ExpectActive("Main Camera", false));
    engine::Camera* stageCamera = h.Find("Ground3/StageCamera")->GetComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), stageCamera);
    ASSERT_TRUE(h.Tap("Fan"));
    EXPECT_TRUE(h.ExpectSound("L0_Fan"));
    EXPECT_TRUE(h.Find("Ground3/Fan/Blades")->GetComponent<engine::Animator>()->enabled());
    h.Wait(6.0f);  // both zooms in
    EXPECT_NEAR(stageCamera->orthographicSize, 3.0f, 0.05f);
    EXPECT_NEAR(h.Find("Ground3/FrameCanvas/Frame")->transform().localScale().x, 0.6f, 0.01f);
    h.Wait(2.2f);  // and out again
    EXPECT_NEAR(stageCamera->orthographicSize, 5.4f, 0.01f);
    EXPECT_EQ(ctrl->status, 2);
    h.Wait(0.3f);
    EXPECT_EQ(ctrl->status, 3);
    ASSERT_TRUE(UntilStageOpen("Ground4", 3));
    EXPECT_TRUE(h.ExpectActive("Main Camera"));

    // 4: four pulls, then the stage ends by itself.
    h.Wait(2.5f + 4 * 1.333f);
    EXPECT_TRUE(h.ExpectSound("L0_Rope_Pull"));
    EXPECT_TRUE(h.Find("Ground4/Body")->GetComponent<engine::Animator>()->IsInState("Pull4"));
    EXPECT_EQ(ctrl->status, 4);
    ASSERT_TRUE(UntilStageOpen("Ground5", 4));

    // 5: pull the cord down; the curtain rises and the prologue is over.
    ASSERT_TRUE(h.Drag("Rope", Vec2{7.2f, -5.0f}, 0.6f));
    EXPECT_NEAR(RopeY(), -14.4f, 1e-3f);
    EXPECT_TRUE(WallUp());
    ASSERT_TRUE(h.RunUntil([&] { return ctrl->status == 5; }, 2.5f));
    h.RunFrames(1);

    MainController* main = MainController::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isSlowlyOpenInStartScene);
    EXPECT_TRUE(h.ExpectPref("isFirstStartGame", engine::StoredValue(0)));
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", engine::StoredValue(1)));
    EXPECT_FALSE(main->IsLevelZeroNotCleared());
    EXPECT_TRUE(main->isNeedUnlockChapter());
    // No black-screen transition of its own: the scene's overlay closes instead.
    EXPECT_TRUE(h.Find("LevelUI/BlackScreen")->GetComponent<engine::Animator>()->IsInState("Close"));
    h.Wait(1.0f);
    EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
    h.Wait(1.85f);
    EXPECT_TRUE(h.ExpectScene("0_1"));
    EXPECT_TRUE(h.UntilScene("Menu", 0.3f));
}

TEST_F(Level_0_1, TheCryingBoySobsWhenTappedAndHisStageStillEndsAtTenSeconds) {
    const auto boyY = [&] { return h.Find("Ground1/Boy")->transform().position().y; };
    const auto sobs = [] {
        int n = 0;
        for (const auto& call : engine::Audio::Recorded())
            n += call.kind == engine::AudioCallKind::Play && call.id == "U1_Inhale";
        return n;
    };
    const float home = boyY();
    h.Wait(1.5f);
    ASSERT_TRUE(h.Tap("Ground1/Boy"));
    EXPECT_EQ(sobs(), 1);
    h.RunFrames(6);
    EXPECT_GT(boyY(), home + 0.05f);  // he hops
    ASSERT_TRUE(h.Tap("Ground1/Boy"));  // mid-hop: not stacked on it
    EXPECT_EQ(sobs(), 1);
    h.Wait(0.4f);
    EXPECT_NEAR(boyY(), home, 1e-4f);  // and lands where he stood
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(h.Tap("Ground1/Boy"));
        h.Wait(0.5f);
    }
    EXPECT_EQ(sobs(), 7);
    EXPECT_NEAR(boyY(), home, 1e-4f);
    // The taps change nothing about the stage: it ends when his ten seconds are up.
    ASSERT_TRUE(h.RunUntil([&] { return ctrl->status == 1; }, 9));
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 10.0f, 0.1f);
    EXPECT_TRUE(UntilStageOpen("Ground2", 2));
    EXPECT_EQ(ctrl->status, 1);
}

TEST_F(Level_0_1, TheCordOnlyGoesDown) {
    PlayToStage(5);
    const float start = RopeY();
    ASSERT_TRUE(h.Drag("Rope", Vec2{7.2f, 4.5f}, 0.4f));  // pushed up
    EXPECT_FLOAT_EQ(RopeY(), start);
    ASSERT_TRUE(h.Drag("Rope", Vec2{2.0f, -1.2f}, 0.4f));  // sideways
    EXPECT_FLOAT_EQ(RopeY(), start);
    EXPECT_FLOAT_EQ(h.Find("Ground5/Rope")->transform().position().x, 7.2f);

    // Down a little, then up again within one press: it keeps the lowest point.
    ASSERT_TRUE(h.Press("Rope"));
    ASSERT_TRUE(h.Move(Vec2{7.2f, -2.2f}, 0.3f));
    const float low = RopeY();
    EXPECT_NEAR(low, start - 1.0f, 0.05f);
    ASSERT_TRUE(h.Move(Vec2{7.2f, 3.0f}, 0.3f));
    ASSERT_TRUE(h.Release());
    EXPECT_FLOAT_EQ(RopeY(), low);
    h.Wait(2.5f);
    EXPECT_EQ(ctrl->status, 4);
    EXPECT_TRUE(h.ExpectScene("0_1"));

    // The rest of the way ends it.
    ASSERT_TRUE(h.Drag("Rope", Vec2{7.2f, -5.0f}, 0.5f));
    EXPECT_TRUE(h.RunUntil([&] { return ctrl->status == 5; }, 2.5f));
}

TEST_F(Level_0_1, TapsBeforeATransitionEndsDoNothing) {
    PlayToStage(2);
    ScratchPhotoHeld();
    ASSERT_TRUE(h.Release());
    ASSERT_TRUE(h.UntilActive("Ground3", 3));
    ASSERT_TRUE(WallUp());  // the black screen is still fading out
    ASSERT_TRUE(h.Tap("Fan"));
    EXPECT_FALSE(h.Find("Ground3/Fan/Blades")->GetComponent<engine::Animator>()->enabled());
    EXPECT_FALSE(engine::Audio::WasPlayed("L0_Fan"));
    EXPECT_TRUE(h.ExpectActive("Ground3/FanHint"));

    // Once it has gone, the same tap works.
    ASSERT_TRUE(h.RunUntil([&] { return !WallUp(); }, 2));
    ASSERT_TRUE(h.Tap("Fan"));
    EXPECT_TRUE(engine::Audio::WasPlayed("L0_Fan"));
    // Tapping on while the wind blows ends nothing early or twice.
    h.Wait(1.0f);
    ASSERT_TRUE(h.Tap("Fan"));
    ASSERT_TRUE(h.Tap("Painting"));
    EXPECT_EQ(ctrl->status, 2);
    ASSERT_TRUE(UntilStageOpen("Ground4", 12));
    EXPECT_EQ(ctrl->status, 3);
}

TEST_F(Level_0_1, ThePhotoEndsOnlyOnceTheFingerLifts) {
    PlayToStage(2);
    ScratchPhotoHeld();
    auto* photo = h.Find("Ground2/Photo")->GetComponent<Level0Photo>();
    EXPECT_GT(photo->progress, photo->passPerCent);
    h.Wait(1.0f);  // held on the photo
    EXPECT_FALSE(photo->isPass);
    EXPECT_EQ(ctrl->status, 1);
    ASSERT_TRUE(h.Release());
    h.RunFrames(2);
    EXPECT_TRUE(photo->isPass);
    EXPECT_EQ(ctrl->status, 2);
    // The dust stays as it is: no more scratching on the way out.
    const float left = photo->progress;
    ASSERT_TRUE(h.Drag(Vec2{-3.0f, 2.5f}, Vec2{3.0f, -1.9f}, 0.3f));
    EXPECT_FLOAT_EQ(photo->progress, left);
}

TEST_F(Level_0_1, AStageThatEndsTwiceMovesOnByOne) {
    // Two ends for the first stage (its own timer would be the second), one switch.
    ctrl->SetStatus(0);
    ctrl->SetStatus(0);
    EXPECT_EQ(ctrl->status, 1);
    EXPECT_TRUE(h.ExpectLog("Stage 1 has already ended; ignoring another end"));
    ASSERT_TRUE(UntilStageOpen("Ground2", 3));
    EXPECT_TRUE(h.ExpectActive("Ground3", false));
    // The boy's own timer dies with his stage.
    h.Wait(10.5f);
    EXPECT_EQ(ctrl->status, 1);
    EXPECT_TRUE(h.ExpectActive("Ground2"));
}

// The prologue's pass marks it cleared and the first chapter's unlock pending in one write:
// a kill at any point leaves both marks or neither (never a cleared prologue whose chapter
// never opens). Booted afresh for every kill point, so not a play test of the level's own.
TEST(ProloguePass, AKillAnywhereInItsWriteLeavesBothMarksOrNeither) {
    struct Run {
        std::unique_ptr<harness::Harness> h = std::make_unique<harness::Harness>();
        Level0Controller* ctrl = nullptr;
        engine::StoredValues OnDisk() const { return gametest::StoredOnDisk(h->dataDir() + "/prefs.json"); }
    };
    // The fifth stage's end, as the cord's pull makes it, is the pass.
    const auto EndLastStage = [](Run& run) {
        run.ctrl->status = Level0Controller::kStageCount - 1;
        run.ctrl->SetStatus(0);
        run.h->RunFrames(1);
    };
    const auto open = [](Run& run) {
        ASSERT_TRUE(run.h->Boot());
        ASSERT_TRUE(run.h->UntilScene("Menu", 5));
        ASSERT_TRUE(run.h->OpenScene("0_1"));
        run.h->RunFrames(1);
        run.ctrl = engine::World::Instance().FindObjectOfType<Level0Controller>();
        ASSERT_NE(run.ctrl, nullptr);
    };

    engine::StoredValues before, after;
    std::vector<std::string> points;
    {
        Run run;
        ASSERT_NO_FATAL_FAILURE(open(run));
        before = run.OnDisk();
        gametest::WriteCutter count;
        EndLastStage(run);
        points = count.points();
        after = run.OnDisk();
    }
    ASSERT_EQ(after.at("isFirstStartGame"), engine::StoredValue(0));
    ASSERT_EQ(after.at("IsUnlockChapter"), engine::StoredValue(1));
    ASSERT_NE(before, after);

    for (size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE("killed at " + points[k]);
        Run run;
        ASSERT_NO_FATAL_FAILURE(open(run));
        ASSERT_EQ(run.OnDisk(), before);
        const gametest::WriteCutter cut{int(k)};
        EndLastStage(run);
        EXPECT_TRUE(gametest::BeforeOrAfter(run.OnDisk(), before, after));
    }
}

}  // namespace
