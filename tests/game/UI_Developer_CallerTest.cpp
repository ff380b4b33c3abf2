// The secret sequence on the start screen, tapped on its hidden corner areas: the right
// codes, three quick taps each, call up the developer panel; a slow tap or a wrong code
// starts again from the first code.
#include <gtest/gtest.h>

#include "UI_DeveloperFixture.h"
#include "game/controller/SceneController.h"

namespace {

using Amberlane::UI::UI_Developer_Caller;

class UI_Developer_CallerTest : public gametest::DeveloperPlayTest {
protected:
    bool PanelShown() const {
        const engine::GameObject* o = engine::World::Instance().FindIncludingInactive("DeveloperPanel/UI_Developer");
        return o && o->activeInHierarchy();
    }
    UI_Developer_Caller* Caller() const {
        engine::GameObject* o = h.Find("DeveloperPanel/UI_Developer_Caller");
        return o ? o->GetComponent<UI_Developer_Caller>() : nullptr;
    }
};

TEST_F(UI_Developer_CallerTest, TheSequenceCallsUpThePanelWhichStartsHiddenInEveryVisit) {
    ASSERT_TRUE(BootToMenu());
    ASSERT_GE(sequence.size(), 2u);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(h.ExpectActive("DeveloperTapArea1"));

    // All but the last tap: nothing yet.
    for (size_t i = 0; i < sequence.size(); ++i)
        for (int tap = 0; tap < (i + 1 == sequence.size() ? 2 : 3); ++tap) TapCode(sequence[i]);
    EXPECT_FALSE(PanelShown());
    TapCode(sequence.back());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(h.ExpectActive("DeveloperButton"));
    EXPECT_TRUE(h.ExpectActive("DeveloperWindow", false));  // its tab opens the window
    EXPECT_EQ(Caller()->statusIndex, 0);  // and the watch starts over

    bool reloaded = false;
    const auto token = engine::World::Instance().sceneLoaded.AddListener(
        [&](const std::string& name) { reloaded = reloaded || name == "Menu"; });
    Amberlane::Controller::SceneController::instance()->LoadScene("Menu");
    const bool ok = h.RunUntil([&] { return reloaded; }, 3);
    engine::World::Instance().sceneLoaded.RemoveListener(token);
    ASSERT_TRUE(ok);
    h.RunFrames(2);
    EXPECT_FALSE(PanelShown());
}

TEST_F(UI_Developer_CallerTest, TapsMoreThanHalfASecondApartNeverCallThePanel) {
    ASSERT_TRUE(BootToMenu());
    for (float gap : {0.6f, 0.8f}) {
        for (int code : sequence)
            for (int tap = 0; tap < 3; ++tap) {
                TapCode(code);
                h.Wait(gap);
            }
        EXPECT_FALSE(PanelShown()) << gap;
    }
    // The same taps with a little less than half a second between them do.
    for (int code : sequence)
        for (int tap = 0; tap < 3; ++tap) {
            TapCode(code);
            if (PanelShown()) break;
            h.Wait(0.4f);
        }
    EXPECT_TRUE(PanelShown());
}

TEST_F(UI_Developer_CallerTest, AWrongCodeStartsAgainFromTheFirstCode) {
    ASSERT_TRUE(BootToMenu());
    ASSERT_GE(sequence.size(), 2u);
    int wrong = 1;
    while (wrong == sequence[1]) ++wrong;

    for (int tap = 0; tap < 3; ++tap) TapCode(sequence[0]);
    TapCode(sequence[1]);
    TapCode(wrong);  // mid-way through the second code
    EXPECT_EQ(Caller()->statusIndex, 0);
    EXPECT_EQ(Caller()->clickCount, 0);
    // Carrying on where it left off does not open it.
    TapCode(sequence[1]);
    TapCode(sequence[1]);
    for (size_t i = 2; i < sequence.size(); ++i)
        for (int tap = 0; tap < 3; ++tap) TapCode(sequence[i]);
    EXPECT_FALSE(PanelShown());

    h.Wait(0.6f);
    EnterSequence();
    EXPECT_TRUE(PanelShown());
}

}  // namespace
