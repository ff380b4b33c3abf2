// Level 44 (scene "4_1"), the spider's web: the spider held until its thread is spun, the web
// woven by tapping the anchor across from the blinking one, forty moths stuck, the full web
// dragged onto the plate. The blinking anchor is found from its glow, as a player sees it.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/base/Assets.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level44Controller.h"
#include "game/levelitem/Level44Items.h"

namespace {

using Amberlane::Level::Level44Controller;

constexpr int kPoints = 8;

class Level_4_1 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("4_1", 44);
    }
    static std::string Point(int k) { return "Ground2/Web/Point" + std::to_string(k); }
    bool WallUp() const { return Visible("DontTouchWall"); }
    // Waits out a change of ground: the black screen covers, the new ground shows, it lifts.
    testing::AssertionResult UntilGround(const std::string& ground) {
        if (auto r = h.RunUntil([&] { return Visible(ground); }, 3); !r) return r;
        return h.RunUntil([&] { return !WallUp(); }, 3);
    }
    // The anchor whose glow pulses (-1: none), watched for a little over one blink.
    int Blinking() {
        float brightest[kPoints] = {};
        for (int frame = 0; frame < 40; ++frame) {
            h.RunFrames(1);
            for (int k = 0; k < kPoints; ++k)
                brightest[k] = std::max(brightest[k], Get<engine::SpriteRenderer>(Point(k) + "/Glow")->color.a);
        }
        int found = -1;
        for (int k = 0; k < kPoints; ++k) {
            if (brightest[k] < 0.3f) continue;
            EXPECT_EQ(found, -1) << "two anchors blink";
            found = k;
        }
        return found;
    }
    float StrandAlpha(int k) const { return Get<engine::SpriteRenderer>(Point(k) + "/Strand")->color.a; }
    int Joined() const {
        int n = 0;
        for (int k = 0; k < kPoints; ++k) n += StrandAlpha(k) > 0.9f ? 1 : 0;
        return n;
    }
    void Join() {
        const int blinking = Blinking();
        ASSERT_GE(blinking, 0);
        ASSERT_TRUE(h.Tap(Point((blinking + kPoints / 2) % kPoints)));
        h.Wait(0.4f);
    }
    void SpinTheThread() {
        ASSERT_TRUE(h.Hold("Ground1/Spider", 3.2f));
        ASSERT_TRUE(UntilGround("Ground2"));
    }
    Level44Controller* Ctrl() const { return Get<Level44Controller>("Level44Controller"); }
    int MothsOnTheWeb() const {
        const engine::GameObject* web = h.Find("Ground3_0/Web");
        int n = 0;
        for (const engine::Transform* child : web->transform().children())
            n += child->gameObject().name().rfind("Moth", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Level_4_1, Solve) {
    Shot("1-spider");
    // Held too briefly, twice: the second hold adds to the first and the thread shows.
    ASSERT_TRUE(h.Hold("Ground1/Spider", 0.6f));
    EXPECT_FALSE(Visible("Ground1/Spider/Thread"));
    ASSERT_TRUE(h.Hold("Ground1/Spider", 0.6f));
    EXPECT_TRUE(Visible("Ground1/Spider/Thread"));
    h.Wait(1.0f);
    EXPECT_TRUE(Visible("Ground1")) << "let go before the thread is spun, nothing moves on";
    EXPECT_FALSE(WallUp());
    ASSERT_TRUE(h.Hold("Ground1/Spider", 1.5f));
    Shot("2-thread");
    ASSERT_TRUE(h.Hold("Ground1/Spider", 0.6f));
    EXPECT_TRUE(WallUp());
    ASSERT_TRUE(UntilGround("Ground2"));
    EXPECT_FALSE(Visible("Ground1"));

    Shot("3-weaving");
    for (int join = 1; join <= kPoints / 2; ++join) {
        Join();
        if (join < kPoints / 2) { EXPECT_EQ(Joined(), 2 * join); }
        if (join == 2) Shot("4-half-woven");
    }
    EXPECT_TRUE(WallUp());
    ASSERT_TRUE(UntilGround("Ground3_0"));

    // Forty moths come and stick, one sound each; then on to the table by itself.
    h.Wait(5.f);
    Shot("5-moths");
    ASSERT_TRUE(h.RunUntil([&] { return MothsOnTheWeb() == Level44Controller::kGeese; }, 15))
        << MothsOnTheWeb() << " on the web, " << Ctrl()->catchGooseCount << " counted";
    EXPECT_EQ(Played("L44_Moth_Sticky"), Level44Controller::kGeese);
    EXPECT_TRUE(Ctrl()->isCatched);
    ASSERT_TRUE(UntilGround("Ground3"));
    Shot("6-table");

    ASSERT_TRUE(h.Drag("Ground3/Web", engine::Vec2{1.5f, 0.5f}, 0.6f));
    EXPECT_TRUE(WallUp());
    h.Wait(1.1f);
    EXPECT_NEAR(Position("Ground3/Web").x, 0, 0.01f);
    EXPECT_NEAR(Position("Ground3/Web").y, 0, 0.01f);
    Shot("7-supper");
    h.Wait(1.7f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
    EXPECT_TRUE(WallUp());
}

TEST_F(Level_4_1, AWrongAnchorUnweavesTheWholeWeb) {
    SpinTheThread();
    Join();
    Join();
    EXPECT_EQ(Joined(), 4);
    const int blinking = Blinking();
    ASSERT_GE(blinking, 0);
    // The blinking anchor itself is no partner of its own.
    ASSERT_TRUE(h.Tap(Point(blinking)));
    h.Wait(0.4f);
    EXPECT_EQ(Joined(), 0);
    for (int k = 0; k < kPoints; ++k) EXPECT_LT(StrandAlpha(k), 0.01f) << k;
    Shot("unwoven");
    // Woven anew from the start it still moves on.
    for (int join = 0; join < kPoints / 2; ++join) Join();
    ASSERT_TRUE(UntilGround("Ground3_0"));
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_4_1, AJoinedAnchorTappedAgainIsAWrongTap) {
    SpinTheThread();
    const int first = Blinking();
    ASSERT_GE(first, 0);
    ASSERT_TRUE(h.Tap(Point((first + kPoints / 2) % kPoints)));
    h.Wait(0.4f);
    EXPECT_EQ(Joined(), 2);
    ASSERT_TRUE(h.Tap(Point(first)));
    h.Wait(0.4f);
    EXPECT_EQ(Joined(), 0);
    EXPECT_TRUE(Visible("Ground2"));
}

}  // namespace

// A moth and the web in a small world of their own.
namespace {

class Level44Moth : public testing::Test {
protected:
    void SetUp() override {
        engine::World& world = engine::World::Instance();
        world.Reset();
        engine::Audio::Close();
        engine::Audio::Open(engine::AssetRoot() + "/audio", true);
        ASSERT_TRUE(world.LoadSceneFromText("Fixture", R"({ "objects": [
            { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
            { "name": "Level44Controller", "components": [ { "type": "Level44Controller" } ] },
            { "name": "Web", "components": [ { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true } ] },
            { "name": "Moth", "position": [5, 0, 0], "components": [
                { "type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true },
                { "type": "Rigidbody2D", "gravityScale": 0 },
                { "type": "Level44Goose", "lv44Ctrl": "Level44Controller", "spiderSilk": "Web" } ] },
            { "name": "Other", "position": [5, 3, 0], "components": [
                { "type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true },
                { "type": "Rigidbody2D", "gravityScale": 0 },
                { "type": "Level44Goose", "lv44Ctrl": "Level44Controller", "spiderSilk": "Web" } ] } ] })",
                                            engine::LoadSceneMode::Single));
        moth = world.Find("Moth")->GetComponent<Amberlane::Level::Level44Goose>();
        Step(0.1f);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Audio::Close();
    }
    static void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) engine::World::Instance().Step(1.f / 60.f);
    }
    static void Put(const char* name, engine::Vec3 at) { engine::World::Instance().Find(name)->transform().SetPosition(at); }
    static int Count() {
        return engine::World::Instance().Find("Level44Controller")->GetComponent<Level44Controller>()->catchGooseCount;
    }
    Amberlane::Level::Level44Goose* moth = nullptr;
};

TEST_F(Level44Moth, LeavingTheWebEarlyStartsItsSecondAgain) {
    for (int visit = 0; visit < 3; ++visit) {
        Put("Moth", {0, 0, 0});
        Step(0.7f);
        Put("Moth", {5, 0, 0});
        Step(0.2f);
        EXPECT_FALSE(moth->isStuck()) << "visit " << visit;
    }
    EXPECT_EQ(Count(), 0);
    Put("Moth", {0, 0, 0});
    Step(1.1f);
    EXPECT_TRUE(moth->isStuck());
    EXPECT_EQ(&moth->transform().parent()->gameObject(), engine::World::Instance().Find("Web"));
    EXPECT_FALSE(moth->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(engine::Audio::WasPlayed("L44_Moth_Sticky"));
}

TEST_F(Level44Moth, AnotherMothStickingBesideItDoesNotStopItsClock) {
    // Both in the web together; the other one came first and sticks first, over this one.
    Put("Other", {0.1f, 0, 0});
    Step(0.5f);
    Put("Moth", {0, 0, 0});
    Step(0.7f);
    EXPECT_EQ(Count(), 1);
    Step(0.5f);
    EXPECT_TRUE(moth->isStuck());
    EXPECT_EQ(Count(), 2);
}

}  // namespace
