#pragma once
// Shared set-up: the fixture asset folder (two scenes and a small sound bank), a scratch
// folder per test, the sound bank opened on the silent recorder, and a screenshot writer
// (the drawing module is not linked here) that stores the frame as a BMP.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/App.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataDir.h"

namespace automationtest {

inline std::string FixtureRoot() { return (std::filesystem::path(GALLERY_TEST_DIR) / "fixtures").string(); }

class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/gallery-automation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        previousRoot = engine::AssetRoot();
        engine::SetAssetRoot(FixtureRoot());
        engine::EngineLog::ClearHistory();
        engine::EngineLog::SetStderrLevel(engine::LogLevel::Warning);
        engine::Audio::Open(engine::AssetPath("audio"), true);
        engine::App::RegisterScreenshotWriter([](SDL_Renderer* r, const std::string& path) {
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s) return false;
            const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
                            SDL_SaveBMP(s, path.c_str()) == 0;
            SDL_FreeSurface(s);
            return ok;
        });
    }
    void TearDown() override {
        engine::App::RegisterScreenshotWriter({});
        engine::Audio::Close();
        engine::World::Instance().Reset();
        engine::SetDataDirectoryOverride("");
        engine::SetAssetRoot(previousRoot);
        engine::EngineLog::SetStderrLevel(engine::LogLevel::Debug);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    std::string Path(const std::string& name) const { return scratch + "/" + name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

    std::string scratch;
    std::string previousRoot;
};

}  // namespace automationtest
