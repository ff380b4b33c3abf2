// The small shared pieces: skins by nickname, the animatable skeleton tint, grids, the camera
// fit, animation-event relays and the level's edge mask.
#include <gtest/gtest.h>

#include <string>

#include "RuntimeFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "game/function/Animation_Event_CallBack.h"
#include "game/function/Armature_Color.h"
#include "game/function/CamerAdjust.h"
#include "game/function/SkinHandle.h"

namespace {

using Amberlane::Function::Armature_Color;
using Amberlane::Function::SkinHandle;
using engine::Vec3;

class UtilityComponentsTest : public gametest::RuntimeTest {
protected:
    void SetUp() override {
        // Comes before the files are written, because they go under assetDir.
        RuntimeTest::SetUp();
        UseSceneFolder();
        // Three skins, so that the last match for a nickname can be told from both the first match
        // and the first entry of the list.
        gametest::WriteText(assetDir / "anim" / "Figure.skel.json", R"({
            "parts": [ { "name": "body", "size": [1, 1] } ],
            "skins": [ { "name": "red", "tint": [1, 0, 0, 1] }, { "name": "blue", "tint": [0, 0, 1, 1] },
                       { "name": "green", "tint": [0, 1, 0, 1] } ],
            "animations": [ { "name": "Idle", "duration": 1 } ] })");
        // A clip that calls both relays and fades a tint.
        gametest::WriteText(assetDir / "anim" / "Relay.json", R"({
            "states": [ { "name": "Play", "clip": "Play" } ],
            "clips": { "Play": { "length": 1,
                "curves": [ { "path": "", "property": "Armature_Color.color.a", "keys": [ [0, 1], [1, 0] ] } ],
                "events": [ { "t": 0.2, "handler": "OnCallback" }, { "t": 0.5, "handler": "OnCallback2" } ] } } })");
    }
    engine::SkeletonComponent* Skeleton(const char* path) { return Get<engine::SkeletonComponent>(path); }
};

TEST_F(UtilityComponentsTest, SkinsAreChosenByNicknameAndTheLastMatchWins) {
    LoadWorld(R"({ "name": "Figure", "components": [
        { "type": "SkeletonAnimation", "skeletonData": "anim/Figure.skel.json" },
        { "type": "SkinHandle", "autoSet0": true, "skeletonAnimator": "Figure", "skinsList": [
            { "nickName": "angry", "skinName": "red" }, { "nickName": "calm", "skinName": "blue" },
            { "nickName": "calm", "skinName": "green" } ] } ] })");
    EXPECT_EQ(Skeleton("Figure")->skeleton().skinName(), "red");  // the first entry, at once
    auto* skins = Get<SkinHandle>("Figure");
    skins->SetSkin("calm");
    // "calm" is listed twice, first for blue and then for green, so the search must not stop at
    // the first match.
    EXPECT_EQ(Skeleton("Figure")->skeleton().skinName(), "green");
    skins->SetSkin("sleepy");
    // An unknown nickname keeps the current skin and does not fall back to the first entry.
    EXPECT_EQ(Skeleton("Figure")->skeleton().skinName(), "green");
    // Drops the reference to the skeleton. "angry" stands for red, so a skin that is still green
    // shows that the next call did nothing.
    skins->skeletonAnimator.Reset();
    skins->SetSkin("angry");  // without a skeleton nothing happens
    EXPECT_EQ(Skeleton("Figure")->skeleton().skinName(), "green");
}

TEST_F(UtilityComponentsTest, WithoutAutoSetTheSkinIsLeftAlone) {
    // autoSet0 is left out, which must count as off. The list offers red and the skeleton starts
    // in blue, so applying the first entry anyway would show.
    LoadWorld(R"({ "name": "Figure", "components": [
        { "type": "SkeletonAnimation", "skeletonData": "anim/Figure.skel.json", "initialSkin": "blue" },
        { "type": "SkinHandle", "skeletonAnimator": "Figure", "skinsList": [ { "nickName": "a", "skinName": "red" } ] } ] })");
    EXPECT_EQ(Skeleton("Figure")->skeleton().skinName(), "blue");
}

TEST_F(UtilityComponentsTest, AnAnimatedTintReachesTheSkeletonAndRelaysFire) {
    LoadWorld(R"(
        { "name": "Figure", "components": [
          { "type": "SkeletonAnimation", "skeletonData": "anim/Figure.skel.json" },
          { "type": "Armature_Color", "armatureType": "SkeletonDirect" },
          { "type": "Animator", "controller": "anim/Relay.json" },
          { "type": "Animation_Event_CallBack" } ] })");
    auto* relay = Get<Amberlane::Function::Animation_Event_CallBack>("Figure");
    std::string heard;
    // The listeners are added before any time runs, ahead of the clip's first event at 0.2
    // seconds.
    relay->callback.AddListener([&] { heard += "1"; });
    relay->callback2.AddListener([&] { heard += "2"; });
    // Past the event at 0.2 and short of the one at 0.5. Alpha runs from 1 to 0 over one second,
    // so at 0.3 it is about 0.7; the tolerance of 0.05 takes up the frame steps.
    Seconds(0.3f);
    EXPECT_EQ(heard, "1");
    EXPECT_NEAR(Skeleton("Figure")->skeleton().color().a, 0.7f, 0.05f);
    // Alpha changes from frame to frame, so exact equality means the skeleton has this frame's
    // value and does not trail one frame behind the animator.
    EXPECT_FLOAT_EQ(Skeleton("Figure")->skeleton().color().a, Get<Armature_Color>("Figure")->color.a);
    Seconds(0.3f);
    // At 0.6 seconds the clip has passed both events but not its end, so "12" shows that each
    // fired once and in order.
    EXPECT_EQ(heard, "12");
}

TEST_F(UtilityComponentsTest, TheTintFollowsTheKindThatIsSet) {
    // The kind is pasted into the scene text as it stands, so the named kinds carry their own
    // quotes while 7 goes in as a number. 7 is no kind the tint knows, and the skeleton must then
    // keep its colour.
    const struct {
        const char* kind;
        bool tinted;
    } cases[] = {{"\"SkeletonStateDriven\"", true}, {"\"SkeletonDirect\"", true}, {"7", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        LoadWorld(std::string(R"({ "name": "Figure", "components": [
            { "type": "SkeletonAnimation", "skeletonData": "anim/Figure.skel.json" },
            { "type": "Armature_Color", "color": [0.5, 0.5, 0.5, 1], "armatureType": )") + c.kind + " } ] }");
        Frames(1);
        // 0.5 has an exact binary form, so comparing floats with == is reliable here. The
        // comparison gives a bool, which lets one line check both the tinted and the untinted
        // cases.
        EXPECT_EQ(Skeleton("Figure")->skeleton().color().r == 0.5f, c.tinted);
    }
}

TEST_F(UtilityComponentsTest, RowImageFillsRowsDownwardsFromTheOrigin) {
    LoadWorld(R"(
        { "name": "Grid", "position": [5, 5, 0], "components": [ { "type": "RowImage", "xCount": 3, "yCount": 2,
          "offset": [1.5, 2], "rowObjects": [ "A", "B", "C", "D", "E", "F" ] } ] },
        { "name": "A" }, { "name": "B" }, { "name": "C" }, { "name": "D" }, { "name": "E" }, { "name": "F" })");
    // Column times 1.5 to the right and row times 2 down. E is entry 4 in a grid three wide:
    // column 4 % 3 = 1 and row 4 / 3 = 1, so (1.5, -2). The grid's own position of (5, 5) is not
    // added.
    const struct {
        const char* name;
        Vec3 at;
    } cases[] = {{"A", {0, 0, 0}}, {"B", {1.5f, 0, 0}}, {"C", {3, 0, 0}},
                 {"D", {0, -2, 0}}, {"E", {1.5f, -2, 0}}, {"F", {3, -2, 0}}};
    for (const auto& c : cases) EXPECT_EQ(Find(c.name)->transform().position(), c.at) << c.name;
}

TEST_F(UtilityComponentsTest, AShortRowListIsReportedAndTheRestStaysPut) {
    LoadWorld(R"(
        { "name": "Grid", "components": [ { "type": "RowImage", "xCount": 2, "yCount": 2, "offset": [1, 1],
          "rowObjects": [ "A", "B", "C" ] } ] },
        { "name": "A", "position": [9, 9, 0] }, { "name": "B" }, { "name": "C", "position": [7, 7, 0] })");
    // C is entry 2 in a grid two wide: column 0, row 1, so (0, -1). It started at (7, 7), which
    // shows that a list that is too short still has its entries placed.
    EXPECT_EQ(Find("C")->transform().position(), (Vec3{0, -1, 0}));
    // Counted and not just looked for, so a report that is repeated fails too.
    EXPECT_EQ(engine::EngineLog::CountContaining("[RowImage] \"Grid\" needs 4 objects, has 3"), 1);
}

TEST_F(UtilityComponentsTest, CameraFitKeepsTheDesignWidthOnNarrowerScreens) {
    // Below an aspect of 1.77 the size becomes 5.38 * 1.77 / aspect, which keeps size times
    // aspect, half the visible width, at about 9.52. For 1440x1080 the aspect is 1.333 and the
    // size 9.5226 / 1.333 = 7.142. At 1.77 or wider it stays 5.38.
    const struct {
        int width, height;
        float size;
    } cases[] = {
        {2160, 1080, 5.38f},                  // 2:1, wider: kept
        {1920, 1080, 5.38f},                  // 1.777 is still wider than 1.77
        {1728, 1080, 5.38f * 1.77f / 1.6f},   // 16:10
        {1440, 1080, 7.142f},                 // 4:3
        {1080, 1080, 5.38f * 1.77f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Set before the world is loaded, because the camera's size is read straight after
        // loading.
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        LoadWorld(R"({ "name": "Fitted", "components": [ { "type": "Camera", "isMain": false }, { "type": "CamerAdjust" } ] })");
        EXPECT_NEAR(Get<engine::Camera>("Fitted")->orthographicSize, c.size, 1e-3f);
    }
}

TEST_F(UtilityComponentsTest, TheEdgeMaskShowsOnlyOnScreensAtLeastTwiceAsWideAsHigh) {
    // The limit itself counts as wide enough: 2160 / 1080 is exactly 2 and shows the mask, while
    // 2159 / 1080 is about 1.999 and does not. The last case is an upright screen, far below the
    // limit.
    const struct {
        int width, height;
        bool shown;
    } cases[] = {{1920, 1080, false}, {2400, 1080, true}, {2160, 1080, true}, {2159, 1080, false}, {1080, 1920, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        LoadWorld(R"({ "name": "Mask", "components": [ { "type": "LevelMaskBlackLine" } ] })");
        // Inactive objects have to be searched as well, because in the hidden cases the mask's own
        // object is switched off.
        EXPECT_EQ(engine::World::Instance().FindIncludingInactive("Mask")->activeSelf(), c.shown);
    }
}

}  // namespace
