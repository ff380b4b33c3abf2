// Sound triggers of scenes and interface elements, and the music rules played out on the
// shipped bank through the silent recording output.
#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/function/AudioPlayer.h"
#include "game/function/UIAudioPlayer.h"

using namespace engine;
using Amberlane::Function::AudioPlayer;
using Amberlane::Function::UIAudioPlayer;

namespace {

// Plays sounds through the shipped bank and reads back what reached the recording output, so no
// test needs a real sound device. SetUp resets World and Input and opens Audio in its recording
// mode, and the tests then act through components or call Audio directly. Time moves in two ways:
// Run feeds Audio::Update to advance fades and delays, while Frame and Pointer step the World so
// that interface events are handled. Results are read from the recorder as counted calls, or as
// voices with their current volume.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Input::Reset();
        Audio::Open(AssetPath("audio"), true);
        // recorder() dereferences this pointer unchecked. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so a missing recorder is reported instead of crashing.
        ASSERT_NE(Audio::Library().Recorder(), nullptr);
        // Counts start from zero here, so whatever opening the bank recorded can't be taken for a
        // call made by the test.
        Audio::ClearRecorded();
    }
    void TearDown() override {
        // The world is emptied while audio is still open, so components go away before the library
        // they talk to.
        World::Instance().Reset();
        Input::Reset();
        Audio::Close();
    }

    RecordingAudioBackend& recorder() { return *Audio::Library().Recorder(); }
    int Count(AudioCallKind kind, std::string_view id) { return recorder().Count(kind, id); }
    // Advances audio in steps of 1/60 s. The small tolerance absorbs float rounding in t:
    // Run(0.2f) makes 12 steps, and a sum landing just under 0.2 doesn't add a 13th.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.f) Audio::Update(1 / 60.f);
    }
    void Frame() { World::Instance().Step(1 / 60.f); }
    // Gives the event a frame of its own, so a press and its release are never handled in the same
    // step.
    void Pointer(InputEvent::Kind kind, Vec2 at) {
        Input::Push({kind, at, 0});
        Frame();
    }
};

TEST_F(AudioPlayerTest, PlaysAndStopsItsIdWithItsFadeAndSkipsAnEmptyOne) {
    auto* object = World::Instance().CreateObject("Speaker");
    auto* player = object->AddComponent<AudioPlayer>();
    // With no id set yet, both handlers must return without recording a call, not even a stop.
    player->OnPlaySound();
    player->OnStopSound();
    EXPECT_TRUE(Audio::Recorded().empty());

    player->audioId = "L53_Background";
    player->fadeOut = 6;
    player->OnPlaySound();
    EXPECT_TRUE(Audio::IsPlaying("L53_Background"));
    player->OnStopSound();
    ASSERT_EQ(Count(AudioCallKind::Stop, "L53_Background"), 1);
    // Read straight after the stop, while that is still the last recorded call.
    EXPECT_FLOAT_EQ(recorder().Recorded().back().fade, 6);
    // The fade lasts 6 s: at 5.5 s the voice still counts as playing, and at 6.5 s it has ended.
    Run(5.5f);
    EXPECT_TRUE(Audio::IsPlaying("L53_Background"));  // still fading
    Run(1.f);
    EXPECT_FALSE(Audio::IsPlaying("L53_Background"));
}

TEST_F(AudioPlayerTest, ScenesWireItsHandlersByName) {
    ASSERT_TRUE(World::Instance().LoadSceneFromText("Speakers", R"({ "objects": [
        { "name": "Bell", "components": [ { "type": "AudioPlayer", "audioId": "U2_Rose", "fadeOut": 0.5 } ] },
        { "name": "Button", "components": [ { "type": "UIAudioPlayer", "isClick": false } ] } ] })",
                                                    LoadSceneMode::Single));
    auto* bell = World::Instance().Find("Bell")->GetComponent<AudioPlayer>();
    EXPECT_EQ(bell->audioId, "U2_Rose");
    EXPECT_FLOAT_EQ(bell->fadeOut, 0.5f);
    EXPECT_FALSE(World::Instance().Find("Button")->GetComponent<UIAudioPlayer>()->isClick);
}

TEST_F(AudioPlayerTest, InterfaceSoundsOnClickOrOnPressAsSet) {
    auto* canvas = World::Instance().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto button = [&](const char* name, float x, bool isClick) {
        auto* o = World::Instance().CreateObject(name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // Both anchors sit on the same corner of the canvas, so anchoredPosition is a plain offset
        // from it and uses the same numbers as the pointer positions below.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 100};
        rt->anchoredPosition = {x, 500};
        o->AddComponent<Image>();
        o->AddComponent<UIAudioPlayer>()->isClick = isClick;
    };
    button("OnClick", 400, true);
    button("OnPress", 1000, false);
    const Vec2 onClick{400, 500}, onPress{1000, 500}, away{1600, 200};
    // Steps the new objects once before the first pointer event reaches them.
    Frame();

    // A click sounds on release; a press that slides off before release never does.
    Pointer(InputEvent::Kind::MouseDown, onClick);
    EXPECT_EQ(Count(AudioCallKind::Play, "S1_Click"), 0);
    Pointer(InputEvent::Kind::MouseUp, onClick);
    EXPECT_EQ(Count(AudioCallKind::Play, "S1_Click"), 1);
    Pointer(InputEvent::Kind::MouseDown, onClick);
    Pointer(InputEvent::Kind::MouseMove, away);
    Pointer(InputEvent::Kind::MouseUp, away);
    EXPECT_EQ(Count(AudioCallKind::Play, "S1_Click"), 1);

    // On press: sounds at once, even when the press doesn't end in a click.
    Pointer(InputEvent::Kind::MouseDown, onPress);
    EXPECT_EQ(Count(AudioCallKind::Play, "S1_Click"), 2);
    Pointer(InputEvent::Kind::MouseMove, away);
    Pointer(InputEvent::Kind::MouseUp, away);
    Pointer(InputEvent::Kind::MouseDown, onPress);
    Pointer(InputEvent::Kind::MouseUp, onPress);
    // The count rises from 2 to 3 for a full press and release: the press sounds and the release
    // adds nothing.
    EXPECT_EQ(Count(AudioCallKind::Play, "S1_Click"), 3);
}

TEST_F(AudioPlayerTest, TheLevelCardStartsItsMusicLateUnderTheTitleSound) {
    Audio::PlayMusic("Music_track_2");
    Run(1.f);
    Audio::ClearRecorded();
    // The 1.5 s is a start delay. The old track stops and the current id changes at once, but the
    // new voice is not playing at 1.4 s and is at 1.6 s.
    Audio::PlayMusic("Music_track_3", 1, 1.5f, 0);
    Audio::Play("S3_Title");
    EXPECT_TRUE(Audio::IsPlaying("S3_Title"));
    EXPECT_EQ(Audio::CurrentMusicId(), "Music_track_3");
    EXPECT_FALSE(Audio::IsPlaying("Music_track_2"));  // replaced at once
    Run(1.4f);
    EXPECT_FALSE(Audio::IsPlaying("Music_track_3"));
    Run(0.2f);
    EXPECT_TRUE(Audio::IsPlaying("Music_track_3"));
    const auto* voice = recorder().FindVoice("Music_track_3");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->music);
    EXPECT_TRUE(voice->loop);
}

TEST_F(AudioPlayerTest, ContinuingKeepsSharedMusicAndFadesOtherMusicOut) {
    // Levels 1 and 2 share a track: asking for it again plays on, uninterrupted.
    Audio::PlayMusic("Music_track_3");
    Run(2.f);
    Audio::ClearRecorded();
    const std::string next = "Music_track_3";
    // Pausing is skipped because the ids match, and the PlayMusic that follows must leave the
    // running voice alone.
    if (Audio::IsMusicPlaying() && Audio::CurrentMusicId() != next) Audio::PauseMusic(2.5f);
    Audio::PlayMusic(next, 1, 1.5f, 0);
    // Three seconds outlast both the 2.5 s fade and the 1.5 s delay, so a fade or restart begun by
    // mistake would show in the counts.
    Run(3.f);
    EXPECT_EQ(Count(AudioCallKind::End, "Music_track_3"), 0);
    EXPECT_EQ(Count(AudioCallKind::PauseMusic, "Music_track_3"), 0);
    EXPECT_TRUE(Audio::IsPlaying("Music_track_3"));

    // Level 5 to 6 changes track: the old one fades out over 2.5 s.
    const std::string other = "Music_track_4";
    if (Audio::IsMusicPlaying() && Audio::CurrentMusicId() != other) Audio::PauseMusic(2.5f);
    EXPECT_EQ(Count(AudioCallKind::PauseMusic, "Music_track_3"), 1);
    EXPECT_FLOAT_EQ(recorder().Recorded().back().fade, 2.5f);
    // At 2 s the old track is still fading and counts as playing; at 2.6 s it is past the 2.5 s
    // fade and gone.
    Run(2.f);
    EXPECT_TRUE(Audio::IsPlaying("Music_track_3"));
    Run(0.6f);
    EXPECT_FALSE(Audio::IsPlaying("Music_track_3"));
}

TEST_F(AudioPlayerTest, MusicAndEffectsFollowTheirOwnVolume) {
    Audio::SetGroupDecibels("musicVolume", AudioLibrary::kSilentDecibels);
    Audio::SetGroupDecibels("sfxVolume", 0);
    Audio::PlayMusic("AmbienceSound1");
    Audio::Play("Rocking_Chair");
    Audio::Play("4-11BackgroundMusic");
    ASSERT_NE(recorder().FindVoice("AmbienceSound1"), nullptr);
    EXPECT_FLOAT_EQ(recorder().FindVoice("AmbienceSound1")->volume, 0);
    // Started with Play, yet silenced by the music volume: the group comes from the bank item, not
    // from the call that started it.
    EXPECT_FLOAT_EQ(recorder().FindVoice("4-11BackgroundMusic")->volume, 0);
    EXPECT_GT(recorder().FindVoice("Rocking_Chair")->volume, 0);
    // The closing theme is a sound beside the music track, not the track itself.
    EXPECT_EQ(Audio::CurrentMusicId(), "AmbienceSound1");

    // Nothing is played again after this point, so the checks show that a group change reaches
    // voices already sounding.
    Audio::SetGroupDecibels("musicVolume", 0);
    Audio::SetGroupDecibels("sfxVolume", AudioLibrary::kSilentDecibels);
    EXPECT_GT(recorder().FindVoice("AmbienceSound1")->volume, 0);
    EXPECT_FLOAT_EQ(recorder().FindVoice("Rocking_Chair")->volume, 0);
}

}  // namespace
