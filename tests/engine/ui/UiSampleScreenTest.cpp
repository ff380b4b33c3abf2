// The sample screen: every element in one scene file, played through the real input path
// and drawn to PNGs (look at them after a change to the canvas or the text module).
#include <SDL.h>

#include <iostream>

#include "UiTestKit.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Plays its sound when a button's click is wired to Play.
class SoundButton : public Component {
public:
    std::string audioId;
    void Play() { Audio::Play(audioId); }
};
// This runs during static initialisation, so the component, its field and its handler can be found
// by name before a test loads the scene.
const auto kReg = Register<SoundButton>("SoundButton").Field("audioId", &SoundButton::audioId).Handler("Play", &SoundButton::Play);

// Built from the current asset root, so it gives the intended folder only while the game's own
// root is set.
std::string Fixtures() { return AssetRoot() + "/../tests/engine/ui/fixtures"; }

// Loads the sample scene afresh for each test, with the asset root and audio pointed at the
// fixtures, and puts the root back afterwards.
class UiSampleScreen : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The fixture folder is the assets folder while the screen loads its art.
        gameRoot = AssetRoot();
        // The old root has to be saved before this, and the audio and scene paths below are
        // resolved after it, so that they point into the fixtures.
        SetAssetRoot(Fixtures());
        Audio::Open(AssetPath("audio"), true);
        Audio::ClearRecorded();
        std::string scene;
        // A failed ASSERT here makes gtest skip the test's body, so no test plays on a screen that
        // didn't load.
        ASSERT_TRUE(ReadTextFile(AssetPath("SampleScreen.json"), scene));
        ASSERT_TRUE(world.LoadSceneFromText("SampleScreen", scene, LoadSceneMode::Single));
        Step(2);
    }
    void TearDown() override {
        Audio::Close();
        // The root is shared by the whole process; left as it was, later tests would look for
        // their assets among the fixtures.
        SetAssetRoot(gameRoot);
        UiTest::TearDown();
    }
    std::string gameRoot;
    // A wrong path is reported by name but doesn't end the test, since EXPECT carries on; the
    // caller then gets null.
    GameObject* Find(const char* path) {
        GameObject* o = world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
};

TEST_F(UiSampleScreen, EveryElementAnswersThePlayer) {
    for (const char* button : {"SampleCanvas/Controls/ClickButton", "SampleCanvas/Controls/SlideButton",
                               "SampleCanvas/Controls/TitleButton"})
        Tap(Find(button));
    EXPECT_TRUE(Audio::WasPlayed("S1_Click"));
    EXPECT_TRUE(Audio::WasPlayed("S2_Slide"));
    EXPECT_TRUE(Audio::WasPlayed("S3_Title"));

    Tap(Find("SampleCanvas/Controls/Toggles/Toggle1"));
    // Nothing taps Toggle0: turning on Toggle1 is what switches it off.
    EXPECT_FALSE(Find("SampleCanvas/Controls/Toggles/Toggle0")->GetComponent<Toggle>()->isOn);
    EXPECT_TRUE(Find("SampleCanvas/Controls/Toggles/Toggle1")->GetComponent<Toggle>()->isOn);

    auto* slider = Find("SampleCanvas/Controls/MusicSlider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    const Vec2 knob = *ScreenPointOf(*Find("SampleCanvas/Controls/MusicSlider/Handle Slide Area/Handle"));
    // 2000 pixels is more than the screen's width, so the drag runs past the slider's left end and
    // the value stops at 0.1.
    Drag(knob, knob - Vec2{2000, 0});
    EXPECT_FLOAT_EQ(slider->value, 0.1f);

    GameObject* field = Find("SampleCanvas/Controls/passcodeField");
    // The tap comes first so that the field is the one being edited when the text arrives.
    Tap(field);
    UiInput::PushText("gallery-1234");
    UiInput::PushKey(EditKey::Enter);
    // The pushed text and key are queued, and take effect in this step.
    Step();
    // Of the 12 characters typed the field keeps the first 8. It stores them as typed, while its
    // label shows one asterisk for each.
    EXPECT_EQ(field->GetComponent<InputField>()->text, "gallery-");
    EXPECT_EQ(Find("SampleCanvas/Controls/passcodeField/Inner/Text")->GetComponent<Text>()->text, "********");

    GameObject* credits = Find("SampleCanvas/Controls/Credits");
    // The pointer must be over the credits before the wheel turns, as the wheel event itself
    // carries no position.
    MoveTo(*ScreenPointOf(*credits));
    UiInput::PushWheel(-1);  // down: later lines come up
    Step();
    // A positive y means the content has moved up from its starting place.
    EXPECT_GT(Find("SampleCanvas/Controls/Credits/Viewport/Content")->GetComponent<RectTransform>()->anchoredPosition.y, 0);

    // The played screen, to look at.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    DrawFrame(renderer);
    EXPECT_TRUE(WriteScreenshot(renderer, ::testing::TempDir() + "ui_sample_played.png"));
    ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(UiSampleScreen, DrawsEveryLanguageWithoutMissingGlyphsAtBothScreenSizes) {
    // The log's counts may include lines from earlier tests, so the test compares before and after
    // instead of expecting zero.
    const int missingBefore = EngineLog::CountContaining("No font has a glyph");
    const int spriteErrorsBefore = EngineLog::CountContaining("[Sprite]");
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(h);
        Screen::width = w;
        Screen::height = h;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        DrawFrame(renderer);
        const std::string path = ::testing::TempDir() + "ui_sample_" + std::to_string(w) + ".png";
        EXPECT_TRUE(WriteScreenshot(renderer, path));
        std::cout << "sample screen: " << path << "\n";

        // The buttons' art is there: the middle of the Click button is its fill colour.
        const Vec2 at = *ScreenPointOf(*Find("SampleCanvas/Controls/ClickButton"));
        // Surface rows start at the top, hence the flip of y. The sample lies 60 reference pixels
        // left of the button's centre, which is 40 real pixels on the 720-high screen.
        const Uint32 px = static_cast<Uint32*>(surface->pixels)[(h - 1 - int(at.y)) * (surface->pitch / 4) +
                                                                 int(at.x) - int(60 * h / 1080.f)];
        // Red and green are compared with a margin of 12; blue isn't checked.
        EXPECT_NEAR(int((px >> 16) & 0xFF), 0xd9, 12);
        EXPECT_NEAR(int((px >> 8) & 0xFF), 0xb7, 12);
        ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Compared once after both sizes, so a complaint raised at either one fails the test.
    EXPECT_EQ(EngineLog::CountContaining("No font has a glyph"), missingBefore);
    EXPECT_EQ(EngineLog::CountContaining("[Sprite]"), spriteErrorsBefore);
}

}  // namespace
