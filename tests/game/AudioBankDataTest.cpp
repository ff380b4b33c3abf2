// The sound bank as shipped: every id the game names is there, every level's music too,
// music goes through the music group, and nothing loops that the game never stops.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioSynth.h"
#include "engine/base/Assets.h"
#include "engine/data/Csv.h"

using engine::AudioBank;
using engine::AudioGroup;

namespace {

// Ids that game code and the level scripts play by name.
const char* const kNamedIds[] = {
    // One level's sounds.
    "L0_Cry", "L0_Fan", "L0_Rope_Pull", "L5_Libra", "L13_Ear", "L13_Lock", "L16_Finger", "L17_Cave", "L17_Crow",
    "L17_Fish", "L17_TV", "L18_Cut", "L20_WoodenDoorOpen", "L21_Lock", "L22_Eatting_Meat", "L22_Eatting_Water",
    "L22_Vomit", "L26_Fish_Quick", "L27_Ear", "L33_Plant_Bloom", "L33_Plant_Grow", "L33_Plant_Idle", "L36_Bee",
    "L37_Bee_Fade", "L38_Sorus", "L38_SorusGrass", "L39_Open_Eye", "L43_Close_Light", "L43_Open_Light",
    "L44_Moth_Sticky", "L46_Berry", "L46_Cream", "L51_Grass_Burn", "L51_Scratch", "L53_Background", "L53_Candle",
    "L53_Ignite", "L53_Spotlight",
    // Shared by several levels.
    "U1_Blood", "U1_Bomb", "U1_Camera", "U1_Connect", "U1_CutMeat", "U1_Exhale", "U1_FishHead", "U1_FlipBook",
    "U1_Grass_Put_Pick", "U1_Inhale", "U1_Juicing", "U1_Moth", "U1_ObjectClick", "U1_OrganConnect", "U1_PaDa",
    "U1_ParentsDie", "U1_PullRing", "U1_PullRing_L", "U1_Scratch", "U1_Shutter", "U1_Smash", "U1_Tentacle",
    "U1_Unlock", "U1_Water", "U1_Water_S",
    // Progress cues and the interface.
    "U2_Finish", "U2_EnterChapter", "U2_Rose", "S1_Click", "S2_Slide", "S3_Title",
    // Music and scene-wide sounds.
    "Music_track_2", "AmbienceSound1", "4-11BackgroundMusic", "Noise", "DarkTransition", "Rocking_Chair", "TV",
    "Drawing",
};

// Played as the one music track, besides the level music of the table.
const char* const kMusicIds[] = {"Music_track_2", "AmbienceSound1"};

// Sounds the game stops itself (on leaving, releasing, fading out): only these may loop.
const char* const kLoopingIds[] = {
    "L0_Cry", "L0_Fan", "U1_Water_S", "U1_Juicing", "L53_Candle", "L53_Background", "Noise", "Rocking_Chair", "TV",
    "Drawing", "4-11BackgroundMusic", "AmbienceSound1",
};

std::set<std::string> LevelMusicIds() {
    const auto csv = engine::ReadCsvFile(engine::AssetPath("data/LevelData.csv"));
    EXPECT_TRUE(csv.ok()) << (csv.error ? csv.error->ToString() : "");
    std::set<std::string> ids;
    size_t column = 0;
    for (size_t c = 0; c < csv.table.header.size(); ++c)
        if (csv.table.header[c] == "MusicId") column = c;
    EXPECT_GT(column, 0u) << "the level table has no MusicId column";
    for (const auto& row : csv.table.rows)
        if (column > 0 && !row[column].empty()) ids.insert(row[column]);
    return ids;
}

class AudioBankData : public ::testing::Test {
protected:
    AudioBank bank = AudioBank::Load(engine::AssetPath("audio"));
};

TEST_F(AudioBankData, LoadsWithoutErrorsAndHasEveryNamedId) {
    EXPECT_EQ(bank.ErrorCount(), 0);
    for (const char* id : kNamedIds) {
        const auto* item = bank.Find(id);
        ASSERT_NE(item, nullptr) << id;
        // No sample files ship yet: each id must be audible from its description.
        EXPECT_TRUE(item->synth.has_value() || !item->clipPath.empty()) << id;
    }
}

TEST_F(AudioBankData, LevelMusicAndMusicTracksPlayThroughTheMusicGroup) {
    const auto levelMusic = LevelMusicIds();
    EXPECT_GE(levelMusic.size(), 2u);
    std::set<std::string> music(levelMusic.begin(), levelMusic.end());
    music.insert(std::begin(kMusicIds), std::end(kMusicIds));
    // The closing theme plays as a sound under the credits, yet the player hears music.
    music.insert("4-11BackgroundMusic");
    for (const auto& id : music) {
        const auto* item = bank.Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->group, AudioGroup::Music) << id;
    }
    for (const auto& [id, item] : bank.Items())
        if (!music.count(id)) { EXPECT_EQ(item.group, AudioGroup::Sfx) << id << " is not music"; }
}

TEST_F(AudioBankData, OnlySoundsTheGameStopsLoopAndMusicTracksDo) {
    std::set<std::string> looping(std::begin(kLoopingIds), std::end(kLoopingIds));
    for (const auto& id : LevelMusicIds()) looping.insert(id);
    for (const char* id : kMusicIds) looping.insert(id);
    for (const auto& [id, item] : bank.Items()) EXPECT_EQ(item.loop, looping.count(id) == 1) << id;
}

TEST_F(AudioBankData, SoundsPlayedFromAnOffsetLastBeyondIt) {
    const struct {
        const char* id;
        float offset;
    } cases[] = {{"U1_Water", 4.328f}, {"L16_Finger", 1.083f}};
    for (const auto& c : cases) {
        const auto* item = bank.Find(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        ASSERT_TRUE(item->synth.has_value()) << c.id;
        EXPECT_GT(engine::AudioSynth::DurationSeconds(*item->synth), c.offset + 0.2f) << c.id;
    }
}

}  // namespace
