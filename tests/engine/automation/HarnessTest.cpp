// The play-test harness on the fixture scenes: what each input step does frame by frame.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "AutomationFixture.h"
#include "Probes.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "harness/Harness.h"

using namespace engine;
using harness::Harness;

namespace automationtest {
namespace {

// Probe gives null both when the path finds no object and when the object has no PointerProbe, so
// tests that depend on it assert before reading the counters.
class HarnessPlay : public AutomationTest {
protected:
    PointerProbe* Probe(Harness& h, const char* path) {
        GameObject* o = h.Find(path);
        return o ? o->GetComponent<PointerProbe>() : nullptr;
    }
};

TEST_F(HarnessPlay, TapPressesOnTheNextFrameAndReleasesOnTheOneAfter) {
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
    PointerProbe* button = Probe(h, "Button");
    ASSERT_NE(button, nullptr);

    // Calls on driver() only queue input and play no frame, so the count is still 0 here; the
    // harness's own Tap, Hold and Drag play the frames themselves.
    h.driver().Tap("Button");
    EXPECT_EQ(button->downs, 0);
    h.RunFrames(1);
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.RunFrames(1);
    EXPECT_EQ(button->ups, 1);
    EXPECT_FALSE(h.driver().Busy());
    // The camera puts world (2, 1) there: 100 px a unit from the screen's centre.
    EXPECT_EQ(Input::mousePosition(), (Vec2{1160, 640}));
}

TEST_F(HarnessPlay, QuickTapPressesAndReleasesInOneFrame) {
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
    PointerProbe* button = Probe(h, "Button");
    ASSERT_NE(button, nullptr);

    const long long before = Time::frameCount;
    ASSERT_TRUE(h.QuickTap("Button"));
    // One frame carries both the press and the release. The probe still counts both, because its
    // Update checks for the release after it has handled the press.
    EXPECT_EQ(Time::frameCount - before, 1);
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 1);
    ASSERT_EQ(Input::touchCount(), 1);  // the touch of that frame, already lifted
    EXPECT_TRUE(Input::GetTouch(0).pressed);
    EXPECT_TRUE(Input::GetTouch(0).released);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(HarnessPlay, HoldsAndDragsLastTheirSecondsInFrames) {
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
    PointerProbe* button = Probe(h, "Button");
    PointerProbe* token = Probe(h, "Token");

    long long before = Time::frameCount;
    h.Hold("Button", 1.5f);
    EXPECT_EQ(Time::frameCount - before, 91);  // held for 90 frames, up on the next
    // The probe adds deltaTime on each frame the button is down, the press frame included: 90
    // frames of 1/60 s make 1.5 s. The release frame adds nothing.
    EXPECT_NEAR(button->heldSeconds, 1.5f, 1e-4f);

    before = Time::frameCount;
    h.Drag("Token", Vec2{3, -1}, 0.5f);
    EXPECT_EQ(Time::frameCount - before, 32);  // down, 30 moves, up
    // The press frame only sets the starting point and the release frame doesn't move, so of the
    // 32 frames just the 30 moves count.
    EXPECT_EQ(token->dragFrames, 30);
    EXPECT_TRUE(h.ExpectField("Token", "PointerProbe", "dropPoint", {3, -1}));
    const Vec3 at = h.Find("Token")->transform().position();
    EXPECT_NEAR(at.x, 3, 1e-4);
    EXPECT_NEAR(at.y, -1, 1e-4);

    // A drag to an object ends on that object's screen point (the camera sits at the origin).
    h.Drag("Token", "Main Camera");
    EXPECT_TRUE(h.ExpectField("Token", "PointerProbe", "dropPoint", {0, 0}));

    h.Press("Token");
    h.Move(Vec2{0, 2}, 0.25f);
    // dragFrames keeps adding up over presses: 30 from the first drag, 1 from the drag without a
    // duration, then 0.25 s at 60 frames a second, which is 15.
    EXPECT_EQ(token->dragFrames, 31 + 15);
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Release();
    EXPECT_TRUE(h.ExpectField("Token", "PointerProbe", "dropPoint", {0, 2}));
    EXPECT_EQ(button->ups, 1);  // the drags began on the token, not the button
}

// Durations far past what a run can play stay held and waiting, frame after frame, without
// planning their frames up front.
TEST_F(HarnessPlay, HugeDurationsLastInsteadOfEndingAtOnce) {
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
    PointerProbe* button = Probe(h, "Button");
    // At 60 frames a second this is 6e21 frames, more than a 64-bit integer can count, so the
    // length can't simply be turned into a whole number of frames.
    h.driver().Hold("Button", 1e20f);
    h.RunFrames(300);
    EXPECT_TRUE(h.driver().Busy());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(button->ups, 0);

    // A driver with no harness or scene around it: calling BeforeFrame and AfterFrame in turn
    // stands for one frame.
    Driver waits;
    waits.Wait(1e30f);
    for (int i = 0; i < 300; ++i) {
        waits.BeforeFrame();
        waits.AfterFrame();
    }
    EXPECT_TRUE(waits.Busy());
}

TEST_F(HarnessPlay, FailuresAreReportedAtTheTestsLineAndPlayGoesOn) {
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
    // The macro catches the failure that the call records and passes only if its message holds
    // this text, so the test itself stays green.
    EXPECT_NONFATAL_FAILURE(h.Tap("Nobody"), "expected an active object \"Nobody\" on screen, saw no such object");
    EXPECT_NONFATAL_FAILURE(h.Release(), "expected a pressed pointer to release, saw it up");

    EXPECT_TRUE(h.Tap("Button"));
    EXPECT_TRUE(h.ExpectSound("Click"));
    const long long before = Time::frameCount;
    // UntilScene hands its outcome back without recording a failure, so the message can be read
    // from the result.
    const testing::AssertionResult r = h.UntilScene("Hall", 0.5f);
    EXPECT_FALSE(r);
    EXPECT_STREQ(r.message(), "expected scene \"Hall\" within 0.5 s, saw \"Room\"");
    // The whole limit is played before giving up: 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(Time::frameCount - before, 30);

    EXPECT_TRUE(h.Tap("Button"));  // the second tap opens Hall
    EXPECT_TRUE(h.UntilScene("Hall", 1));
    EXPECT_FALSE(h.ExpectMusic("Theme"));  // it starts with the scene's first frame
    h.RunFrames(1);
    EXPECT_TRUE(h.ExpectMusic("Theme"));
    EXPECT_FALSE(h.ExpectActive("Button"));
}

TEST_F(HarnessPlay, KeysAndWaitsThroughTheDriver) {
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
    EXPECT_TRUE(h.ExpectActive("Room/Panel", false));
    h.Key(Key::Escape);
    EXPECT_TRUE(h.ExpectActive("Room/Panel", true));
    // The panel is already active, so a limit of 0 s is enough.
    EXPECT_TRUE(h.UntilActive("Panel", 0));

    h.driver().Tap("Button");
    PointerProbe* button = Probe(h, "Button");
    // The tap was only queued above; RunUntil plays the frames that press and release it.
    EXPECT_TRUE(h.RunUntil([&] { return button->ups == 1; }, 1));
    EXPECT_FALSE(h.RunUntil([] { return false; }, 0.25f));

    const double before = Time::time;
    h.Wait(0.5f);
    EXPECT_NEAR(Time::time - before, 0.5, 1e-4);
}

TEST_F(HarnessPlay, PreloadsAreInPlaceBeforeTheFirstSceneAndTheDataFolderGoesAfter) {
    // Kept outside the block because the harness is gone by the time the folder is checked.
    std::string dir;
    {
        Harness h;
        ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot(), .prefs = {{"volume", 0.75f}}, .saves = {{"chapter", 3}}}));
        dir = h.dataDir();
        EXPECT_TRUE(h.ExpectLog("woke with volume 0.75 and chapter 3"));
        EXPECT_TRUE(h.ExpectPref("volume", 0.75f));
        EXPECT_TRUE(h.ExpectSave("chapter", 3));
        // The type counts as well as the text: the number 3 was saved, so the string "3" doesn't
        // match.
        EXPECT_FALSE(h.ExpectSave("chapter", "3"));
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + engine::kGameSaveFile));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(HarnessPlay, ScreenshotsNeedDrawingTurnedOn) {
    {
        // The block ends this harness before the next one boots, as both work on the one World
        // instance.
        Harness h;
        ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot()}));
        EXPECT_FALSE(h.Screenshot(Path("none.bmp")));
    }
    Harness h;
    ASSERT_TRUE(h.Boot({.assetRoot = FixtureRoot(), .draw = true}));
    // The frame is stored by the writer that the fixture's SetUp registers, which saves a BMP.
    EXPECT_TRUE(h.Screenshot(Path("shot.bmp")));
    EXPECT_TRUE(std::filesystem::exists(Path("shot.bmp")));
}

}  // namespace
}  // namespace automationtest
