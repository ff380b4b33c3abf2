// A new game played from boot the way a new player plays it: the start painting, the five
// prologue stages, the chapter panel unlocking chapter 1 by itself, the gallery, the chapter
// card, levels 1 to 4 each solved and continued from the pass panel, and level 5 opening
// after them. Then a second launch on the files that run left behind walks the gallery to
// the painting after level 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StoredValue.h"
#include "game/controller/MainController.h"
#include "game/levelcontroller/Level0Controller.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_Transitions.h"
#include "harness/Harness.h"

namespace {

namespace fs = std::filesystem;
using Amberlane::Controller::MainController;
using Amberlane::Level::Level0Controller;
using engine::StoredValue;
using engine::Vec2;

// The progress records keep their flags inverted.
constexpr int kStoredTrue = 0;
constexpr int kStoredFalse = 1;

// What a data folder held: the stored preferences and the save file, as the game wrote them.
struct DataFiles {
    engine::StoredValues prefs;
    engine::StoredValues saves;
};

testing::AssertionResult ReadValues(const fs::path& file, engine::StoredValues& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return testing::AssertionFailure() << "expected " << file << " to exist, saw none";
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!engine::DecodeStoredValues(text.str(), out, error))
        return testing::AssertionFailure() << "expected " << file << " to be readable, saw: " << error;
    return testing::AssertionSuccess();
}

class Flow_NewGame : public testing::Test {
protected:
    harness::Harness& h() { return *run_; }
    const harness::Harness& h() const { return *run_; }

    // A launch; the previous one (if any) is shut down first, its data folder with it. Each
    // launch gets a fresh folder, so a returning player's files come in as its preloads.
    testing::AssertionResult Launch(const DataFiles* carried = nullptr) {
        run_.reset();
        run_ = std::make_unique<harness::Harness>();
        harness::HarnessOptions o;
        if (carried) {
            for (const auto& kv : carried->prefs) o.prefs.push_back(kv);
            for (const auto& kv : carried->saves) o.saves.push_back(kv);
        }
        return run_->Boot(o);
    }
    // The files of this launch's data folder right now: progress must be on disk as it is
    // made, not only when the game quits.
    testing::AssertionResult Snapshot(DataFiles& out) const {
        const std::string& prefsPath = engine::Preferences::Instance().Path();
        if (fs::path(prefsPath).parent_path() != fs::path(h().dataDir()))
            return testing::AssertionFailure() << "expected the preferences in " << h().dataDir() << ", saw "
                                               << prefsPath;
        if (auto r = ReadValues(prefsPath, out.prefs); !r) return r;
        const fs::path save = engine::SaveSettings{engine::kDefaultSaveFile}.ResolvedPath();
        if (fs::exists(save)) return ReadValues(save, out.saves);
        return testing::AssertionSuccess();
    }

    template <class T> T* Get(const std::string& path) const {
        engine::GameObject* o = h().Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Animator* AnimatorOf(const std::string& path) const { return Get<engine::Animator>(path); }
    engine::Vec3 Position(const std::string& path) const { return h().Find(path)->transform().position(); }

    // --- The prologue, stage by stage, as its play test solves it.
    bool WallUp() const { return engine::World::Instance().FindIncludingInactive("DontTouchWall")->activeSelf(); }
    testing::AssertionResult UntilStageOpen(const std::string& ground, float within) {
        if (auto r = h().UntilActive(ground, within); !r) return r;
        return h().RunUntil([&] { return !WallUp(); }, 2);
    }
    void ScratchPhoto() {
        ASSERT_TRUE(h().Press(Vec2{-3.5f, -1.7f}));
        bool right = true;
        for (float y = -1.7f; y < 2.8f; y += 0.8f) {
            ASSERT_TRUE(h().Move(Vec2{right ? 3.5f : -3.5f, y}, 0.25f));
            ASSERT_TRUE(h().Move(Vec2{right ? 3.5f : -3.5f, y + 0.8f}, 0.05f));
            right = !right;
        }
        ASSERT_TRUE(h().Move(Vec2{0, 0.3f}, 0.1f));
        ASSERT_TRUE(h().Release());
    }
    void PlayPrologue() {
        auto* ctrl = engine::World::Instance().FindObjectOfType<Level0Controller>();
        ASSERT_NE(ctrl, nullptr);
        // 1: the crying boy ends by himself.
        EXPECT_TRUE(h().ExpectActive("Ground1/Boy"));
        ASSERT_TRUE(UntilStageOpen("Ground2", 13));
        EXPECT_EQ(ctrl->status, 1);
        // 2: the photo scratched clean.
        ScratchPhoto();
        ASSERT_TRUE(UntilStageOpen("Ground3", 4));
        EXPECT_EQ(ctrl->status, 2);
        // 3: the fan, under the stage's own camera.
        EXPECT_TRUE(h().ExpectActive("Main Camera", false));
        ASSERT_TRUE(h().Tap("Fan"));
        EXPECT_TRUE(h().ExpectSound("L0_Fan"));
        ASSERT_TRUE(UntilStageOpen("Ground4", 12));
        EXPECT_EQ(ctrl->status, 3);
        // 4: the body pulled up ends by itself.
        ASSERT_TRUE(UntilStageOpen("Ground5", 12));
        EXPECT_EQ(ctrl->status, 4);
        // 5: the cord pulled down.
        ASSERT_TRUE(h().Drag("Rope", Vec2{7.2f, -5.0f}, 0.6f));
        ASSERT_TRUE(h().RunUntil([&] { return ctrl->status == 5; }, 2.5f));
    }

    // --- Levels 1 to 4, each solved as its play test solves it.
    void SolveLevel(int id) {
        switch (id) {
        case 1:  // three taps a second apart
            for (int step = 0; step < 3; ++step) {
                ASSERT_TRUE(h().Tap("Tadpole"));
                h().Wait(1.1f);
            }
            break;
        case 2: {  // the plug brought to the tummy
            const engine::Vec3 tummy = Position("Baby/Tummy");
            ASSERT_TRUE(h().Drag("Connector", Vec2{tummy.x + 0.3f, tummy.y + 1.5f}, 0.6f));
            break;
        }
        case 3:  // both shapes slid out past their lines
            for (const auto& [shape, toX] : {std::pair{"LeftV", -5.f}, std::pair{"RightV", 5.f}}) {
                const auto* grip = Get<engine::BoxCollider2D>(shape);  // dragged by the middle of its collider
                ASSERT_NE(grip, nullptr) << shape;
                ASSERT_TRUE(h().Drag(shape, Vec2{toX + grip->offset.x, Position(shape).y}, 0.5f));
            }
            break;
        case 4:  // one stroke down the seam
            ASSERT_TRUE(h().Drag("DoubleBaby/CutTop", "DoubleBaby/CutBottom", 0.4f));
            break;
        default: FAIL() << "no solution for level " << id;
        }
    }
    bool PassPanelOpen() const {
        engine::Animator* anim = AnimatorOf("PassUI");
        return anim && anim->GetBool("IsOpen");
    }
    // The level's scene opened from its card, the overlay lifted, solved, and the pass shown
    // and recorded.
    void PlayLevel(int id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const std::string scene = "1_" + std::to_string(id);
        ASSERT_TRUE(h().UntilScene(scene, 8));
        h().Wait(1.0f);
        EXPECT_EQ(MainController::instance()->currentLevelId, id);
        EXPECT_TRUE(h().ExpectPref("PassState" + std::to_string(id), kStoredFalse));
        SolveLevel(id);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h().RunUntil([&] { return PassPanelOpen(); }, 6));
        EXPECT_TRUE(h().ExpectPref("PassState" + std::to_string(id), kStoredTrue));
        EXPECT_TRUE(h().ExpectPref("SpotlightState" + std::to_string(id + 1), kStoredTrue));
        EXPECT_TRUE(h().ExpectPref("levelSchedule", id));
        EXPECT_TRUE(h().ExpectScene(scene));
    }
    int CardLevel() const {
        auto* card = Get<Amberlane::UI::UI_Transitions>("TransitionsCanvas/Transitions");
        return card ? card->currentId : -1;
    }
    // Continue on the pass panel: the next level's card in "Transitions".
    void Continue(int nextId) {
        SCOPED_TRACE("continue to level " + std::to_string(nextId));
        h().Wait(1.0f);  // the panel has finished opening
        ASSERT_TRUE(h().Tap("ContinueButton"));
        ASSERT_TRUE(h().UntilScene("Transitions", 4));
        h().RunFrames(1);
        EXPECT_EQ(CardLevel(), nextId);
        engine::Animator* card = AnimatorOf("TransitionsCanvas/Transitions");
        ASSERT_NE(card, nullptr);
        h().RunFrames(2);
        EXPECT_TRUE(card->IsInState("LevelOpen"));
    }

    // The whole first launch, boot to level 5 after level 4.
    void PlayNewGame() {
        ASSERT_TRUE(Launch());
        ASSERT_TRUE(h().UntilScene("Menu", 15));
        // Nothing stored yet: a new player.
        EXPECT_FALSE(h().ExpectPref("isFirstStartGame", StoredValue(0)));
        MainController* main = MainController::instance();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->IsLevelZeroNotCleared());

        // The start painting opens the prologue, once the black overlay has lifted off it.
        h().Wait(0.8f);
        ASSERT_TRUE(h().Tap("StartPainting"));
        ASSERT_TRUE(h().UntilScene("0_1", 3));
        h().RunFrames(1);
        {
            SCOPED_TRACE("prologue");
            PlayPrologue();
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(h().ExpectPref("isFirstStartGame", StoredValue(0)));
        EXPECT_TRUE(h().ExpectPref("IsUnlockChapter", StoredValue(1)));

        // Back on the start screen, slowly; the chapter panel opens by itself and unlocks
        // chapter 1.
        ASSERT_TRUE(h().UntilScene("Menu", 5));
        h().RunFrames(1);
        engine::Animator* black = AnimatorOf("MenuCanvas/BlackScreen");
        ASSERT_NE(black, nullptr);
        EXPECT_TRUE(black->GetBool("IsSlowlyOpen"));
        EXPECT_FALSE(main->isSlowlyOpenInStartScene);
        h().Wait(0.3f);
        EXPECT_TRUE(black->IsInState("SlowlyOpen"));
        ASSERT_TRUE(h().UntilActive("Chapter1", 3));
        EXPECT_TRUE(h().ExpectLog("[Chapter] Chapter will be opened, Chapter: 1"));
        EXPECT_TRUE(Amberlane::UI::UIManager::Instance()->IsShowingUI());
        EXPECT_TRUE(h().ExpectField("Chapter1", "ChapterUI", "isChapterOpened", false));
        ASSERT_TRUE(h().RunUntil([&] { return bool(h().ExpectPref("IsUnlockChapter", StoredValue(0))); }, 10));
        EXPECT_TRUE(h().ExpectField("Chapter1", "ChapterUI", "isChapterOpened", true));
        EXPECT_TRUE(h().ExpectField("Chapter2", "ChapterUI", "isChapterUnlocked", false));

        // Chapter 1's gallery, facing painting 1; its start opens the chapter card.
        ASSERT_TRUE(h().Tap("Chapter1"));
        ASSERT_TRUE(h().UntilScene("ChooseLevel", 3));
        h().Wait(1.2f);
        EXPECT_TRUE(h().ExpectField("LevelItemController", "LevelItemController", "currentDisplayId", 1));
        ASSERT_TRUE(h().Tap("StartButton"));
        ASSERT_TRUE(h().UntilScene("Transitions", 3));
        h().RunFrames(1);
        EXPECT_EQ(CardLevel(), 1);
        engine::Animator* card = AnimatorOf("TransitionsCanvas/Transitions");
        ASSERT_NE(card, nullptr);
        h().RunFrames(2);
        EXPECT_TRUE(card->IsInState("ChapterOpen"));

        for (int id = 1; id <= 4; ++id) {
            PlayLevel(id);
            if (HasFatalFailure()) return;
            Continue(id + 1);
            if (HasFatalFailure()) return;
        }

        // Level 5's card opens its scene, with the level's music.
        ASSERT_TRUE(h().UntilScene("1_5", 8));
        EXPECT_TRUE(h().ExpectMusic("Music_track_3"));
        EXPECT_TRUE(h().ExpectPref("levelSchedule", 4));
        EXPECT_TRUE(h().ExpectPref("IsUnlockChapter", StoredValue(0)));
        h().Wait(1.0f);
        EXPECT_TRUE(h().ExpectScene("1_5"));
    }

private:
    std::unique_ptr<harness::Harness> run_;
};

TEST_F(Flow_NewGame, FromBootThroughThePrologueAndLevelsOneToFour) { PlayNewGame(); }

TEST_F(Flow_NewGame, TheNextLaunchFacesPaintingFiveInChapterOnesGallery) {
    PlayNewGame();
    if (HasFatalFailure()) return;
    DataFiles files;
    ASSERT_TRUE(Snapshot(files));

    // A new launch on those files: no prologue, no unlock, the chapter panel from its
    // painting, and the gallery walks to the first painting not yet played.
    ASSERT_TRUE(Launch(&files));
    ASSERT_TRUE(h().UntilScene("Menu", 15));
    EXPECT_TRUE(h().ExpectPref("levelSchedule", 4));
    MainController* main = MainController::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->IsLevelZeroNotCleared());
    EXPECT_FALSE(main->isNeedUnlockChapter());
    h().Wait(2.1f);
    EXPECT_FALSE(Amberlane::UI::UIManager::Instance()->IsShowingUI());
    ASSERT_TRUE(h().Tap("ChapterPainting"));
    ASSERT_TRUE(h().UntilActive("Chapter1", 3));
    h().Wait(0.5f);
    ASSERT_TRUE(h().Tap("Chapter1"));
    ASSERT_TRUE(h().UntilScene("ChooseLevel", 3));
    h().Wait(1.05f);
    EXPECT_TRUE(h().ExpectField("LevelItemController", "LevelItemController", "currentDisplayId", 5));
    EXPECT_TRUE(h().ExpectField("LevelItemController", "LevelItemController", "levelIndex", 5));
    EXPECT_TRUE(h().ExpectPref("levelSchedule", 4));
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(h().ExpectPref("PassState" + std::to_string(id), kStoredTrue)) << id;
    EXPECT_TRUE(h().ExpectPref("PassState5", kStoredFalse));
    EXPECT_TRUE(h().ExpectPref("SpotlightState5", kStoredTrue));
}

}  // namespace
