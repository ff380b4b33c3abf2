/*
 * Drives the audio library with a backend that records calls instead of making sound, and reads
 * back what was asked for and what was heard. A request is recorded as Play at once; Start follows
 * when its delay has run out and End when the voice is over. Time moves only through Update, so
 * delays, fades and endings are stepped in small simulated frames and need no real waiting. The
 * last test goes through the static facade, which it opens first and closes again.
 */
#include "engine/audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = (fs::path(GALLERY_TEST_DIR) / "fixtures").string();

// A library on the fixture bank, with the recorder kept at hand.
struct Rig {
    RecordingAudioBackend* rec = nullptr;
    std::unique_ptr<AudioLibrary> lib;
    Rig() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move below, after which backend is empty. The library owns the
        // recorder, so rec is good only as long as lib is.
        rec = backend.get();
        lib = std::make_unique<AudioLibrary>(AudioBank::Load(kFixtures), std::move(backend));
    }
    // The small margin keeps rounding in the summed steps from adding a frame: 0.9 s at 1/60 is 54
    // updates, not 55.
    void Run(float seconds, float step = 1.f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += step) lib->Update(step);
    }
    // No volume is negative, so -1 for a missing voice fails the comparisons in the tests.
    float Volume(const char* id) const {
        const auto* v = rec->FindVoice(id);
        return v ? v->volume : -1;
    }
    // Searches from the newest record back. The result points into the recorder's list, so the
    // tests read it before they call the library again.
    const AudioCall* Last(AudioCallKind kind, std::string_view id) const {
        for (auto it = rec->Recorded().rbegin(); it != rec->Recorded().rend(); ++it)
            if (it->kind == kind && it->id == id) return &*it;
        return nullptr;
    }
};

}  // namespace

TEST(AudioLibrary, RecordsPlayWithVolumeDelayAndOffsetAndStartsAtTheProductOfVolumes) {
    Rig r;
    r.lib->Play("Hum", 0.3f, 0, 0.5f);
    const AudioCall* play = r.Last(AudioCallKind::Play, "Hum");
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->volume, 0.3f);
    EXPECT_FLOAT_EQ(play->delay, 0);
    EXPECT_FLOAT_EQ(play->offset, 0.5f);
    EXPECT_TRUE(r.lib->IsPlaying("Hum"));
    EXPECT_FLOAT_EQ(r.Volume("Hum"), 0.3f);  // item volume 1

    r.lib->Play("Click");  // item volume 0.5, play volume 1
    EXPECT_FLOAT_EQ(r.Volume("Click"), 0.5f);
    EXPECT_TRUE(r.rec->WasPlayed("Click"));
    EXPECT_FALSE(r.rec->WasPlayed("Sting"));
}

TEST(AudioLibrary, DelayIsHonouredAndOneShotsPlayOutFromTheirOffset) {
    Rig r;
    r.lib->Play("Click", 1, 1.0f, 0);
    ASSERT_NE(r.Last(AudioCallKind::Play, "Click"), nullptr);
    EXPECT_FLOAT_EQ(r.Last(AudioCallKind::Play, "Click")->delay, 1.0f);
    r.Run(0.9f);
    EXPECT_FALSE(r.lib->IsPlaying("Click"));
    EXPECT_EQ(r.Last(AudioCallKind::Start, "Click"), nullptr);
    r.Run(0.2f);
    EXPECT_TRUE(r.lib->IsPlaying("Click"));
    ASSERT_NE(r.Last(AudioCallKind::Start, "Click"), nullptr);
    EXPECT_NEAR(r.Last(AudioCallKind::Start, "Click")->time, 1.0, 0.02);
    // The clock stands at 1.1 s and the click began near 1.0 s, so it is over by about 1.25 s.
    r.Run(0.3f);  // the click is 0.25 s long
    EXPECT_FALSE(r.lib->IsPlaying("Click"));
    EXPECT_EQ(r.rec->Count(AudioCallKind::End, "Click"), 1);

    // From 1.5 s into a 2 s sound only half a second is left; past its end nothing sounds.
    r.lib->Play("Sting", 1, 0, 1.5f);
    r.Run(0.4f);
    EXPECT_TRUE(r.lib->IsPlaying("Sting"));
    r.Run(0.2f);
    EXPECT_FALSE(r.lib->IsPlaying("Sting"));
    r.lib->Play("Sting", 1, 0, 5);
    EXPECT_FALSE(r.lib->IsPlaying("Sting"));
}

TEST(AudioLibrary, MusicReplacesTheCurrentTrackAndTheSameTrackPlaysOn) {
    Rig r;
    EXPECT_EQ(r.lib->CurrentMusicId(), "");
    r.lib->PlayMusic("Theme_A");
    EXPECT_EQ(r.lib->CurrentMusicId(), "Theme_A");
    EXPECT_TRUE(r.lib->IsMusicPlaying());
    r.Run(5);  // looping: longer than the pattern
    EXPECT_TRUE(r.lib->IsPlaying("Theme_A"));

    // The new volume takes hold at once, 0.8 of the item times 0.5, while the delay is ignored
    // because the track is already sounding.
    r.lib->PlayMusic("Theme_A", 0.5f, 1.5f, 0);
    EXPECT_EQ(r.rec->Count(AudioCallKind::Start, "Theme_A"), 1) << "asked again, it must not restart";
    EXPECT_FLOAT_EQ(r.Volume("Theme_A"), 0.8f * 0.5f);

    // The old track ends at the request, not when the new one starts, so there is silence for the
    // length of the delay.
    r.lib->PlayMusic("Theme_B", 1, 1.5f, 0);
    EXPECT_FALSE(r.lib->IsPlaying("Theme_A"));
    EXPECT_EQ(r.rec->Count(AudioCallKind::End, "Theme_A"), 1);
    EXPECT_EQ(r.lib->CurrentMusicId(), "Theme_B");
    EXPECT_FALSE(r.lib->IsMusicPlaying());  // still waiting out its delay
    r.Run(1.6f);
    EXPECT_TRUE(r.lib->IsMusicPlaying());
    EXPECT_EQ(r.rec->Voices().size(), 1u);

    // A track played as an effect is not the music track.
    r.lib->Play("Theme_A");
    EXPECT_EQ(r.lib->CurrentMusicId(), "Theme_B");
    // Which track is the music depends on PlayMusic, not on the item's group: only Theme_B stops
    // here.
    r.lib->StopMusic();
    EXPECT_EQ(r.lib->CurrentMusicId(), "");
    EXPECT_TRUE(r.lib->IsPlaying("Theme_A"));
}

TEST(AudioLibrary, StopFadesOutEveryPlaybackOfTheIdIncludingWaitingOnes) {
    Rig r;
    r.lib->Play("Hum");
    r.lib->Play("Hum", 0.5f);
    r.lib->Play("Hum", 1, 2.0f);  // still waiting when stopped
    r.lib->Play("Click", 1, 0.1f);
    r.lib->Stop("Hum", 3);
    ASSERT_NE(r.Last(AudioCallKind::Stop, "Hum"), nullptr);
    EXPECT_FLOAT_EQ(r.Last(AudioCallKind::Stop, "Hum")->fade, 3);
    r.Run(1.5f);
    EXPECT_TRUE(r.lib->IsPlaying("Hum"));
    EXPECT_NEAR(r.Volume("Hum"), 0.25f, 0.02f);  // the newest, at half of 0.5
    // 3.1 s in all, past both the fade and the 2 s delay of the third playback. Two starts show
    // that the waiting one was dropped instead of starting late.
    r.Run(1.6f);
    EXPECT_FALSE(r.lib->IsPlaying("Hum"));
    EXPECT_EQ(r.rec->Count(AudioCallKind::Start, "Hum"), 2);
    EXPECT_EQ(r.rec->Count(AudioCallKind::End, "Hum"), 2);
    EXPECT_EQ(r.rec->Count(AudioCallKind::Start, "Click"), 1) << "other ids play on";

    r.lib->Play("Hum");
    r.lib->Stop("Hum");
    EXPECT_FALSE(r.lib->IsPlaying("Hum"));
}

TEST(AudioLibrary, PauseMusicFadesThenHoldsTheTrackUntilResumed) {
    Rig r;
    r.lib->PlayMusic("Theme_B");
    r.lib->PauseMusic(2.5f);
    r.Run(1.25f);
    EXPECT_TRUE(r.lib->IsMusicPlaying());
    EXPECT_NEAR(r.Volume("Theme_B"), 0.5f, 0.02f);
    // At 2.6 s the fade is done and the voice is paused, not ended: it stays the current track and
    // can still be resumed.
    r.Run(1.35f);
    EXPECT_FALSE(r.lib->IsMusicPlaying());
    EXPECT_EQ(r.lib->CurrentMusicId(), "Theme_B");
    ASSERT_NE(r.rec->FindVoice("Theme_B"), nullptr);
    EXPECT_TRUE(r.rec->FindVoice("Theme_B")->paused);
    r.Run(10);
    EXPECT_EQ(r.rec->Count(AudioCallKind::End, "Theme_B"), 0);

    r.lib->ResumeMusic(1);
    EXPECT_TRUE(r.lib->IsMusicPlaying());
    EXPECT_FALSE(r.rec->FindVoice("Theme_B")->paused);
    r.Run(1.1f);
    EXPECT_FLOAT_EQ(r.Volume("Theme_B"), 1);
    EXPECT_EQ(r.rec->Count(AudioCallKind::Start, "Theme_B"), 1);

    // Paused music asked for again starts over, as asked.
    r.lib->PauseMusic();
    // A track that is sounding plays on when asked for again; a paused one gets a second Start.
    r.lib->PlayMusic("Theme_B");
    EXPECT_TRUE(r.lib->IsMusicPlaying());
    EXPECT_EQ(r.rec->Count(AudioCallKind::Start, "Theme_B"), 2);
}

TEST(AudioLibrary, GroupDecibelsMapToLinearVolumeAndNeverGoAboveFull) {
    struct Case { float set; float got; float linear; };
    // Linear volume is 10^(dB/20), so -20 gives 0.1, and settings are held to -80..0. At -80 the
    // formula gives 0.0001, which the 1e-3 tolerance accepts as 0.
    const Case cases[] = {{0, 0, 1}, {-6, -6, 0.5012f}, {-20, -20, 0.1f}, {6, 0, 1}, {-80, -80, 0}, {-200, -80, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Rig r;
        r.lib->PlayMusic("Theme_B");
        r.lib->Play("Hum");
        EXPECT_TRUE(r.lib->SetGroupDecibels("musicVolume", c.set));
        EXPECT_FLOAT_EQ(r.lib->GetGroupDecibels("musicVolume"), c.got);
        EXPECT_NEAR(r.Volume("Theme_B"), c.linear, 1e-3f);
        EXPECT_FLOAT_EQ(r.Volume("Hum"), 1) << "effects are in the other group";
    }
    Rig r;
    r.lib->SetGroupDecibels("sfxVolume", -20);
    r.lib->Play("Click", 0.5f);
    EXPECT_NEAR(r.Volume("Click"), 0.1f * 0.5f * 0.5f, 1e-4f);
    EngineLog::ClearHistory();
    EXPECT_FALSE(r.lib->SetGroupDecibels("masterVolume", -3));
    EXPECT_EQ(EngineLog::CountContaining("[Audio] Unknown mixer parameter: masterVolume"), 1);
    EXPECT_FLOAT_EQ(r.lib->GetGroupDecibels("sfxVolume"), -20);
}

TEST(AudioLibrary, UnknownIdWarnsOnceAndPlaysNothing) {
    Rig r;
    EngineLog::ClearHistory();
    r.lib->Play("NoSuchSound", 1, 0, 0);
    r.lib->Play("NoSuchSound");
    r.lib->PlayMusic("NoSuchSound");
    r.lib->Stop("NoSuchSound", 1);
    EXPECT_EQ(EngineLog::CountContaining("[Audio] Unknown audio id: NoSuchSound"), 1);
    EXPECT_FALSE(r.lib->IsPlaying("NoSuchSound"));
    EXPECT_EQ(r.lib->CurrentMusicId(), "");
    EXPECT_TRUE(r.rec->Voices().empty());
    EXPECT_FALSE(r.rec->WasPlayed("NoSuchSound"));
}

TEST(Audio, FacadeServesTheProcessAndReportsWhatWasPlayed) {
    Audio::Open(kFixtures, true);
    ASSERT_NE(Audio::Library().Recorder(), nullptr);
    Audio::PlayMusic("Theme_A", 1, 1.5f, 0);
    Audio::Play("Click", 1, 1, 0);
    EXPECT_EQ(Audio::CurrentMusicId(), "Theme_A");
    EXPECT_TRUE(Audio::WasPlayed("Click"));
    // 100 frames come to about 1.67 s, past both delays. The click, 0.25 s long, has also ended by
    // then, so the list may hold more than the two requests and two starts.
    for (int i = 0; i < 100; ++i) Audio::Update(1.f / 60);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_GE(Audio::Recorded().size(), 4u);  // two requests, two starts
    Audio::ClearRecorded();
    EXPECT_TRUE(Audio::Recorded().empty());
    EXPECT_FALSE(Audio::WasPlayed("Click"));
    Audio::Close();
    EXPECT_EQ(Audio::CurrentMusicId(), "");  // a fresh, empty library
}
