/*
 * Builds a throwaway asset folder out of symbolic links, writes one changed settings file into it
 * and boots the harness from there, so a derived test can tap, type and unlock the developer panel
 * with a passcode it knows. SetUp fills both the folder path and the tap sequence, so it has to
 * succeed before BootToMenu, and the tapping helpers need the menu which that call leaves on
 * screen. The switches, the console and pending UI input are shared by the whole process, which is
 * why they are reset on both sides of a test.
 */
#pragma once
// The real game on the start screen, with a settings file of the test's own: the shipped tap
// sequence and every other setting as shipped, but a passcode the test knows (the shipped one
// is known only as its hash). Switches and the console are put back after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Assets.h"
#include "engine/console/LogConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/data/TableStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiInput.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/SaveManager.h"
#include "game/ui/UI_Developer.h"
#include "game/ui/UI_DeveloperSettings.h"
#include "game/ui/UI_Developer_Caller.h"
#include "harness/Harness.h"

namespace gametest {

class DeveloperPlayTest : public testing::Test {
protected:
    static constexpr const char* kPasscode = "test passcode";
    static constexpr const char* kSalt = "test-salt-0123456789";

    void SetUp() override {
        ResetDeveloperState();
        ASSERT_TRUE(MakeAssets());
        h.driver().settings().save = Amberlane::Controller::SaveManager::DefaultSettings();
    }
    void TearDown() override {
        // The harness goes first, so the game is gone before its world, tables and asset folder
        // are taken away. From here on h refers to a destroyed object and must not be used.
        harness_.reset();
        ResetDeveloperState();
        engine::World::Instance().Reset();
        engine::TableStore::Clear();
        std::error_code ec;
        // The error_code overload does not throw if deleting fails. remove_all deletes the links
        // themselves and does not follow them into the real assets.
        std::filesystem::remove_all(assets, ec);
    }
    static void ResetDeveloperState() {
        using Amberlane::Controller::DeveloperManager;
        DeveloperManager::SetDeveloperMode(false);
        DeveloperManager::SetOpenLevel(false);
        DeveloperManager::SetLogger(false);
        DeveloperManager::SetCloseCanvas(false);
        Amberlane::UI::UI_Developer_Caller::SetDeveloperModeOpenStatus(false);
        engine::LogConsole::Instance().Hide();
        engine::UiInput::Clear();
    }

    // Boots into the start screen and waits until its black overlay has opened.
    testing::AssertionResult BootToMenu(harness::HarnessOptions options = {}) {
        // Replaces any assetRoot the caller passed, while the caller's other options are kept.
        options.assetRoot = assets.string();
        if (auto r = h.Boot(options); !r) return r;
        if (auto r = h.UntilScene("Menu", 6); !r) return r;
        h.RunSeconds(2.5f);
        return testing::AssertionSuccess();
    }

    void TapCode(int code) { h.Tap("DeveloperTapArea" + std::to_string(code)); }
    // The whole secret sequence, three quick taps a code.
    void EnterSequence() {
        // A sequence of 2, 2, 3 gives nine taps: six on area 2, then three on area 3.
        for (int code : sequence)
            for (int i = 0; i < 3; ++i) TapCode(code);
    }
    void Type(const std::string& text) {
        engine::UiInput::PushText(text);
        h.RunFrames(1);
    }
    // Calls the panel, opens its window and gives the passcode.
    void Unlock() {
        EnterSequence();
        h.Tap("DeveloperButton");
        h.Tap("PasscodeField");
        Type(kPasscode);
        h.Tap("PasscodeEnterButton");
        h.RunFrames(1);
    }
    // Inactive objects are searched too, because the panel stays hidden until the sequence is
    // entered.
    Amberlane::UI::UI_Developer* Panel() const {
        engine::GameObject* o = engine::World::Instance().FindIncludingInactive("DeveloperPanel/UI_Developer");
        return o ? o->GetComponent<Amberlane::UI::UI_Developer>() : nullptr;
    }
    engine::InputField* Field() const {
        engine::GameObject* o = h.Find("PasscodeField");
        return o ? o->GetComponent<engine::InputField>() : nullptr;
    }

    // Must stay declared before h: members are initialised in declaration order, and h is bound to
    // *harness_.
    std::unique_ptr<harness::Harness> harness_ = std::make_unique<harness::Harness>();
    harness::Harness& h = *harness_;
    std::filesystem::path assets;
    std::vector<int> sequence;

private:
    testing::AssertionResult MakeAssets() {
        namespace fs = std::filesystem;
        const fs::path real = engine::AssetRoot();
        // mkdtemp writes the generated name over the six X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/gallery-developer-XXXXXX";
        if (!mkdtemp(pattern)) return testing::AssertionFailure() << "no temporary folder";
        assets = pattern;
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        // A real folder instead of a link, so that one file in it can differ; its other entries
        // are linked one by one. Writing through any of these links would change the real asset.
        fs::create_directories(assets / "data");
        for (const auto& entry : fs::directory_iterator(real / "data"))
            if (entry.path().filename() != "settings.json") fs::create_symlink(entry.path(), assets / "data" / entry.path().filename());

        nlohmann::json settings;
        std::vector<engine::LoadProblem> problems;
        if (!engine::SceneLoader::ParseFile("settings", (real / "data/settings.json").string(), settings, problems))
            return testing::AssertionFailure() << "the shipped settings file does not parse";
        // Taken from the shipped file, so the tests follow when the sequence there changes.
        sequence = settings["developer"]["tapSequence"].get<std::vector<int>>();
        settings["developer"]["passcodeSalt"] = kSalt;
        // Salt and hash are replaced together, since the hash covers both; changing just one would
        // lock kPasscode out.
        settings["developer"]["passcodeHash"] = Amberlane::UI::DeveloperSettings::HashOf(kSalt, kPasscode);
        // settings.json was not linked above, so this creates a new file and leaves the real one
        // alone. The temporary stream is closed at the end of the statement, so the content is on
        // file before anything boots.
        std::ofstream(assets / "data/settings.json") << settings.dump(2);
        return testing::AssertionSuccess();
    }
};

}  // namespace gametest
