/*
 * Loads scenes and prefabs from JSON and checks the objects, field values, references and event
 * wiring that result, or the error line that a bad file leaves. The fixture points the asset root
 * at a temporary folder, where tests write the prefabs, scenes and build list they need; other
 * scenes are passed as text to LoadSceneFromText. Errors are read back from the EngineLog history,
 * and the Recorder journal shows whether component code ran. World, asset root, log and journal
 * are shared by the whole process, so SetUp prepares them for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

// A throwaway asset folder with scenes written by each test.
class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep the folders of tests running side by side apart. The name
        // of a parameterized test contains a slash, so its root lies one level deeper and
        // create_directories has to make the level above as well.
        root = std::filesystem::temp_directory_path() / ("gallery-scenes-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        // Read before the root is replaced, because TearDown needs the old value to put back.
        previousRoot = AssetRoot();
        SetAssetRoot(root.string());
        World::Instance().Reset();
        Journal().clear();
        EngineLog::ClearHistory();
    }
    void TearDown() override {
        World::Instance().Reset();
        SetAssetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call loads it. The folder must exist already, which holds for scenes and prefabs; a
    // failed open would go unnoticed here.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Instance().Step(1.f / 60.f);
    }
    std::filesystem::path root;
    std::string previousRoot;
    World& world = World::Instance();
};

// Button names targets that are defined further down, so its references can't be resolved while
// the objects are read in order. The third call has no component and goes to the object itself.
constexpr const char* kWired = R"({
  // comments are allowed
  "objects": [
    { "name": "Button", "components": [ { "type": "Recorder", "tag": "button",
        "onPoke": [ { "target": "Door/Handle", "component": "Recorder", "handler": "Add", "arg": 3 },
                    { "target": "Door/Handle", "component": "Recorder", "handler": "Say", "arg": "hi" },
                    { "target": "Door", "handler": "SetActive", "arg": false } ] } ] },
    { "name": "Door", "position": [1, 2, 0], "children": [
        { "name": "Handle", "components": [ { "type": "Recorder", "tag": "handle", "speed": 2.5,
            "partner": "Button", "numbers": [4, 5] } ] } ] }
  ]
})";

TEST_F(SceneLoad, FieldsReferencesAndWiringResolveByName) {
    ASSERT_TRUE(world.LoadSceneFromText("Wired", kWired, LoadSceneMode::Single));
    // Fetched before the event fires, because the third call switches Door off and Find then no
    // longer returns it.
    auto* handle = world.Find("Door/Handle")->GetComponent<Recorder>();
    EXPECT_FLOAT_EQ(handle->speed, 2.5f);
    EXPECT_EQ(handle->partner.Get(), world.Find("Button"));
    EXPECT_EQ(handle->numbers, (std::vector<int>{4, 5}));
    world.Find("Button")->GetComponent<Recorder>()->onPoke.Invoke();
    // The calls run in the order listed: Add(3) takes count from 0 to 3, Say writes the journal
    // line, and SetActive(false) comes last.
    EXPECT_EQ(handle->count, 3);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "handle.Say:hi"), Journal().end());
    EXPECT_EQ(world.Find("Door"), nullptr);  // switched off by the third call
    EXPECT_NE(world.FindIncludingInactive("Door"), nullptr);
}

TEST_F(SceneLoad, AwakeRunsOnlyAfterEveryReferenceIsResolved) {
    // Awake notes whether its handle was already filled. "Second" stands after "First" in the
    // scene, so waking each object as soon as it was built would leave sawOther false.
    struct Checker : Component {
        Handle<GameObject> other;
        bool sawOther = false;
        void Awake() override { sawOther = bool(other); }
    };
    // A static inside the function is initialized when control gets here, so it must stay above
    // the load that uses the name "Checker".
    [[maybe_unused]] static const auto reg = Register<Checker>("Checker").Field("other", &Checker::other);
    ASSERT_TRUE(world.LoadSceneFromText("Order", R"({"objects":[
        {"name":"First","components":[{"type":"Checker","other":"Second"}]},{"name":"Second"}]})",
                                        LoadSceneMode::Single));
    EXPECT_TRUE(world.Find("First")->GetComponent<Checker>()->sawOther);
}

struct BadCase {
    const char* name;
    const char* json;
    const char* expected;  // text the one error line must contain
};

class BadScene : public SceneLoad, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadScene, IsRejectedWithOneLineAndThePreviousSceneStays) {
    ASSERT_TRUE(world.LoadSceneFromText("Good", R"({"objects":[{"name":"Keeper"}]})", LoadSceneMode::Single));
    // Cleared after the good load, so the count of one below covers the bad load alone.
    EngineLog::ClearHistory();
    EXPECT_FALSE(world.LoadSceneFromText("Bad", GetParam().json, LoadSceneMode::Single));
    EXPECT_EQ(EngineLog::CountContaining("Scene rejected"), 1);
    EXPECT_TRUE(EngineLog::Contains(GetParam().expected)) << GetParam().name;
    // The text came from memory, yet the error names the path that a scene called "Bad" would have
    // under the asset root.
    EXPECT_TRUE(EngineLog::Contains("scenes/Bad.json"));
    EXPECT_EQ(world.activeSceneName(), "Good");
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_TRUE(Journal().empty());  // nothing of the bad scene ever ran
}

// The cases go from broken syntax and a number too large for a double (1e400, where the limit is
// about 1.8e308) to unknown names, wrong types and a missing prefab. Their names become test name
// suffixes, so GoogleTest needs them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScene,
    ::testing::Values(
        BadCase{"json", R"({"objects": [ { "name": "A", } )", "JSON error"},
        BadCase{"hugeNumber", R"({"objects":[{"name":"A","position":[1e400,0,0]}]})", "number overflow"},
        BadCase{"type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", "object \"A\", key \"type\": unknown component type \"Nope\""},
        BadCase{"field", R"({"objects":[{"name":"A","components":[{"type":"Recorder","sped":1}]}]})", "key \"Recorder.sped\""},
        BadCase{"fieldType", R"({"objects":[{"name":"A","components":[{"type":"Recorder","count":"x"}]}]})", "expected a number"},
        BadCase{"object", R"({"objects":[{"name":"A","components":[{"type":"Recorder","partner":"Ghost"}]}]})", "no object \"Ghost\""},
        BadCase{"handler", R"({"objects":[{"name":"A","components":[{"type":"Recorder","onPoke":[{"target":"A","component":"Recorder","handler":"Fly"}]}]}]})", "unknown handler \"Recorder.Fly\""},
        BadCase{"argument", R"({"objects":[{"name":"A","components":[{"type":"Recorder","onPoke":[{"target":"A","component":"Recorder","handler":"Add","arg":"x"}]}]}]})", "takes int"},
        BadCase{"prefab", R"({"objects":[{"name":"A","prefab":"Missing"}]})", "prefabs/Missing.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoad, PrefabsInstantiateWithLocalReferencesAndOverrides) {
    Write("prefabs/Lamp.json", R"({"name":"Lamp","components":[{"type":"Recorder","tag":"lamp","partner":"Bulb"}],
        "children":[{"name":"Bulb","components":[{"type":"Recorder","tag":"bulb"}]}]})");
    ASSERT_TRUE(world.LoadSceneFromText("Room", R"({"objects":[
        {"prefab":"Lamp","name":"Left","set":{"Bulb":{"Recorder":{"count":7}}}},
        {"prefab":"Lamp","name":"Right"}]})", LoadSceneMode::Single));
    auto* left = world.Find("Left")->GetComponent<Recorder>();
    // "Bulb" is looked up within each instance, so Left and Right get their own bulb although both
    // come from the same text. The "set" block goes by child, component and field, and changes
    // Left's bulb alone.
    EXPECT_EQ(left->partner.Get(), world.Find("Left/Bulb"));
    EXPECT_EQ(world.Find("Left/Bulb")->GetComponent<Recorder>()->count, 7);
    EXPECT_EQ(world.Find("Right")->GetComponent<Recorder>()->partner.Get(), world.Find("Right/Bulb"));
    GameObject* third = world.InstantiatePrefab("Lamp");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetComponent<Recorder>()->partner.Get(), &third->transform().Find("Bulb")->gameObject());
}

TEST_F(SceneLoad, ANumberPastADoubleInAPrefabOrTheBuildListIsOneErrorLine) {
    Write("prefabs/Huge.json", R"({"name":"Huge","position":[0,1e400,0]})");
    // The number is in the prefab, so the error has to name the prefab's file and not just the
    // scene that asked for it.
    EXPECT_FALSE(world.LoadSceneFromText("Room", R"({"objects":[{"prefab":"Huge"}]})", LoadSceneMode::Single));
    EXPECT_TRUE(EngineLog::Contains("prefabs/Huge.json"));
    EXPECT_TRUE(EngineLog::Contains("number overflow"));

    EngineLog::ClearHistory();
    // The bad number sits beside the scene list, not in it, and still makes the whole file fail.
    Write("scenes/build.json", R"({"scenes":["Base"], "version": 1e999})");
    EXPECT_FALSE(world.LoadBuildList());
    EXPECT_TRUE(EngineLog::Contains("scenes/build.json: JSON error"));
}

TEST_F(SceneLoad, APrefabOutsideTheAssetsFolderIsRefused) {
    Write("prefabs/Lamp.json", R"({"name":"Lamp"})");
    // The same file, reached by climbing out and back in.
    const std::string around = "../../" + root.filename().string() + "/prefabs/Lamp";
    // Seen from the prefabs folder, this path climbs above the root and comes back to a file that
    // exists. It is refused for the way it takes, while the plain name "Lamp" loads the same file
    // at the end of the test.
    EXPECT_FALSE(world.LoadSceneFromText("Room", R"({"objects":[{"prefab":")" + around + R"("}]})",
                                         LoadSceneMode::Single));
    EXPECT_TRUE(EngineLog::Contains("is outside the assets folder"));
    EXPECT_EQ(world.InstantiatePrefab(around), nullptr);
    EXPECT_NE(world.InstantiatePrefab("Lamp"), nullptr);
}

TEST_F(SceneLoad, SingleAdditiveAndAsyncLoads) {
    Write("scenes/Base.json", R"({"objects":[{"name":"BaseThing"}]})");
    Write("scenes/Extra.json", R"({"objects":[{"name":"ExtraThing"}]})");
    Write("scenes/build.json", R"({"scenes":["Base","Extra"]})");
    ASSERT_TRUE(world.LoadBuildList());
    std::vector<std::string> loaded;
    world.sceneLoaded.AddListener([&](const std::string& n) { loaded.push_back(n); });
    // The index counts into the build list, so 0 is "Base". The result is looked at after a Step.
    world.LoadScene(0);
    Step();
    EXPECT_EQ(world.activeSceneName(), "Base");
    auto op = world.LoadSceneAsync("Extra", LoadSceneMode::Additive);
    bool completed = false;
    op->completed.AddListener([&] { completed = true; });
    std::vector<float> progress;
    // The limit of five frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 5 && !op->isDone(); ++i) {
        // Sampled before the Step, so the list holds values from the unfinished load; the final 1
        // is read after the loop.
        progress.push_back(op->progress());
        Step();
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.f);
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_NE(world.Find("BaseThing"), nullptr);
    EXPECT_NE(world.Find("ExtraThing"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Base");  // additive doesn't take over
    // Without a mode the load replaces what is there, so BaseThing disappears.
    world.LoadScene("Extra");
    Step();
    EXPECT_EQ(world.Find("BaseThing"), nullptr);
    // The listener hears additive loads as well, which is why "Extra" comes twice.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Base", "Extra", "Extra"}));
}

TEST_F(SceneLoad, MissingSceneIsOneErrorAndNothingChanges) {
    ASSERT_TRUE(world.LoadSceneFromText("Here", R"({"objects":[{"name":"Stay"}]})", LoadSceneMode::Single));
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
    EXPECT_EQ(EngineLog::CountContaining("No scene named \"Nowhere\""), 1);
    EXPECT_FALSE(world.SceneExists("../scenes/Here"));
    EXPECT_NE(world.Find("Stay"), nullptr);
}

}  // namespace
