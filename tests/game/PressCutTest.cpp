// Cut strokes and hold-to-act presses through the real input path: the cut handle listens to
// the Clicked events that the tap dispatch raises, and presses to their own collider.
#include <gtest/gtest.h>

#include <string>

#include "RuntimeFixture.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/function/CutHadle.h"
#include "game/function/Press.h"

namespace {

using Amberlane::Function::CutHadle;
using Amberlane::Function::Press;
using engine::Vec2;

// Two cut zones in front of a background; the handle on its own object.
constexpr const char* kCutWorld = R"(
    { "name": "Input", "components": [ { "type": "DirectionController" }, { "type": "PlayerController" } ] },
    { "name": "Background", "position": [0, 0, 1],
      "components": [ { "type": "BoxCollider2D", "size": [12, 4] }, { "type": "Clicked" } ] },
    { "name": "Zone1", "position": [-2, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1.5, 1.5] }, { "type": "Clicked" } ] },
    { "name": "Zone2", "position": [2, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1.5, 1.5] }, { "type": "Clicked" } ] },
    { "name": "Cutter", "components": [ { "type": "CutHadle", "collider1": "Zone1", "collider2": "Zone2",
                                          "backGroundCollider": "Background" } ] })";

// Drives the cut handle with strokes and reads back three things: the number of cuts, which
// colliders are still on, and the two flags. The flags outlast a stroke, so what one stroke leaves
// behind can change the result of the next.
class CutTest : public gametest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Load(kCutWorld);
    }
    // Each load builds new objects, so the pointer is fetched again and the count starts at zero.
    // With listen false, OnCut has no listener at all, which changes how the handle behaves.
    void Load(const std::string& world, bool listen = true) {
        LoadWorld(world);
        cut = Get<CutHadle>("Cutter");
        ASSERT_NE(cut, nullptr);
        cuts = 0;
        if (listen) cut->OnCut.AddListener([this] { ++cuts; });
    }
    bool On(const char* zone) { return Get<engine::BoxCollider2D>(zone)->enabled(); }
    // Zone 1, zone 2, background.
    std::string Zones() {
        // One character for each collider, with a dash for one that is off: "-2B" means that only
        // zone 1 is off.
        return std::string(On("Zone1") ? "1" : "-") + (On("Zone2") ? "2" : "-") + (On("Background") ? "B" : "-");
    }
    void Flags(bool down, bool up) {
        EXPECT_EQ(cut->downCheck, down);
        EXPECT_EQ(cut->upCheck, up);
    }

    // The background covers y -2 to 2, so y 4 is clear of all colliders but still on the screen,
    // whose top edge is at 5.4.
    const Vec2 outside{0, 4};  // above the background: nothing clickable there
    CutHadle* cut = nullptr;
    int cuts = 0;
};

// The down on zone 1 sets downCheck and switches that zone off; the lift on zone 2 sets upCheck
// and completes the cut. All three colliders then go off while the flags stay set. The later
// strokes find no collider to hit, so the count stays at 1.
TEST_F(CutTest, AStrokeFromOneZoneToTheOtherCutsOnceAndSwitchesEverythingOff) {
    Stroke(PixelOf("Zone1"), PixelOf("Zone2"));
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(Zones(), "---");
    Flags(true, true);
    Stroke(PixelOf("Zone1"), PixelOf("Zone2"));
    Stroke(PixelOf("Zone2"), PixelOf("Zone1"));
    EXPECT_EQ(cuts, 1);
}

TEST_F(CutTest, EitherDirectionCuts) {
    Stroke(PixelOf("Zone2"), PixelOf("Zone1"));
    EXPECT_EQ(cuts, 1);
}

// Whether a failed stroke is undone depends on where it ends. Over the background or on a zone
// both flags clear and the zones are on again. Over nothing no event arrives, so zone 1 stays off
// and downCheck stays set.
TEST_F(CutTest, StrokesThatDoNotCut) {
    const struct {
        const char* what;
        Vec2 from, to;  // world
        const char* zones;
        bool down, up;
    } cases[] = {
        // The start zone is off at once, so the lift reaches the background beneath: reset.
        {"zone 1 back onto itself", {-2, 0}, {-2.3f, 0.2f}, "12B", false, false},
        {"a tap on zone 2 alone", {2, 0}, {2, 0}, "12B", false, false},
        {"zone 1 onto the background", {-2, 0}, {0, 0}, "12B", false, false},
        {"zone 1 off into nothing", {-2, 0}, {0, 4}, "-2B", true, false},
        // An up on a zone without a down before it clears both flags.
        {"nothing onto zone 1", {0, 4}, {-2, 0}, "12B", false, false},
        {"background onto zone 2", {0, 1.5f}, {2, 0}, "12B", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, since a stroke into nothing would pass its closed zone and
        // set flag on to the next.
        Load(kCutWorld);
        Stroke(Pixel(c.from), Pixel(c.to));
        EXPECT_EQ(cuts, 0);
        EXPECT_EQ(Zones(), c.zones);
        Flags(c.down, c.up);
    }
}

TEST_F(CutTest, ABackgroundTouchAfterAStrayStrokeReopensTheZone) {
    Stroke(PixelOf("Zone1"), Pixel(outside));
    EXPECT_EQ(Zones(), "-2B");
    // (4, 1.5) is on the background, which reaches x 6 and y 2, but to the right of zone 2, which
    // ends at x 2.75. The tap therefore reaches the background alone.
    Tap(Pixel({4, 1.5f}));
    EXPECT_EQ(Zones(), "12B");
    Flags(false, false);
    Stroke(PixelOf("Zone1"), PixelOf("Zone2"));
    EXPECT_EQ(cuts, 1);
}

TEST_F(CutTest, ZonesReopenedAfterACutCutAgainOnTheNextLiftWhereverItBegan) {
    Stroke(PixelOf("Zone1"), PixelOf("Zone2"));
    ASSERT_EQ(cuts, 1);
    // Switches the colliders back on but leaves both flags as the cut left them.
    cut->SetColliderEnabled(true);
    EXPECT_EQ(Zones(), "12B");
    Stroke(Pixel(outside), PixelOf("Zone2"));  // the flags were still set
    EXPECT_EQ(cuts, 2);

    // A background touch in between clears them.
    cut->SetColliderEnabled(true);
    Tap(Pixel({4, 1.5f}));
    // The same stroke that cut above. With the flags cleared, its lift on zone 2 has no down
    // before it and nothing is cut.
    Stroke(Pixel(outside), PixelOf("Zone2"));
    EXPECT_EQ(cuts, 2);
}

// The handle switches everything off only when the cut is really raised. With no listener the
// stroke still sets both flags, and they keep the cut ready for a later lift.
TEST_F(CutTest, WithoutAnyoneListeningTheCutWaitsWithItsFlagsSet) {
    Load(kCutWorld, false);
    Stroke(PixelOf("Zone1"), PixelOf("Zone2"));
    EXPECT_EQ(Zones(), "-2B");  // only the start zone went off
    Flags(true, true);
    // Someone listening later gets the cut at the next lift on a zone.
    cut->OnCut.AddListener([this] { ++cuts; });
    // This stroke begins on nothing, so the cut comes from the flags kept from the first one.
    Stroke(Pixel(outside), PixelOf("Zone2"));
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(Zones(), "---");
}

TEST_F(CutTest, AZoneWithoutClickedIsReportedAndTheZonesAfterItStayUnwired) {
    // The search text runs on into the Cutter object, so it matches zone 2's Clicked and not the
    // same text in zone 1. It must follow kCutWorld to the letter, line break and indent included:
    // if it isn't found, replace throws std::out_of_range.
    std::string world = kCutWorld;
    const std::string zone2 = R"("size": [1.5, 1.5] }, { "type": "Clicked" } ] },
    { "name": "Cutter")";
    world.replace(world.find(zone2), zone2.size(), R"("size": [1.5, 1.5] } ] },
    { "name": "Cutter")");
    Load(world);
    // Wiring goes zone 1, zone 2, background and stops at the first one without Clicked. That is
    // why zone 1 still reacts below and the background does not.
    EXPECT_EQ(engine::EngineLog::CountContaining("not found clicked with Zone2"), 1);
    // Zone 1 still switches off on its down; the background no longer resets anything.
    Stroke(PixelOf("Zone1"), Pixel(outside));
    Tap(Pixel({4, 1.5f}));
    EXPECT_EQ(Zones(), "-2B");
    Flags(true, false);
}

TEST_F(CutTest, ZoneHelpersMoveAndSwitchTheColliders) {
    // Zone 1 gets a z of its own to show that the move also sets z to 0. The offset (1, -0.5)
    // takes it from x -2 to -1 and zone 2 from 2 to 3; the background stays where it is.
    Find("Zone1")->transform().SetPosition({-2, 0, 0.5f});
    cut->SetColliderPositionWithAddition({1, -0.5f});
    EXPECT_EQ(Find("Zone1")->transform().position(), (engine::Vec3{-1, -0.5f, 0}));
    EXPECT_EQ(Find("Zone2")->transform().position(), (engine::Vec3{3, -0.5f, 0}));
    EXPECT_EQ(Find("Background")->transform().position(), (engine::Vec3{0, 0, 1}));
    cut->CloseCollider2();
    EXPECT_EQ(Zones(), "1-B");
    cut->CloseCollider();
    EXPECT_EQ(Zones(), "---");
    // Opens only the two zones. SetColliderEnabled(true) brings the background back too.
    cut->OpenCollider();
    EXPECT_EQ(Zones(), "12-");
}

class PressTest : public gametest::RuntimeTest {
protected:
    // Writes both events into one string, so a check covers their order as well as their number.
    // The caller clears the string before loading again.
    void LoadPress(float fadeTime) {
        LoadWorld(R"({ "name": "Pump", "components": [ { "type": "BoxCollider2D" },
                       { "type": "Press", "audioId": "U1_Juicing", "fadeTime": )" +
                  std::to_string(fadeTime) + " } ] }");
        Press* press = Get<Press>("Pump");
        press->pressDown.AddListener([this] { heard += "down "; });
        press->pressUp.AddListener([this] { heard += "up "; });
    }
    std::string heard;
};

// Without a fade the sound ends with the release. With 0.5 s it still sounds after 0.25 s and is
// gone after 0.25 + 0.3 = 0.55 s.
TEST_F(PressTest, TheSoundLastsWhileHeldAndFadesAsSet) {
    const struct {
        float fadeTime;
        bool soundingAfterQuarterSecond;
    } cases[] = {{0, false}, {0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fadeTime);
        heard.clear();
        LoadPress(c.fadeTime);
        Down(PixelOf("Pump"));
        Frames(30);  // held; the pointer may wander off, the release still belongs to the press
        MoveTo(PixelOf("Pump") + Vec2{400, 0});
        EXPECT_TRUE(engine::Audio::IsPlaying("U1_Juicing"));
        // Moving 400 px away, 4 units, must not count as a release, so no "up" has been written
        // yet.
        EXPECT_EQ(heard, "down ");
        Up(PixelOf("Pump") + Vec2{400, 0});
        EXPECT_EQ(heard, "down up ");
        ASSERT_FALSE(engine::Audio::Recorded().empty());
        EXPECT_EQ(engine::Audio::IsPlaying("U1_Juicing"), c.fadeTime > 0);
        engine::Audio::Update(0.25f);
        EXPECT_EQ(engine::Audio::IsPlaying("U1_Juicing"), c.soundingAfterQuarterSecond);
        engine::Audio::Update(0.3f);
        EXPECT_FALSE(engine::Audio::IsPlaying("U1_Juicing"));
    }
}

// Without an audioId both events still come, and the recorder, emptied in the base SetUp, must
// stay empty.
TEST_F(PressTest, ASilentPressStillRaisesItsEvents) {
    LoadWorld(R"({ "name": "Pump", "components": [ { "type": "BoxCollider2D" }, { "type": "Press" } ] })");
    int downs = 0, ups = 0;
    Get<Press>("Pump")->pressDown.AddListener([&] { ++downs; });
    Get<Press>("Pump")->pressUp.AddListener([&] { ++ups; });
    Tap(PixelOf("Pump"));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(engine::Audio::Recorded().empty());
}

}  // namespace
