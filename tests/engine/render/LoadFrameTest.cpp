// A scene's art is rasterised while it loads, hidden parts included: an object switched on
// later, a sprite that fades in, one that pops in from a smaller scale and a tint that
// settles later show without rasterising anything then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStages = R"({"objects":[
    {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E8E0D0"}]},
    {"name":"Shown","position":[-4,0,0],"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg","size":[3,3]}]},
    {"name":"Faded","position":[0,0,0],"components":[{"type":"SpriteRenderer","sprite":"art/leaf_green.svg",
        "size":[2,3],"color":[1,1,1,0]}]},
    {"name":"Popping","position":[0,3,0],"scale":[0.5,0.5,1],"components":[{"type":"SpriteRenderer",
        "sprite":"art/leaf_green.svg","size":[4,4]}]},
    {"name":"Later","active":false,"children":[
        {"name":"Disc","position":[4,0,0],"components":[{"type":"SpriteRenderer","sprite":"art/disc_blue.svg","size":[3,3]}]}]}]})";

// A headless game drawing every frame, as a window does.
class LoadFrame : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = AssetRoot();
        SetAssetRoot(rendertest::FixtureRoot());
        AppOptions options;
        options.headless = true;
        options.dataDir = (dir_ / "data").string();
        options.screenshot = (dir_ / "unused.png").string();  // a headless run draws when it leaves a picture
        options.width = 480;
        options.height = 270;
        std::string error;
        ASSERT_TRUE(App::StartServices(options, error)) << error;
        ASSERT_TRUE(App::Boot());
        World::Instance().drawEachStep = true;
        SpriteCache::Instance().Clear();
    }
    void TearDown() override {
        App::StopServices();
        Screen::width = 1920;
        Screen::height = 1080;
        SetAssetRoot(previousRoot_);
        fs::remove_all(dir_);
    }

    const fs::path dir_ = fs::temp_directory_path() / ("gallery-loadframe-" + std::to_string(::getpid()));
    std::string previousRoot_;
};

TEST_F(LoadFrame, HiddenArtIsRasterisedAsTheSceneLoads) {
    auto& cache = SpriteCache::Instance();
    ASSERT_TRUE(World::Instance().LoadSceneFromText("Stages", kStages, LoadSceneMode::Single));
    const long long loaded = cache.rasterisations();
    App::Frame(1.f / 60.f);
    World::Instance().FindIncludingInactive("Later")->SetActive(true);
    auto* faded = World::Instance().Find("Faded")->GetComponent<SpriteRenderer>();
    Transform& popping = World::Instance().Find("Popping")->transform();
    for (int frame = 1; frame <= 10; ++frame) {
        faded->color.a = float(frame) / 10;
        const float scale = 0.5f + 0.05f * float(frame);
        popping.SetLocalScale({scale, scale, 1});
        App::Frame(1.f / 60.f);
    }
    EXPECT_EQ(cache.rasterisations(), loaded);
}

// A tint set after the load is baked once it holds, from the pixels already made.
constexpr const char* kTinted = R"({"objects":[
    {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E8E0D0"}]},
    {"name":"Tinted","components":[{"type":"SpriteRenderer","sprite":"art/leaf_green.svg","size":[2,3]}]}]})";

TEST_F(LoadFrame, ATintSetLaterIsBakedWithoutRasterising) {
    auto& cache = SpriteCache::Instance();
    ASSERT_TRUE(World::Instance().LoadSceneFromText("Tinted", kTinted, LoadSceneMode::Single));
    const long long loaded = cache.rasterisations();
    App::Frame(1.f / 60.f);
    World::Instance().Find("Tinted")->GetComponent<SpriteRenderer>()->color = {1, 0.5f, 0.5f, 1};
    for (int frame = 1; frame <= 60; ++frame) App::Frame(1.f / 60.f);  // past the wait before a tint is baked
    EXPECT_EQ(cache.rasterisations(), loaded);
}

}  // namespace
