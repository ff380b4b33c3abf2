// Level 53 (scene "4_10"), the two candles, played by dragging the hand that holds the flame.
// The player of these tests has passed levels 1 to 52, as anyone who reaches the painting has.
// With GALLERY_SHOTS set to a folder, each stage is also drawn there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/levelcontroller/Level53Controller.h"
#include "game/levelitem/Level53Fire.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Controller::SceneController;
using Amberlane::Level::Level53Controller;
using Amberlane::Level::Level53Fire;
using engine::AudioCallKind;
using engine::Vec2;

constexpr float kOpenFireTime = 1.2f;  // the scene's value
constexpr int kPassed = 0, kNotPassed = 1;  // records are stored inverted

// Progress with levels 1 to `last` passed and the painting after it lit.
std::vector<std::pair<std::string, engine::StoredValue>> PassedUpTo(int last) {
    std::vector<std::pair<std::string, engine::StoredValue>> prefs = {
        {"isFirstStartGame", 0}, {"Chapter", 4}, {"levelSchedule", last}, {"IsUnlockChapter", 0}, {"DataCount", 54}};
    for (int i = 0; i < 54; ++i) {
        prefs.push_back({"ID" + std::to_string(i), i});
        prefs.push_back({"PassState" + std::to_string(i), i >= 1 && i <= last ? 0 : 1});
        prefs.push_back({"SpotlightState" + std::to_string(i), i >= 2 && i <= last + 1 ? 0 : 1});
    }
    return prefs;
}

int Calls(AudioCallKind kind, const std::string& id, float fade = -1) {
    int n = 0;
    for (const auto& call : engine::Audio::Recorded())
        n += call.kind == kind && call.id == id && (fade < 0 || call.fade == fade) ? 1 : 0;
    return n;
}

class Level_4_10 : public testing::Test {
protected:
    void SetUp() override {
        harness::HarnessOptions options;
        options.prefs = PassedUpTo(52);
        const char* shots = std::getenv("GALLERY_SHOTS");
        shotDir = shots ? shots : "";
        options.draw = !shotDir.empty();
        ASSERT_TRUE(h.Boot(options));
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        // As the transition card opens it.
        SceneController::instance()->LoadScene("4_10");
        ASSERT_TRUE(h.UntilScene("4_10", 2));
        h.Wait(1.0f);  // the overlay lifts
        fire = h.Find("Hand/Flame")->GetComponent<Level53Fire>();
        ctrl = h.Find("Level53Controller")->GetComponent<Level53Controller>();
        ASSERT_NE(fire, nullptr);
        ASSERT_NE(ctrl, nullptr);
    }

    // Where to take the pointer for the flame to rest on a point: the hand keeps the point
    // it was taken by, which is its collider's centre until it is held.
    Vec2 PointerFor(Vec2 flameAt) const {
        Vec2 grab = h.Find("Hand")->GetComponent<engine::BoxCollider2D>()->bounds().Center();
        if (engine::Input::touchCount() > 0) {
            const Vec2 pixel = engine::Input::mousePosition();
            grab = engine::Camera::main()->ScreenToWorldPoint({pixel.x, pixel.y, 10}).xy();
        }
        const Vec2 flame = h.Find("Hand/Flame")->transform().position().xy();
        return grab + (flameAt - flame);
    }
    Vec2 Wick(const char* candle) const {
        const std::string wick = std::string(candle) == "LeftCandle" ? "LeftCandle/LeftFireCollider"
                                                                      : "RightCandle/RightFireCollider";
        return h.Find(wick)->transform().position().xy();
    }
    // Press the hand and carry the flame onto the point.
    void TakeFlameTo(Vec2 flameAt, float seconds = 0.6f) {
        ASSERT_TRUE(h.Press("Hand"));
        ASSERT_TRUE(h.Move(PointerFor(flameAt), seconds));
    }
    bool Lit(const char* path) const {
        engine::GameObject* o = engine::World::Instance().FindIncludingInactive(path);
        return o && o->activeInHierarchy();
    }
    engine::Animator* AnimatorOf(const char* path) const { return h.Find(path)->GetComponent<engine::Animator>(); }
    void Shot(const char* name) {
        if (shotDir.empty()) return;
        EXPECT_TRUE(h.Screenshot(shotDir + "/4_10-" + name + ".png"));
    }
    bool ComicRequested() const {
        // The comic scene opens if it is there; without it the scene controller says so and opens the menu.
        return h.ExpectLog("[SceneController] Load scene: Comic") ||
               h.ExpectLog("[SceneController] No scene named \"Comic\"");
    }

    harness::Harness h;
    std::string shotDir;
    Level53Fire* fire = nullptr;
    Level53Controller* ctrl = nullptr;
};

TEST_F(Level_4_10, Solve) {
    EXPECT_TRUE(h.ExpectSound("L53_Background"));
    EXPECT_TRUE(h.ExpectSound("L53_Candle"));
    EXPECT_FALSE(Lit("LeftCandle/LeftFire"));
    EXPECT_FALSE(Lit("RightCandle/RightFire"));
    Shot("1-start");

    // Left wick first, held there until it takes.
    TakeFlameTo(Wick("LeftCandle"));
    h.Wait(kOpenFireTime - 0.3f);
    EXPECT_FALSE(Lit("LeftCandle/LeftFire"));
    h.Wait(0.5f);
    EXPECT_TRUE(Lit("LeftCandle/LeftFire"));
    EXPECT_TRUE(fire->isLeftFire);
    EXPECT_EQ(Calls(AudioCallKind::Play, "L53_Ignite"), 1);
    Shot("2-left-lit");

    // Still holding, over to the right wick: it lights, but the hand is still held, so nothing ends.
    ASSERT_TRUE(h.Move(PointerFor(Wick("RightCandle")), 1.0f));
    h.Wait(kOpenFireTime + 0.2f);
    EXPECT_TRUE(Lit("RightCandle/RightFire"));
    EXPECT_EQ(Calls(AudioCallKind::Play, "L53_Ignite"), 2);
    EXPECT_FALSE(ctrl->isEnding());
    EXPECT_TRUE(h.Find("Hand")->GetComponent<engine::BoxCollider2D>()->enabled());
    Shot("3-both-lit");

    // Let go: the hand sinks away and can't be taken again; the candle's crackle fades.
    const float sizeBefore = engine::Camera::main()->orthographicSize;
    ASSERT_TRUE(h.Release());
    EXPECT_TRUE(ctrl->isEnding());
    EXPECT_FALSE(h.Find("Hand")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(Calls(AudioCallKind::Stop, "L53_Candle", 2), 1);
    h.Wait(1.0f);
    EXPECT_LT(h.Find("Hand")->transform().position().y, -4.f);
    EXPECT_LT(engine::Camera::main()->orthographicSize, sizeBefore);  // "Carame_ZoomIn"
    EXPECT_TRUE(h.ExpectActive("Hand", true));
    h.Wait(1.1f);
    EXPECT_EQ(engine::World::Instance().Find("Hand"), nullptr);  // hidden once it has gone
    EXPECT_TRUE(h.ExpectSound("L53_Spotlight"));

    // The spotlight opens; 4 s later the dancers start; 8.5 s after that the stage goes black.
    h.Wait(1.0f);
    EXPECT_TRUE(AnimatorOf("Spotlight")->IsInState("On"));
    EXPECT_TRUE(AnimatorOf("Dancers")->IsInState("Hidden"));
    Shot("4-spotlight");
    h.Wait(3.2f);
    EXPECT_FALSE(AnimatorOf("Dancers")->IsInState("Hidden"));
    h.Wait(3.0f);
    EXPECT_TRUE(AnimatorOf("Dancers")->IsInState("Dance"));
    Shot("5-dancers");
    EXPECT_EQ(Calls(AudioCallKind::Stop, "L53_Background", 6), 0);
    EXPECT_EQ(h.Find("EndBlack")->GetComponent<engine::SpriteRenderer>()->color.a, 0.f);
    h.Wait(5.6f);
    EXPECT_EQ(Calls(AudioCallKind::Stop, "L53_Background", 6), 1);
    h.Wait(1.5f);
    const float black = h.Find("EndBlack")->GetComponent<engine::SpriteRenderer>()->color.a;
    EXPECT_GT(black, 0.f);
    EXPECT_LT(black, 1.f);
    Shot("6-fading");

    // Black (3 s), then the pass 3 s later: recorded, no panel, the last comic on its way.
    h.Wait(4.0f);
    EXPECT_TRUE(h.ExpectPref("PassState53", kNotPassed));
    h.Wait(0.7f);
    EXPECT_TRUE(h.ExpectPref("PassState53", kPassed));
    EXPECT_TRUE(h.ExpectPref("levelSchedule", 53));
    MainController* main = MainController::instance();
    EXPECT_TRUE(main->isPlayComic);
    EXPECT_EQ(main->PlayComicChapter, 4);
    EXPECT_EQ(main->currentLevelId, 53);
    engine::GameObject* panel = h.Find("LevelBase/LevelUI/PassUI");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetComponent<engine::Animator>()->GetBool("IsOpen"));
    EXPECT_FALSE(ComicRequested());
    h.Wait(2.1f);
    EXPECT_TRUE(ComicRequested());
}

TEST_F(Level_4_10, LeavingAWickEarlyStartsItsClockAgain) {
    TakeFlameTo(Wick("LeftCandle"));
    h.Wait(kOpenFireTime - 0.3f);
    // Off the wick and back: the time spent before counts for nothing.
    ASSERT_TRUE(h.Move(PointerFor(Wick("LeftCandle") + Vec2{1.5f, 0}), 0.2f));
    ASSERT_TRUE(h.Move(PointerFor(Wick("LeftCandle")), 0.2f));
    h.Wait(kOpenFireTime - 0.3f);
    EXPECT_FALSE(Lit("LeftCandle/LeftFire"));
    EXPECT_EQ(Calls(AudioCallKind::Play, "L53_Ignite"), 0);
    h.Wait(0.5f);
    EXPECT_TRUE(Lit("LeftCandle/LeftFire"));

    // Resting on a burning wick lights it again; that sparks but changes nothing else.
    ASSERT_TRUE(h.Move(PointerFor(Wick("LeftCandle") + Vec2{1.5f, 0}), 0.2f));
    ASSERT_TRUE(h.Move(PointerFor(Wick("LeftCandle")), 0.2f));
    h.Wait(kOpenFireTime + 0.2f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "L53_Ignite"), 2);
    EXPECT_FALSE(fire->isRightFire);
    ASSERT_TRUE(h.Release());
    h.Wait(3.0f);
    EXPECT_FALSE(ctrl->isEnding());
    EXPECT_FALSE(Lit("RightCandle/RightFire"));
}

TEST_F(Level_4_10, OneCandleAndLettingGoIsNotTheEnd) {
    // Past the wick, never resting on it, then the left one lit and the hand let go.
    TakeFlameTo(Wick("RightCandle") + Vec2{0.9f, 0}, 0.8f);
    ASSERT_TRUE(h.Move(PointerFor(Wick("LeftCandle")), 1.0f));
    h.Wait(kOpenFireTime + 0.2f);
    ASSERT_TRUE(h.Release());
    h.Wait(4.0f);
    EXPECT_TRUE(Lit("LeftCandle/LeftFire"));
    EXPECT_FALSE(Lit("RightCandle/RightFire"));
    EXPECT_FALSE(ctrl->isEnding());
    EXPECT_TRUE(h.ExpectActive("Hand", true));
    EXPECT_TRUE(h.Find("Hand")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(Calls(AudioCallKind::Stop, "L53_Candle"), 0);
    EXPECT_TRUE(h.ExpectPref("PassState53", kNotPassed));
}

TEST_F(Level_4_10, ASecondCandleThatTakesAfterTheHandIsLetGoEndsAtOnce) {
    TakeFlameTo(Wick("LeftCandle"));
    h.Wait(kOpenFireTime + 0.2f);
    // Left on the right wick: the hand stays where it was let go, and the candle takes by itself.
    ASSERT_TRUE(h.Move(PointerFor(Wick("RightCandle")), 1.0f));
    ASSERT_TRUE(h.Release());
    EXPECT_FALSE(ctrl->isEnding());
    h.Wait(kOpenFireTime + 0.1f);
    EXPECT_TRUE(Lit("RightCandle/RightFire"));
    EXPECT_TRUE(ctrl->isEnding());
    EXPECT_FALSE(h.Find("Hand")->GetComponent<engine::BoxCollider2D>()->enabled());
    // The hand can't be taken again on its way out.
    const float y = h.Find("Hand")->transform().position().y;
    EXPECT_FALSE(ctrl->isPassRequested());
    ASSERT_TRUE(h.Press("Hand"));
    ASSERT_TRUE(h.Move(engine::Vec2{0, 0}, 0.3f));
    ASSERT_TRUE(h.Release());
    EXPECT_LT(h.Find("Hand")->transform().position().y, y);
}

// The flame in a small world of its own, for a trigger that is no wick.
TEST(Level53Flame, ATriggerThatIsNoWickSparksAndLightsNothing) {
    engine::World& world = engine::World::Instance();
    world.Reset();
    engine::Audio::Close();
    engine::Audio::Open(engine::AssetRoot() + "/audio", true);
    ASSERT_TRUE(world.LoadSceneFromText("Fixture", R"({ "objects": [
        { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "LeftFire", "active": false },
        { "name": "RightFire", "active": false },
        { "name": "Mirror", "position": [3, 0, 0], "components": [ { "type": "BoxCollider2D", "isTrigger": true } ] },
        { "name": "Flame", "components": [
            { "type": "CircleCollider2D", "radius": 0.2, "isTrigger": true },
            { "type": "Rigidbody2D", "gravityScale": 0 },
            { "type": "Level53Fire", "leftFire": "LeftFire", "rightFire": "RightFire", "openFireTime": 0.5 } ] } ] })",
                                        engine::LoadSceneMode::Single));
    auto* fire = world.Find("Flame")->GetComponent<Level53Fire>();
    for (int i = 0; i < 5; ++i) world.Step(1.f / 60.f);
    world.Find("Flame")->transform().SetPosition({3, 0, 0});
    for (int i = 0; i < 10; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(fire->enterFireName, "Mirror");
    EXPECT_TRUE(fire->isTimer);
    for (int i = 0; i < 30; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "L53_Ignite"), 1);
    EXPECT_FALSE(fire->isLeftFire || fire->isRightFire);
    EXPECT_FALSE(world.FindIncludingInactive("LeftFire")->activeSelf());
    EXPECT_FALSE(world.FindIncludingInactive("RightFire")->activeSelf());
    EXPECT_FALSE(fire->isTimer);  // the clock stops until the flame comes in again
    world.Reset();
    engine::Audio::Close();
}

}  // namespace
