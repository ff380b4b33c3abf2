#pragma once
// Shared by the animation tests: assets from fixtures/, a probe component with handlers and
// animatable fields, and frame stepping at a fixed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace animtest {

class AnimProbe : public engine::Component {
public:
    std::string tag = "probe";
    float speed = 0;
    int count = 0;
    engine::Color tint;
    float scaled = 0;
    int ticks = 0;
    std::vector<std::string> calls;

    void Poke() { calls.push_back("Poke"); }
    void Add(int n) { count += n; calls.push_back("Add:" + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    void Scale(float f) { scaled = f; calls.push_back("Scale"); }
    void Tick() { ++ticks; }  // records without allocating
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::AssetRoot();
        engine::SetAssetRoot((std::filesystem::path(GALLERY_TEST_DIR) / "fixtures").string());
        world.Reset();
        engine::EngineLog::ClearHistory();
    }
    void TearDown() override {
        world.Reset();
        engine::SetAssetRoot(previousRoot_);
    }
    // Steps `frames` frames of `dt` seconds (binary fractions keep key times exact).
    void Step(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    bool Load(const std::string& json) {
        return world.LoadSceneFromText("AnimTest", json, engine::LoadSceneMode::Single);
    }

    engine::World& world = engine::World::Instance();

private:
    std::string previousRoot_;
};

}  // namespace animtest
