// The volume sliders and the settings panel: what reaches the mixer, what is stored and when,
// and what comes back on the next visit.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/core/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "game/ui/AudioUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIManager.h"
#include "harness/Harness.h"

namespace {

using Amberlane::UI::AudioUI;
using Amberlane::UI::SettingUI;
using Amberlane::UI::UIManager;
using engine::Audio;
using engine::Preferences;

// Follows a volume from slider to mixer to stored preferences and back. Moving a slider turns its
// position into decibels and sets the mixer group at once; the four keys here, two positions and
// two decibel values, are written when the volumes are saved, which closing the panel does.
// AudioUITest builds bare sliders in code, SettingPanelTest runs the same component inside its
// prefab under a UIManager, and the last test drags the real menu's sliders through the harness.
// Stored values must be in place before the component's first frames, since that is when they are
// restored.
constexpr const char* kKeys[] = {"MusicSliderValue", "SFXSliderValue", "MusicVolume", "SFXVolume"};

class AudioUITest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Audio::Open(engine::AssetPath("audio"), true);
    }
    // Undoes SetUp in reverse order: audio closes before the base fixture tears down.
    void TearDown() override {
        Audio::Close();
        GameTest::TearDown();
    }
    // The sliders as the panel has them: a minimum above 0, full volume at 1.
    engine::Slider* MakeSlider(const char* name, float minValue = 0.02f) {
        auto* s = engine::World::Instance().CreateObject(name)->AddComponent<engine::Slider>();
        s->minValue = minValue;
        s->maxValue = 1;
        return s;
    }
    // Assigns both sliders before any frame runs. The caller must step frames afterwards for the
    // component to start and restore its values.
    AudioUI* MakeAudioUI(float minValue = 0.02f) {
        music = MakeSlider("Music", minValue);
        sfx = MakeSlider("Effects", minValue);
        auto* audio = engine::World::Instance().CreateObject("Audio")->AddComponent<AudioUI>();
        audio->musicSlider = music;
        audio->sfxSlider = sfx;
        return audio;
    }
    // Asks the audio library rather than the component's own fields, so a value that never left
    // AudioUI fails the check.
    static float Mixer(const char* parameter) { return Audio::GetGroupDecibels(parameter); }

    engine::Slider* music = nullptr;
    engine::Slider* sfx = nullptr;
};

TEST_F(AudioUITest, AFirstRunPlaysAtMinusFiveWithTheSlidersAtThreeQuartersAndStoresNothing) {
    MakeAudioUI();
    Frames(2);
    // The starting level is not worked out from the slider: 0.75 would give 20 * ln(0.75) = -5.75
    // dB. Exactly -5 shows that placing the sliders did not overwrite it.
    EXPECT_FLOAT_EQ(Mixer("musicVolume"), -5);
    EXPECT_FLOAT_EQ(Mixer("sfxVolume"), -5);
    EXPECT_FLOAT_EQ(music->Value(), 0.75f);
    EXPECT_FLOAT_EQ(sfx->Value(), 0.75f);
    for (const char* key : kKeys) EXPECT_FALSE(Preferences::Instance().HasKey(key)) << key;
}

TEST_F(AudioUITest, ASliderMoveReachesTheMixerAtOnceAsTwentyNaturalLogs) {
    AudioUI* audio = MakeAudioUI();
    Frames(1);
    struct Case {
        float position, decibels;
    };
    // The log is natural, not base 10: 20 * ln(0.5) = -13.8629, where the usual 20 * log10(0.5)
    // would be about -6.02. Full position gives ln(1) = 0 dB.
    for (const Case& c : {Case{1, 0}, Case{0.75f, -5.7536f}, Case{0.5f, -13.8629f}, Case{0.1f, -46.0517f}}) {
        SCOPED_TRACE(c.position);
        music->SetValue(c.position);
        sfx->SetValue(c.position);
        EXPECT_NEAR(Mixer("musicVolume"), c.decibels, 1e-3);
        EXPECT_NEAR(Mixer("sfxVolume"), c.decibels, 1e-3);
        EXPECT_NEAR(audio->musicVolume, c.decibels, 1e-3);
    }
    // Nothing is written by moving alone.
    for (const char* key : kKeys) EXPECT_FALSE(Preferences::Instance().HasKey(key)) << key;
}

TEST_F(AudioUITest, StoredDecibelsAndPositionsComeBackApartAndNothingGoesAboveZero) {
    auto& prefs = Preferences::Instance();
    prefs.SetFloat("MusicSliderValue", 0.3f);
    prefs.SetFloat("SFXSliderValue", 0.9f);
    prefs.SetFloat("MusicVolume", 6);  // above full volume: played as 0 dB
    prefs.SetFloat("SFXVolume", -20);
    AudioUI* audio = MakeAudioUI();
    Frames(2);
    // These positions don't match the stored decibels on purpose: 0.3 would convert to about
    // -24.08 dB and 0.9 to about -2.11 dB, so a recomputed mixer value would be caught below.
    EXPECT_FLOAT_EQ(music->Value(), 0.3f);
    EXPECT_FLOAT_EQ(sfx->Value(), 0.9f);
    // The stored decibels win: restoring the sliders did not recompute them.
    EXPECT_FLOAT_EQ(Mixer("musicVolume"), 0);
    EXPECT_FLOAT_EQ(Mixer("sfxVolume"), -20);
    // The cap at 0 dB also holds for direct calls, and both the field and the mixer get the capped
    // value.
    audio->SetSFXVolume(3);
    EXPECT_FLOAT_EQ(audio->sfxVolume, 0);
    EXPECT_FLOAT_EQ(Mixer("sfxVolume"), 0);
}

TEST_F(AudioUITest, SavingWritesBothDecibelsAndBothPositions) {
    AudioUI* audio = MakeAudioUI();
    Frames(1);
    music->SetValue(1);
    sfx->SetValue(0.5f);
    audio->SaveSoundVolumeData();
    auto& prefs = Preferences::Instance();
    // The fallback of 99 can't come from a save, as volumes stop at 0 dB and positions at 1, so a
    // missing key fails the check.
    EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", 99), 0);
    EXPECT_NEAR(prefs.GetFloat("SFXVolume", 99), -13.8629f, 1e-3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("MusicSliderValue", 99), 1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("SFXSliderValue", 99), 0.5f);
}

// A slider that could reach 0 would ask for minus infinity decibels, which no file can hold.
TEST_F(AudioUITest, ASliderAtZeroIsSilenceThatCanBeStored) {
    // A minimum of 0 lets the slider really reach 0; with the default 0.02 the logarithm would
    // stay finite and this case would not arise.
    AudioUI* audio = MakeAudioUI(0);
    Frames(1);
    music->SetValue(0);
    EXPECT_FLOAT_EQ(audio->musicVolume, engine::AudioLibrary::kSilentDecibels);
    // NaN compares false with everything, so a range check alone could let it through; it has to
    // end up as silence too.
    EXPECT_FLOAT_EQ(AudioUI::SliderToDecibels(std::nanf("")), engine::AudioLibrary::kSilentDecibels);
    audio->SaveSoundVolumeData();
    // Flushing has to succeed with the silent value stored, which an infinite one would prevent.
    ASSERT_TRUE(Preferences::Instance().Flush().ok());
    EXPECT_FLOAT_EQ(Preferences::Instance().GetFloat("MusicVolume", 99), engine::AudioLibrary::kSilentDecibels);
}

// Uses the sliders that the prefab wires to its AudioUI. The inherited music and sfx pointers stay
// null here, so tests must go through audio->musicSlider and audio->sfxSlider.
class SettingPanelTest : public AudioUITest {
protected:
    void SetUp() override {
        AudioUITest::SetUp();
        auto& world = engine::World::Instance();
        // The manager is in the world before the panel is instantiated.
        manager = world.CreateObject("UIManager")->AddComponent<UIManager>();
        engine::GameObject* root = world.InstantiatePrefab("SettingUI");
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<SettingUI>();
        ASSERT_NE(panel, nullptr);
        audio = panel->audioUI.Get();
        ASSERT_NE(audio, nullptr);
        Frames(2);
    }
    // Reads the animator's parameter, which tells what state was asked for, not whether the
    // animation has finished.
    bool IsOpen() { return panel->anim->GetBool("IsOpen"); }
    UIManager* manager = nullptr;
    SettingUI* panel = nullptr;
    AudioUI* audio = nullptr;
};

TEST_F(SettingPanelTest, ClosingThePanelSavesTheVolumesAndItNeverRefuses) {
    manager->ShowUI(*panel);
    EXPECT_TRUE(manager->IsShowingUI());
    EXPECT_TRUE(IsOpen());
    audio->musicSlider->SetValue(1);
    audio->sfxSlider->SetValue(0.5f);
    // Both sliders have moved by now, so a missing key shows that saving waits for the close.
    EXPECT_FALSE(Preferences::Instance().HasKey("MusicVolume"));

    manager->HideUI(*panel);
    Frames(1);
    EXPECT_FALSE(manager->IsShowingUI());
    EXPECT_FALSE(IsOpen());
    EXPECT_FLOAT_EQ(Preferences::Instance().GetFloat("MusicVolume", 99), 0);
    EXPECT_NEAR(Preferences::Instance().GetFloat("SFXVolume", 99), -13.8629f, 1e-3);
    EXPECT_FLOAT_EQ(Preferences::Instance().GetFloat("SFXSliderValue", 99), 0.5f);
}

TEST_F(SettingPanelTest, ThePanelsSlidersStartAboveZeroAndReachFullVolumeAtTheirEnd) {
    for (engine::Slider* s : {audio->musicSlider.Get(), audio->sfxSlider.Get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->minValue, 0);
        EXPECT_FLOAT_EQ(s->maxValue, 1);
        // Asks for a position off the low end; whatever the slider settles on must still convert
        // to finite decibels.
        s->SetValue(-1);
        EXPECT_TRUE(std::isfinite(AudioUI::SliderToDecibels(s->Value())));
    }
}

// The whole path on the real menu: the player drags both sliders, closes the panel, and finds
// both the sound and the sliders as they left them when the menu opens again.
TEST(SettingsPlay, VolumesSetByDraggingAreKeptWhenThePanelClosesAndComeBack) {
    harness::Harness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.UntilScene("Menu", 5));
    h.Wait(2.5f);
    EXPECT_FLOAT_EQ(Audio::GetGroupDecibels("musicVolume"), -5);
    ASSERT_TRUE(h.Tap("SettingButton"));
    h.Wait(0.5f);
    const std::string audio = "StartScreenExtras/SettingUI/Window/Audio";
    // A point on the screen, as the camera sees it, at a fraction along a slider's track.
    auto along = [&](const std::string& row, float fraction) {
        const auto r = h.Find(audio + "/" + row + "/Slider/HandleArea")->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec3 w = engine::Camera::main()->ScreenToWorldPoint({r->x + r->w * fraction, r->y + r->h / 2, 0});
        return engine::Vec2{w.x, w.y};
    };
    // Dragging beyond the end must leave the slider at exactly 1, which is 0 dB.
    ASSERT_TRUE(h.Drag(audio + "/Music/Slider/HandleArea/Handle", along("Music", 1.2f), 0.3f));
    ASSERT_TRUE(h.Drag(audio + "/Effects/Slider/HandleArea/Handle", along("Effects", 0.5f), 0.3f));
    auto* panel = h.Find(audio)->GetComponent<AudioUI>();
    // A drag lands near 0.5, not exactly on it, so the position reached becomes the expected value
    // for the rest of the test.
    const float sfxPosition = panel->sfxSlider->Value();
    EXPECT_NEAR(sfxPosition, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Audio::GetGroupDecibels("musicVolume"), 0);
    EXPECT_NEAR(Audio::GetGroupDecibels("sfxVolume"), 20 * std::log(sfxPosition), 1e-3);
    EXPECT_FALSE(h.ExpectPref("MusicVolume", 0.f));  // not before the panel closes

    ASSERT_TRUE(h.Tap("StartScreenExtras/SettingUI/Window/CloseButton"));
    h.Wait(0.5f);
    EXPECT_TRUE(h.ExpectPref("MusicVolume", 0.f));
    EXPECT_TRUE(h.ExpectPref("MusicSliderValue", 1.f));
    EXPECT_TRUE(h.ExpectPref("SFXSliderValue", sfxPosition));

    // Something else moves the mixer meanwhile; the next visit restores the stored values.
    Audio::SetGroupDecibels("sfxVolume", -30);
    ASSERT_TRUE(h.OpenScene("Menu"));
    h.RunFrames(2);
    // Opening the scene again builds a new panel, so the earlier pointer must not be used any
    // more.
    panel = h.Find(audio)->GetComponent<AudioUI>();
    EXPECT_FLOAT_EQ(panel->musicSlider->Value(), 1);
    EXPECT_FLOAT_EQ(panel->sfxSlider->Value(), sfxPosition);
    EXPECT_NEAR(Audio::GetGroupDecibels("sfxVolume"), 20 * std::log(sfxPosition), 1e-3);
}

}  // namespace
