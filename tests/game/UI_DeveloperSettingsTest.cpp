// The developer panel's settings: what a good, a damaged and the shipped settings file give.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/ui/UI_DeveloperSettings.h"

namespace {

using Amberlane::UI::DeveloperSettings;
using engine::EngineLog;

// The JSON library reads a braced list of pairs that start with a string as an object, so this
// gives a document whose single key is "developer".
nlohmann::json Developer(nlohmann::json developer) { return {{"developer", std::move(developer)}}; }

TEST(UI_DeveloperSettingsTest, AcceptsOnlyThePasscodeWhoseSaltedHashIsStored) {
    const std::string hash = DeveloperSettings::HashOf("pepper", "open sesame");
    const DeveloperSettings s = DeveloperSettings::FromJson(
        Developer({{"tapSequence", {2, 2, 3}}, {"passcodeSalt", "pepper"}, {"passcodeHash", hash}}), "test");
    EXPECT_EQ(s.tapSequence, (std::vector<int>{2, 2, 3}));
    EXPECT_TRUE(s.PasscodeMatches("open sesame"));
    // An empty entry, a prefix, a trailing space, another case, the salt typed in front and the
    // stored hash itself: trimming, case folding or comparing with the raw hash would each let one
    // of them through.
    for (const char* wrong : {"", "open", "open sesame ", "Open sesame", "pepperopen sesame", hash.c_str()})
        EXPECT_FALSE(s.PasscodeMatches(wrong)) << wrong;
    // The hash is of salt + passcode, not of the passcode alone.
    const DeveloperSettings unsalted = DeveloperSettings::FromJson(
        Developer({{"tapSequence", {1}}, {"passcodeSalt", ""}, {"passcodeHash", hash}}), "test");
    EXPECT_FALSE(unsalted.PasscodeMatches("open sesame"));
}

TEST(UI_DeveloperSettingsTest, DamagedSettingsAreLoggedAndLockWhatTheyBreak) {
    struct Case {
        const char* what;
        nlohmann::json document;
        // Part of a message that must turn up in the log.
        const char* line;
        bool hasSequence;  // the panel can be called
        bool hasPasscode;  // "p" unlocks it
    };
    const std::string hash = DeveloperSettings::HashOf("s", "p");
    // The sequence and the passcode are judged apart: a missing sequence leaves the passcode
    // working, and a bad hash leaves the sequence working. One bad entry drops the whole sequence,
    // so {1, "2"} gives an empty one and not {1}. Cutting two characters off the hash leaves 62 of
    // its 64 digits.
    const Case cases[] = {
        {"no developer object", {{"links", {}}}, "no \"developer\" object", false, false},
        {"not an object", nlohmann::json::array({1, 2}), "no \"developer\" object", false, false},
        {"no sequence", Developer({{"passcodeSalt", "s"}, {"passcodeHash", hash}}), "\"tapSequence\" is missing", false,
         true},
        {"text in the sequence", Developer({{"tapSequence", {1, "2"}}, {"passcodeSalt", "s"}, {"passcodeHash", hash}}),
         "not a whole number", false, true},
        {"short hash", Developer({{"tapSequence", {1}}, {"passcodeSalt", "s"}, {"passcodeHash", hash.substr(2)}}),
         "is not 64 hex digits", true, false},
        {"no salt", Developer({{"tapSequence", {1}}, {"passcodeHash", hash}}), "is missing; no passcode is accepted",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The history outlives a case. The first two cases expect the same message, so without
        // clearing it the second could pass on the line logged by the first.
        EngineLog::ClearHistory();
        const DeveloperSettings s = DeveloperSettings::FromJson(c.document, "settings.json");
        EXPECT_TRUE(EngineLog::Contains(c.line));
        EXPECT_EQ(!s.tapSequence.empty(), c.hasSequence);
        EXPECT_EQ(s.PasscodeMatches("p"), c.hasPasscode);
        // Refused in every case, also where no hash was stored: a missing passcode setting must
        // lock the panel and not match an empty entry.
        EXPECT_FALSE(s.PasscodeMatches(""));
    }
}

TEST(UI_DeveloperSettingsTest, TheShippedSettingsNameTheCornerCodesAndKeepNoPasscode) {
    EngineLog::ClearHistory();
    const DeveloperSettings s = DeveloperSettings::Load();
    // Damaged settings are logged and still give an object, so the silent log is what shows that
    // nothing was dropped.
    EXPECT_FALSE(EngineLog::Contains("[DeveloperSettings]"));
    ASSERT_FALSE(s.tapSequence.empty());
    for (int code : s.tapSequence) EXPECT_TRUE(code >= 1 && code <= 4) << code;  // the prefab's four tap areas
    EXPECT_TRUE(s.passcodeHash.has_value());
    EXPECT_GE(s.passcodeSalt.size(), 16u);

    // Nothing in the developer block but the three settings.
    nlohmann::json document;
    std::vector<engine::LoadProblem> problems;
    // Reads the raw document, so that a stray key such as a plain passcode shows up even if the
    // loader ignores it.
    ASSERT_TRUE(engine::SceneLoader::ParseFile("settings", engine::AssetPath(DeveloperSettings::kFile), document, problems));
    std::set<std::string> keys;
    for (const auto& [key, value] : document["developer"].items()) keys.insert(key);
    // Comparing whole sets fails on a missing key as well as on an extra one, whatever their order
    // in the file.
    EXPECT_EQ(keys, (std::set<std::string>{"tapSequence", "passcodeSalt", "passcodeHash"}));
}

}  // namespace
