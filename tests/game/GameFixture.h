#pragma once
// A clean world, a fresh data folder and an in-folder preference file for each game test.
// Scene tests may write small scene files into a folder of their own and point the asset
// root at it; the level table is then copied there from the real assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/data/TableStore.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Preferences.h"
#include "game/controller/SaveController.h"

namespace gametest {

namespace fs = std::filesystem;

inline fs::path MakeTempDir(const char* tag) {
    std::string pattern = (fs::temp_directory_path() / (std::string("gallery-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class GameTest : public testing::Test {
protected:
    void SetUp() override {
        engine::World::Instance().Reset();
        dataDir = MakeTempDir("data");
        ASSERT_FALSE(dataDir.empty());
        engine::SetDataDirectoryOverride(dataDir.string());
        engine::Preferences::Instance().Reset();
        ASSERT_TRUE(engine::Preferences::Instance().Open((dataDir / "prefs.json").string()).ok());
        engine::EngineLog::ClearHistory();
        realAssets = engine::AssetRoot();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Preferences::Instance().Reset();
        engine::SetDataDirectoryOverride("");
        if (!assetDir.empty()) {
            engine::SetAssetRoot(realAssets);
            engine::TableStore::Clear();
            fs::remove_all(assetDir);
        }
        fs::remove_all(dataDir);
    }

    // Scenes of this test only; the level table comes along.
    void UseSceneFolder() {
        assetDir = MakeTempDir("assets");
        fs::create_directories(assetDir / "data");
        fs::copy_file(fs::path(realAssets) / "data" / "LevelData.csv", assetDir / "data" / "LevelData.csv");
        engine::SetAssetRoot(assetDir.string());
        engine::TableStore::Clear();
    }
    void AddScene(const std::string& name, const std::string& json) {
        WriteText(assetDir / "scenes" / (name + ".json"), json);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Instance().Step(kStep);
    }
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
    const std::string& Active() const { return engine::World::Instance().activeSceneName(); }

    // The records as a fresh start builds them.
    void StartProgress() { Amberlane::Controller::SaveController::instance().Initialize(); }
    int Pref(const std::string& key, int fallback = -999) const {
        return engine::Preferences::Instance().GetInt(key, fallback);
    }

    static constexpr float kStep = 1.f / 60.f;
    fs::path dataDir;
    fs::path assetDir;
    std::string realAssets;
};

}  // namespace gametest
