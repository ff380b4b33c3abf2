// Level 54 (scene "4_11"), the epilogue: ten hands creep in on the boy and the player drags
// them back. Holding out until 45 s ends the game in the end credits; letting the last hand
// reach him sooner plays the scene again. With GALLERY_SHOTS set to a folder, each stage is
// also drawn there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/levelitem/Level54Hand.h"
#include "game/levelitem/Level54HandController.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Controller::SceneController;
using Amberlane::Level::Level54Hand;
using Amberlane::Level::Level54HandController;
using engine::AudioCallKind;
using engine::World;

constexpr int kHands = 10;
constexpr int kNotPassed = 1;  // records are stored inverted

int Calls(AudioCallKind kind, const std::string& id) {
    int n = 0;
    for (const auto& call : engine::Audio::Recorded()) n += call.kind == kind && call.id == id ? 1 : 0;
    return n;
}
const engine::AudioCall* LastCall(AudioCallKind kind, const std::string& id) {
    const engine::AudioCall* found = nullptr;
    for (const auto& call : engine::Audio::Recorded())
        if (call.kind == kind && call.id == id) found = &call;
    return found;
}

std::string HandName(int i) { return "Hands/Hand" + std::to_string(i); }

class Level_4_11 : public testing::Test {
protected:
    void SetUp() override {
        harness::HarnessOptions options;
        const char* shots = std::getenv("GALLERY_SHOTS");
        shotDir = shots ? shots : "";
        options.draw = !shotDir.empty();
        ASSERT_TRUE(h.Boot(options));
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        loadedToken = World::Instance().sceneLoaded.AddListener([this](const std::string& name) { loaded.push_back(name); });
        // As the last comic opens it.
        SceneController::instance()->LoadScene("4_11");
        ASSERT_TRUE(h.UntilScene("4_11", 2));
        h.RunFrames(1);  // its first frame
        loaded.clear();
        hands = Controller();
        ASSERT_NE(hands, nullptr);
    }
    void TearDown() override { World::Instance().sceneLoaded.RemoveListener(loadedToken); }

    Level54HandController* Controller() const {
        engine::GameObject* o = h.Find("HandController");
        return o ? o->GetComponent<Level54HandController>() : nullptr;
    }
    Level54Hand* Hand(int i) const { return h.Find(HandName(i))->GetComponent<Level54Hand>(); }
    float DistanceToTarget(int i) const {
        return engine::Vec3::Distance(h.Find(HandName(i))->transform().position(),
                                      h.Find("Targets/Target" + std::to_string(i))->transform().position());
    }
    // The player takes the hand by its palm and pulls it back to where it came from.
    void PullBack(int i, engine::Vec2 to) { ASSERT_TRUE(h.Drag(HandName(i), to, 0.3f)); }
    float BlackAlpha() const { return h.Find("EpilogueUI/BlackScreen")->GetComponent<engine::Image>()->color.a; }
    engine::Animator* AnimatorOf(const std::string& path) const { return h.Find(path)->GetComponent<engine::Animator>(); }
    void Shot(const char* name) {
        if (shotDir.empty()) return;
        EXPECT_TRUE(h.Screenshot(shotDir + "/4_11-" + name + ".png"));
    }
    // Every hand has let go: no collider to take, shrinking away.
    void ExpectHandsLetGo() {
        for (int i = 1; i <= kHands; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(Hand(i)->handCollider->enabled());
        }
    }

    harness::Harness h;
    std::string shotDir;
    Level54HandController* hands = nullptr;
    std::vector<std::string> loaded;
    engine::ListenerToken loadedToken = 0;
};

TEST_F(Level_4_11, Solve) {
    EXPECT_TRUE(h.ExpectMusic("AmbienceSound1"));
    EXPECT_TRUE(h.ExpectSound("Noise"));
    EXPECT_EQ(hands->HandCount(), kHands);
    h.Wait(2.0f);  // out of the black
    Shot("1-start");

    // The left hand has the longest way; pull it back to the edge every 8 s, so at least it
    // never gets there. Everything else reaches the boy meanwhile.
    const engine::Vec2 edge{-9.0f, -1.0f};
    int pulls = 0;
    while (hands->elapsedTime < 41.f) {
        h.Wait(8.0f);
        EXPECT_FALSE(hands->isAllSeeked) << "at " << hands->elapsedTime << " s";
        const float before = DistanceToTarget(1);
        PullBack(1, edge);
        EXPECT_GT(DistanceToTarget(1), before + 1.f);
        ++pulls;
        if (pulls == 3) Shot("2-holding");
    }
    EXPECT_EQ(hands->seekCount, kHands - 1);
    EXPECT_FALSE(Hand(1)->isSeek);

    // Let go now: the hands are fast by this time, and the last one arrives after 45 s.
    ASSERT_TRUE(h.RunUntil([this] { return hands->isAllSeeked; }, 20));
    EXPECT_GE(hands->elapsedTime, 45.f);
    MainController* main = MainController::instance();
    EXPECT_TRUE(main->isEnd);
    EXPECT_TRUE(main->isSlowlyOpenInStartScene);
    EXPECT_TRUE(main->isShowAdvertising);
    const engine::AudioCall* finish = LastCall(AudioCallKind::Play, "U2_Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->delay, 1.f);
    const engine::AudioCall* noise = LastCall(AudioCallKind::Stop, "Noise");
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->fade, 4.f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "4-11BackgroundMusic"), 1);
    ExpectHandsLetGo();
    h.Wait(0.1f);
    EXPECT_TRUE(AnimatorOf("Boy")->IsInState("Black"));

    // The hands shrink and fade from 1 s; the camera sinks onto the boy and closes in.
    h.Wait(1.5f);
    EXPECT_TRUE(AnimatorOf(HandName(4))->IsInState("Fade"));
    EXPECT_LT(h.Find(HandName(4))->transform().localScale().x, 1.f);
    Shot("3-taken");
    h.Wait(11.2f);  // 12.8 s
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, 4.f, 0.01f);
    EXPECT_NEAR(engine::Camera::main()->transform().position().y, -1.35f, 0.01f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "DarkTransition"), 0);
    h.Wait(0.4f);  // 13.2 s
    EXPECT_EQ(Calls(AudioCallKind::Play, "DarkTransition"), 1);
    h.Wait(1.6f);
    EXPECT_TRUE(AnimatorOf("Boy")->IsInState("Staring"));
    Shot("4-red-eyes");

    // Black from 25 s to 32 s, the menu at 33 s.
    h.Wait(10.0f);  // 24.8 s
    EXPECT_EQ(BlackAlpha(), 0.f);
    h.Wait(3.7f);  // 28.5 s
    EXPECT_NEAR(BlackAlpha(), 0.5f, 0.05f);
    Shot("5-fading");
    h.Wait(4.0f);  // 32.5 s
    EXPECT_EQ(BlackAlpha(), 1.f);
    EXPECT_TRUE(loaded.empty());
    ASSERT_TRUE(h.UntilScene("Menu", 1.0f));
    EXPECT_TRUE(h.ExpectPref("PassState53", kNotPassed));  // the epilogue records nothing
}

TEST_F(Level_4_11, HandsLeftAloneReachTheBoyTooSoonAndTheSceneStartsAgain) {
    h.Wait(2.0f);
    ASSERT_TRUE(h.RunUntil([this] { return hands->isAllSeeked; }, 40));
    EXPECT_LT(hands->elapsedTime, 45.f);
    EXPECT_EQ(hands->seekCount, kHands);
    MainController* main = MainController::instance();
    EXPECT_FALSE(main->isEnd);
    EXPECT_FALSE(main->isSlowlyOpenInStartScene);
    EXPECT_EQ(Calls(AudioCallKind::Play, "4-11BackgroundMusic"), 0);
    const engine::AudioCall* finish = LastCall(AudioCallKind::Play, "U2_Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->delay, 1.f);
    EXPECT_EQ(LastCall(AudioCallKind::Stop, "Noise")->fade, 4.f);
    ExpectHandsLetGo();
    h.Wait(0.1f);
    EXPECT_TRUE(AnimatorOf("Boy")->IsInState("Black"));
    Shot("6-lost");

    // A quick black from 4 s, and the same scene again at 6 s.
    h.Wait(3.8f);  // 3.9 s
    EXPECT_EQ(BlackAlpha(), 0.f);
    h.Wait(0.95f);  // 4.85 s
    EXPECT_EQ(BlackAlpha(), 1.f);
    EXPECT_TRUE(loaded.empty());
    h.Wait(1.3f);
    ASSERT_EQ(loaded, std::vector<std::string>{"4_11"});
    hands = Controller();
    ASSERT_NE(hands, nullptr);
    EXPECT_FALSE(hands->isAllSeeked);
    EXPECT_LT(hands->elapsedTime, 1.f);
    EXPECT_EQ(BlackAlpha(), 0.f);
    EXPECT_TRUE(Hand(1)->handCollider->enabled());
    EXPECT_GT(DistanceToTarget(1), 6.f);
}

TEST_F(Level_4_11, AHandPulledOffTheBoyIsNoLongerCounted) {
    // The top hand has the shortest way.
    ASSERT_TRUE(h.RunUntil([this] { return Hand(4)->isSeek; }, 25));
    EXPECT_TRUE(hands->IsCounted(*Hand(4)));
    PullBack(4, engine::Vec2{-1.6f, 4.8f});
    EXPECT_FALSE(Hand(4)->isSeek);
    EXPECT_FALSE(hands->IsCounted(*Hand(4)));
    ASSERT_TRUE(h.RunUntil([this] { return Hand(4)->isSeek; }, 20));
    EXPECT_TRUE(hands->IsCounted(*Hand(4)));
}

// The controller on a small stage of its own: two hands that come in at known times.
class Level54Count : public testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        engine::Audio::Open(engine::AssetRoot() + "/audio", true);
    }
    void TearDown() override {
        World::Instance().Reset();
        engine::Audio::Close();
    }
    // Hand A starts `a` units from its target, hand B `b` units; both move 1 unit a second.
    void Load(float a, float b, float timeToSuccess) {
        const std::string json = R"({ "objects": [
            { "name": "HandController", "components": [ { "type": "Level54HandController",
                "timeToSuccess": )" + std::to_string(timeToSuccess) + R"(, "startSpeed": 1, "mutiple": 1, "timeToSpeedUp": 100 } ] },
            { "name": "TargetA" }, { "name": "TargetB", "position": [0, 5, 0] },
            { "name": "HandA", "position": [)" + std::to_string(a) + R"(, 0, 0], "components": [
                { "type": "BoxCollider2D" },
                { "type": "Level54Hand", "handController": "HandController", "handCollider": "HandA", "target": "TargetA" } ] },
            { "name": "HandB", "position": [)" + std::to_string(b) + R"(, 5, 0], "components": [
                { "type": "BoxCollider2D" },
                { "type": "Level54Hand", "handController": "HandController", "handCollider": "HandB", "target": "TargetB" } ] } ] })";
        ASSERT_TRUE(World::Instance().LoadSceneFromText("Count", json, engine::LoadSceneMode::Single));
        ctrl = World::Instance().Find("HandController")->GetComponent<Level54HandController>();
        ctrl->onSuccess.AddListener([this] { ++successes; });
        ctrl->onFailed.AddListener([this] { ++failures; });
    }
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) World::Instance().Step(1.f / 60.f);
    }
    engine::GameObject* Obj(const char* name) const { return World::Instance().Find(name); }

    Level54HandController* ctrl = nullptr;
    int successes = 0, failures = 0;
};

TEST_F(Level54Count, TheLastArrivalDecidesOnceAgainstTheClock) {
    struct Case {
        float lastArrives;  // seconds
        bool survived;
    };
    for (const Case c : {Case{1.9f, false}, Case{2.1f, true}}) {
        SCOPED_TRACE(c.lastArrives);
        successes = failures = 0;
        Load(0.5f, c.lastArrives, 2.0f);
        Seconds(1.0f);
        EXPECT_EQ(ctrl->seekCount, 1);
        EXPECT_FALSE(ctrl->isAllSeeked);
        Seconds(1.5f);
        EXPECT_TRUE(ctrl->isAllSeeked);
        EXPECT_EQ(successes, c.survived ? 1 : 0);
        EXPECT_EQ(failures, c.survived ? 0 : 1);
        // Off and on again: the count follows, the outcome stays.
        Obj("HandB")->transform().SetPosition({0.5f, 5, 0});
        Seconds(0.2f);
        EXPECT_EQ(ctrl->seekCount, 1);
        Seconds(0.5f);
        EXPECT_EQ(ctrl->seekCount, 2);
        EXPECT_EQ(successes + failures, 1);
    }
}

TEST_F(Level54Count, AnArrivalReportedTwiceCountsOnce) {
    Load(0.2f, 4.0f, 10.0f);
    Seconds(0.5f);
    ASSERT_EQ(ctrl->seekCount, 1);
    // A scene event reporting the same arrival again, or leaving that never happened.
    ctrl->Seek(Obj("HandA"));
    ctrl->Seek(Obj("HandA"));
    EXPECT_EQ(ctrl->seekCount, 1);
    ctrl->Unseek(Obj("HandB"));
    EXPECT_EQ(ctrl->seekCount, 1);
    ctrl->Unseek(Obj("HandA"));
    ctrl->Unseek(Obj("HandA"));
    EXPECT_EQ(ctrl->seekCount, 0);
    Seconds(0.1f);
    EXPECT_EQ(ctrl->seekCount, 1) << "the hand itself knows it is there";
    ctrl->Seek(nullptr);
    ctrl->Seek(Obj("TargetA"));  // not a hand
    EXPECT_EQ(ctrl->seekCount, 1);
    EXPECT_EQ(successes + failures, 0);
    Seconds(4.0f);
    EXPECT_EQ(ctrl->seekCount, 2);
    EXPECT_EQ(failures, 1);
}

}  // namespace
