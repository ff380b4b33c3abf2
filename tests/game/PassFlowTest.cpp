// A level played to its end through the real input path: the opening, the pass flow in its
// fixed order (chapter end, comic flags, analytics, the record, the level-pass event, the
// panel), continue and back, the back key, and a scene with no level row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TableStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controller/DirectionController.h"
#include "game/controller/GameEventController.h"
#include "game/controller/LanguageManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"
#include "game/eventargs/LevelPassEventArgs.h"
#include "game/level/LevelInfomation.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelUIController.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIManager.h"
#include "WriteCuts.h"
#include "harness/Harness.h"

namespace {

namespace fs = std::filesystem;
using Amberlane::Controller::LevelUIController;
using Amberlane::Controller::MainController;
using Amberlane::Controller::SaveController;
using Amberlane::Controller::SceneController;
using engine::GameObject;
using engine::World;

// The fixture level's script: four things solve it, then it declares the pass after 1 s.
class FixtureLevelController : public Amberlane::Level::LevelInfomation {
public:
    // One flag for each part of the puzzle, so they can be solved in any order; solved latches
    // once all four are set.
    bool bell = false, key = false, cut = false, pumped = false, solved = false;

    void OnBell() { Solve(bell); }
    // The handler is told where the key was dropped; a drop on nothing or on another object, such
    // as the shelf, changes nothing.
    void OnKeyDropped(GameObject* target) {
        if (target && target->name() == "Lock") Solve(key);
    }
    void OnRopeCut() { Solve(cut); }
    void OnPumpDown() { pumpDownAt_ = engine::Time::time; }
    // Measures the hold between the two handlers and needs at least 1.0 s: 1.2 s counts, 0.5 s
    // does not. The time is reset either way, so each release needs a press of its own.
    void OnPumpUp() {
        if (pumpDownAt_ >= 0 && engine::Time::time - pumpDownAt_ >= 1.0) Solve(pumped);
        pumpDownAt_ = -1;
    }

private:
    // Takes the flag by reference so that the handlers share one check. The solved latch keeps the
    // pass from being declared again when a part is repeated after the last one.
    void Solve(bool& part) {
        part = true;
        if (solved || !(bell && key && cut && pumped)) return;
        solved = true;
        OnLevelPass(1.0f);
    }
    // Game time is not negative, so -1 can mean that the pump is not held.
    double pumpDownAt_ = -1;
};

// Registers the script under a type name and its handlers under strings, on top of the base
// class's own fields, so that scene data can refer to them.
engine::Register<FixtureLevelController> Registration() {
    engine::Register<FixtureLevelController> r("FixtureLevelController");
    Amberlane::Level::LevelInfomationFields(r)
        .Handler("OnBell", &FixtureLevelController::OnBell)
        .Handler("OnKeyDropped", &FixtureLevelController::OnKeyDropped)
        .Handler("OnRopeCut", &FixtureLevelController::OnRopeCut)
        .Handler("OnPumpDown", &FixtureLevelController::OnPumpDown)
        .Handler("OnPumpUp", &FixtureLevelController::OnPumpUp);
    return r;
}
// Initialising this constant performs the registration before the tests run, and so before a scene
// that uses the type is loaded.
const auto kReg = Registration();

// A panel that always opens and closes, for the back-key rule.
class FixturePanel : public Amberlane::UI::UIBehaviour {
public:
    bool Show() override { return true; }
    bool Hide() override { return true; }
};

// What the bus and the game knew at the moment the level-pass event went out.
struct AtEvent {
    // -1 is not a level's id, so an event that never came cannot be mistaken for a level.
    int levelId = -1;
    bool recorded = false;
    bool comic = false;
    int chapter = 0;
    bool panelOpen = false;
    size_t logLinesBefore = 0;
};
// The bus is given a plain function, which cannot capture the fixture, so its findings go through
// globals that SetUp resets.
AtEvent gAtEvent;
int gEvents = 0;
// Points at the running fixture's lines between SetUp and TearDown, and is null otherwise.
std::vector<std::string>* gLines = nullptr;

// Takes its snapshot inside the notification, since by the time the test regains control the flow
// has gone on and opened the panel. The cast relies on the function being attached to LevelPass
// alone.
void OnLevelPassEvent(const Amberlane::IEventArgs& args) {
    ++gEvents;
    const auto& pass = static_cast<const Amberlane::LevelPassEventArgs&>(args);
    gAtEvent.levelId = pass.levelID;
    gAtEvent.recorded = SaveController::instance().GetPassState(pass.levelID);
    gAtEvent.comic = MainController::instance()->isPlayComic;
    gAtEvent.chapter = MainController::instance()->CurrentChapter;
    auto* ui = World::Instance().FindObjectOfType<LevelUIController>();
    // A missing level UI or animator counts as a closed panel.
    gAtEvent.panelOpen = ui && ui->animPassUI && ui->animPassUI->GetBool("IsOpen");
    // Line indices start at 0, so a line whose index is below this size was logged before the
    // event.
    gAtEvent.logLinesBefore = gLines ? gLines->size() : 0;
}

// A scene with nothing but a camera, enough for a load to complete.
constexpr const char* kStub = R"({ "objects": [ { "name": "Main Camera", "position": [0, 0, -10],
    "components": [ { "type": "Camera" } ] } ] })";

// Each test plays in a temporary asset folder: the game's own assets are linked in, while the
// scenes are written here. Log lines, scene loads and pass events are collected from before the
// boot.
class PassFlowTest : public testing::Test {
protected:
    void SetUp() override {
        // The world and the directions are global state that an earlier test may have changed.
        World::Instance().Reset();
        Amberlane::Controller::DirectionController::ResetDirections();
        realAssets = engine::AssetRoot();
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/gallery-passflow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        assets = pattern;
        // The game's own assets, with scenes of this test only.
        for (const auto& entry : fs::directory_iterator(realAssets))
            if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        // A real folder, not a link, so that Write puts its files here and not among the game's
        // scenes.
        fs::create_directories(assets / "scenes");
        Write("build.json", R"({ "scenes": ["Boot"] })");
        Write("Boot.json", R"({ "objects": [
            { "name": "MainController", "components": [ { "type": "MainController" }, { "type": "KeepAlive" } ] },
            { "name": "SceneController", "components": [ { "type": "SceneController" }, { "type": "KeepAlive" } ] },
            { "name": "AnalyticsController", "components": [ { "type": "AnalyticsController" }, { "type": "KeepAlive" } ] },
            { "name": "UIManager", "components": [ { "type": "UIManager" } ] } ] })");
        // The places a level can lead to are stubs: the tests check which scene is reached, not
        // what it does.
        for (const char* stub : {"Menu", "ChooseLevel", "Transitions", "Comic"}) Write(std::string(stub) + ".json", kStub);
        std::ifstream in(fs::path(realAssets).parent_path() / "tests/game/fixtures/PassFlowLevel.json");
        level.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(level.empty());
        // One layout under five names. The scene name decides the level row, so 1_15 plays as
        // level 15, while Fixture has no row at all.
        for (const char* name : {"1_7", "1_10", "1_15", "4_10", "Fixture"}) Write(std::string(name) + ".json", level);

        lines.clear();
        gLines = &lines;
        // The sink captures this fixture, so TearDown must remove it. It shares linesMutex with
        // Lines and IndexOf.
        sink = engine::EngineLog::AddSink([this](const engine::LogEntry& e) {
            std::lock_guard lock(linesMutex);
            lines.push_back(e.message);
        });
        gEvents = 0;
        gAtEvent = {};
        Amberlane::Controller::GameEventController::Instance().Attach(Amberlane::GameEventType::LevelPass,
                                                                     &OnLevelPassEvent);
        World::Instance().sceneLoaded.AddListener([this](const std::string& name) { loaded.push_back(name); });
        h = std::make_unique<harness::Harness>();
    }
    // Some tests call this and SetUp again in mid-test to start afresh, so it has to undo
    // everything SetUp did. The event handler and the sink go first, before the state they write
    // to is released.
    void TearDown() override {
        Amberlane::Controller::GameEventController::Instance().Detach(Amberlane::GameEventType::LevelPass,
                                                                     &OnLevelPassEvent);
        engine::EngineLog::RemoveSink(sink);
        gLines = nullptr;
        h.reset();
        World::Instance().Reset();
        engine::TableStore::Clear();
        std::error_code ec;
        // remove_all deletes symbolic links without following them, so the game's real assets
        // stay. The error code keeps a failed clean-up from throwing.
        fs::remove_all(assets, ec);
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(assets / "scenes" / file) << text; }

    // Boots the fixture game and opens a level scene; the overlay has opened after 1 s.
    testing::AssertionResult Open(const std::string& scene, harness::HarnessOptions options = {}) {
        options.assetRoot = assets.string();
        if (auto r = h->Boot(options); !r) return r;
        return Reopen(scene);
    }
    // Opens the level in the game already running, so progress is kept. The loads are cleared once
    // the level is in, which leaves Loads counting those that follow.
    testing::AssertionResult Reopen(const std::string& scene) {
        if (auto r = h->OpenScene(scene); !r) return r;
        loaded.clear();
        h->RunSeconds(1);
        return testing::AssertionSuccess();
    }
    // The player's way through the fixture level.
    void Solve() {
        // The order does not matter to the script, but ending with the pump makes its release the
        // moment the pass is declared. A following 1.1 s run therefore covers the 1 s delay with a
        // little to spare.
        h->Tap("Bell");
        h->Drag("Key", "Lock", 0.4f);
        h->Drag("RopeTop", "RopeBottom", 0.3f);
        h->Hold("Pump", 1.2f);
    }
    // rfind with position 0 matches at the start of the line only, so text found further in does
    // not count.
    std::vector<std::string> Lines(const std::string& prefix) {
        std::lock_guard lock(linesMutex);
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    size_t IndexOf(const std::string& prefix) {
        std::lock_guard lock(linesMutex);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        // The largest size_t stands for not found; it is above any real index, so a missing line
        // on the left of a less-than check fails it.
        return size_t(-1);
    }
    MainController& Main() { return *MainController::instance(); }
    // Looked up anew at each call, because loading a scene replaces the level's objects and a kept
    // reference would dangle.
    LevelUIController& Ui() { return *World::Instance().FindObjectOfType<LevelUIController>(); }
    FixtureLevelController& Level() { return *World::Instance().FindObjectOfType<FixtureLevelController>(); }
    bool PanelOpen() { return Ui().animPassUI->GetBool("IsOpen"); }
    float PanelAlpha() { return h->Find("PassUI")->GetComponent<engine::CanvasGroup>()->alpha; }
    int Loads(const std::string& name) { return int(std::count(loaded.begin(), loaded.end(), name)); }
    // Counts the recorded audio calls of one kind; an empty id matches every id.
    static int Recorded(engine::AudioCallKind kind, const std::string& id = "") {
        int n = 0;
        for (const auto& call : engine::Audio::Recorded()) n += call.kind == kind && (id.empty() || call.id == id);
        return n;
    }

    std::string realAssets, level;
    fs::path assets;
    std::unique_ptr<harness::Harness> h;
    std::mutex linesMutex;
    std::vector<std::string> lines;
    std::vector<std::string> loaded;
    engine::LogSinkId sink = 0;
};

// Ids count from 1 and picture indices from 0, so level 15 has picture 14, in the level script and
// the UI alike.
TEST_F(PassFlowTest, OpeningALevelFillsItsInformationAndReportsTheStart) {
    ASSERT_TRUE(Open("1_15"));
    EXPECT_EQ(Level().id, 15);
    EXPECT_EQ(Level().chapter, 1);
    EXPECT_EQ(Level().pictureIndex, 14);
    EXPECT_EQ(Ui().id, 15);
    EXPECT_EQ(Ui().pictureIndex, 14);
    EXPECT_EQ(Main().currentLevelId, 15);
    EXPECT_EQ(Main().CurrentChapter, 1);
    const std::string narrative = Amberlane::Controller::LanguageManager::GetTranslation("Level/Narrative_15");
    ASSERT_FALSE(narrative.empty());
    EXPECT_EQ(h->Find("Content")->GetComponent<engine::Text>()->text, narrative);
    // Comparing the whole list also proves that the start was reported once.
    EXPECT_EQ(Lines("[FirebaseAnalytics] Level start"),
              std::vector<std::string>{"[FirebaseAnalytics] Level start, Name: 1_15"});
    EXPECT_NE(h->Find("Android_BackButton_Controller"), nullptr);
    EXPECT_TRUE(h->ExpectActive("EdgeMask", false));  // 1920x1080 is less than twice as wide as high
    EXPECT_FALSE(PanelOpen());
}

// At 1080 high the 16:9 design is 1920 wide, which leaves 2400 - 1920 = 480 pixels, 240 a side.
// The right bar therefore starts at 2400 - 240 = 2160.
TEST_F(PassFlowTest, OnAScreenTwiceAsWideTheEdgeMaskCoversWhatLiesBeyondTheDesignWidth) {
    harness::HarnessOptions options;
    options.app.width = 2400;
    options.app.height = 1080;
    options.app.sizeGiven = true;
    ASSERT_TRUE(Open("1_7", options));
    ASSERT_TRUE(h->ExpectActive("EdgeMask"));
    const auto rect = [&](const std::string& bar) {
        GameObject* o = h->Find("LevelBase/EdgeMask/" + bar);
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : std::nullopt;
    };
    // Both bars are checked first, since the lines below dereference the optional.
    ASSERT_TRUE(rect("Left") && rect("Right"));
    EXPECT_FLOAT_EQ(rect("Left")->x, 0);
    EXPECT_FLOAT_EQ(rect("Left")->w, 240);
    EXPECT_FLOAT_EQ(rect("Right")->x, 2160);
    EXPECT_FLOAT_EQ(rect("Right")->w, 240);
    EXPECT_FLOAT_EQ(rect("Right")->h, 1080);
}

// Level 15 takes the longest route: it ends chapter 1, so the pass also raises the chapter, leaves
// an unlock pending and sends continue through the comic.
TEST_F(PassFlowTest, FirstPassOfTheChaptersLastLevelRunsTheWholeFlowInOrderAndContinuesToTheComic) {
    ASSERT_TRUE(Open("1_15"));
    Solve();
    ASSERT_TRUE(Level().solved);
    EXPECT_EQ(gEvents, 0);  // the pass waits its second
    h->RunSeconds(1.1f);
    ASSERT_EQ(gEvents, 1);

    // At the event: already recorded, the comic and the chapter set, the panel not yet open,
    // and the completion reported (as a first pass) before it.
    EXPECT_EQ(gAtEvent.levelId, 15);
    EXPECT_TRUE(gAtEvent.recorded);
    EXPECT_TRUE(gAtEvent.comic);
    EXPECT_EQ(gAtEvent.chapter, 2);
    EXPECT_FALSE(gAtEvent.panelOpen);
    // The report carries the state from before this pass, hence False, although the record is
    // already made when the event goes out.
    const size_t complete = IndexOf("[FirebaseAnalytics] Level complete, Name: 1_15,Pass state: False");
    const size_t chapter = IndexOf("[SaveManager] Save chapter");
    const size_t notify = IndexOf("[GameEventSystem] Notify, event: LevelPass");
    ASSERT_NE(complete, size_t(-1));
    ASSERT_NE(notify, size_t(-1));
    // Together these fix the order of chapter, report and event. A missing chapter line would give
    // the largest index and fail here too.
    EXPECT_LT(chapter, complete);
    EXPECT_LT(complete, notify);
    EXPECT_LT(complete, gAtEvent.logLinesBefore);

    // The records: passed, the next painting lit, chapter 2 earned and its unlock pending.
    auto& progress = SaveController::instance();
    EXPECT_TRUE(progress.GetPassState(15));
    EXPECT_TRUE(progress.GetSpotLightState(16));
    EXPECT_TRUE(h->ExpectPref("Chapter", 2));
    EXPECT_TRUE(h->ExpectPref("IsUnlockChapter", 1));
    // The comic belongs to the chapter just finished, so it is 1 while the stored chapter is
    // already 2.
    EXPECT_EQ(Main().PlayComicChapter, 1);

    // The panel opens with its sound and takes the continue tap once it has settled.
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(h->ExpectSound("U2_Finish"));
    // With the 1.1 s before it this makes 1.7 s from the solution, the wait other tests use before
    // tapping continue.
    h->RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
    EXPECT_EQ(Ui().nextSceneName, "2_1");
    ASSERT_TRUE(h->Tap("ContinueButton"));
    // Continue moves the current level on at once, although the comic is the scene that loads
    // next.
    EXPECT_EQ(Main().currentLevelId, 16);
    EXPECT_EQ(Main().currentSceneName, "2_1");
    h->RunSeconds(1.2f);
    EXPECT_TRUE(h->ExpectScene("1_15"));  // the overlay closes first, then the usual half second
    EXPECT_TRUE(h->UntilScene("Comic", 1));
    EXPECT_EQ(Loads("Comic"), 1);
}

// The chapter, its unlock and the record reach the disk together: a kill at any point of the
// pass's writes leaves the progress as it was before the pass or as it is after it, never a
// raised chapter beside an unpassed level (a replay would raise it again).
TEST_F(PassFlowTest, AKillAnywhereInAChapterEndsPassLeavesTheProgressBeforeOrAfterIt) {
    // The data folder is asked for at every call, because the loop below replaces the harness.
    const auto onDisk = [&] { return gametest::StoredOnDisk(h->dataDir() + "/prefs.json"); };
    engine::StoredValues before, after;
    std::vector<std::string> points;
    ASSERT_TRUE(Open("1_15"));
    Solve();
    // Read after the solution but within the pass's one-second delay, so nothing of the pass is on
    // disk yet.
    before = onDisk();
    {
        // The first run cuts nothing and collects the points at which the pass's writes could be
        // cut; the loop then plays the level once for each.
        gametest::WriteCutter count;
        h->RunSeconds(1.1f);
        points = count.points();
    }
    ASSERT_EQ(gEvents, 1);
    after = onDisk();
    // If the two states were equal or no points were found, the loop below would prove nothing.
    ASSERT_NE(before, after);
    ASSERT_FALSE(points.empty());

    for (size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE("killed at " + points[k]);
        // A fresh game with the same steps brings the writes in the same order, so index k meets
        // the point named in the trace.
        TearDown();
        SetUp();
        ASSERT_TRUE(Open("1_15"));
        Solve();
        // The comparison with the first run holds only if this one starts from the same stored
        // state.
        ASSERT_EQ(onDisk(), before);
        // Created after the solution, so that the cut falls in the pass's own writes and not in
        // those of the opening.
        const gametest::WriteCutter cut{int(k)};
        h->RunSeconds(1.1f);
        // The cut affects the disk alone; the running game still finishes its pass.
        ASSERT_EQ(gEvents, 1);
        EXPECT_TRUE(gametest::BeforeOrAfter(onDisk(), before, after));
    }
}

// A pass that cannot be written (a full disk, a read-only folder) is said in one error line;
// the game plays on with the level passed, the file keeps its last whole state, and the next
// write that succeeds (here the one at quit) carries the whole pass.
TEST_F(PassFlowTest, APassThatCannotBeWrittenIsLoggedKeptAndWrittenByTheNextFlush) {
    ASSERT_TRUE(Open("1_15"));
    const auto onDisk = [&] { return gametest::StoredOnDisk(h->dataDir() + "/prefs.json"); };
    Solve();
    const engine::StoredValues before = onDisk();
    {
        // Index 0 fails the pass at its first write. The block ends the failure, so the later
        // flush can succeed.
        const gametest::WriteCutter full{0};
        h->RunSeconds(1.1f);
        ASSERT_EQ(gEvents, 1);
        EXPECT_EQ(onDisk(), before);
    }
    EXPECT_EQ(Lines("[Preferences] could not write the pass of level 15 to ").size(), 1u);
    EXPECT_TRUE(SaveController::instance().GetPassState(15));
    EXPECT_TRUE(PanelOpen());

    // Nothing is set again before this flush, so what it writes must be what the failed pass left
    // in memory.
    ASSERT_TRUE(engine::Preferences::Instance().Flush());
    const engine::StoredValues now = onDisk();
    EXPECT_EQ(now.at("Chapter"), engine::StoredValue(2));
    EXPECT_EQ(now.at("IsUnlockChapter"), engine::StoredValue(1));
    // The file holds 0 for a level that GetPassState reports as passed, so 0 must not be read as
    // unpassed here. at() also demands that the key exists.
    EXPECT_EQ(now.at("PassState15"), engine::StoredValue(0));
    EXPECT_EQ(now.at("SpotlightState16"), engine::StoredValue(0));
}

// What the records hold and where the player goes are separate: a replay leaves the first alone
// but still sets the current chapter and the comic.
TEST_F(PassFlowTest, ReplayingTheChaptersLastLevelRaisesNothingButStillMovesOnAndPlaysTheComic) {
    ASSERT_TRUE(Open("1_15"));
    Solve();
    h->RunSeconds(1.1f);
    ASSERT_EQ(gEvents, 1);
    // What the comic and the chapter panel would have done before the player came back.
    Main().isPlayComic = false;
    Main().SetUnlockChapter(0);

    ASSERT_TRUE(Reopen("1_15"));
    // Opening the level sets the current chapter back to the level's own, so the 2 checked later
    // comes from the second pass.
    EXPECT_EQ(Main().CurrentChapter, 1);
    Solve();
    h->RunSeconds(1.1f);
    ASSERT_EQ(gEvents, 2);
    EXPECT_TRUE(h->ExpectPref("Chapter", 2));          // not raised again
    EXPECT_TRUE(h->ExpectPref("IsUnlockChapter", engine::StoredValue(0)));  // nothing pending
    EXPECT_EQ(Main().CurrentChapter, 2);               // but the player still moves on
    EXPECT_TRUE(Main().isPlayComic);
    // A level passed before is reported as extra, with state True, and not as another completion.
    EXPECT_EQ(Lines("[FirebaseAnalytics] Level extra"),
              std::vector<std::string>{"[FirebaseAnalytics] Level extra, Name: 1_15,Pass state: True"});
    h->RunSeconds(0.6f);
    ASSERT_TRUE(h->Tap("ContinueButton"));
    EXPECT_TRUE(h->UntilScene("Comic", 3));
}

// The first check comes about 0.1 s after the pass and the next at 1.9 s, still in the level; the
// 0.4 s that follow take in the 2 s mark.
TEST_F(PassFlowTest, TheLastPaintingOpensTheComicTwoSecondsLaterWithoutAPanel) {
    ASSERT_TRUE(Open("4_10"));
    Solve();
    h->RunSeconds(1.1f);
    ASSERT_EQ(gEvents, 1);
    EXPECT_EQ(Main().PlayComicChapter, 4);
    EXPECT_TRUE(Main().isPlayComic);
    EXPECT_FALSE(PanelOpen());
    h->RunSeconds(1.8f);
    EXPECT_TRUE(h->ExpectScene("4_10"));
    EXPECT_TRUE(h->UntilScene("Comic", 0.4f));
    EXPECT_EQ(SaveController::instance().GetChapter(), 1);  // not a chapter's end in the records
}

// Levels 7 and 8 share their music, so continue pauses nothing; 10 and 11 do not, so there is one
// pause with a 2.5 s fade.
TEST_F(PassFlowTest, ContinueKeepsSharedMusicAndFadesAnyOther) {
    const struct {
        const char* scene;
        int pauses;
        const char* next;
    } cases[] = {{"1_7", 0, "1_8"}, {"1_10", 1, "1_11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        ASSERT_TRUE(Open(c.scene));
        // Starts the level's own track explicitly, so that there is music to keep or to fade.
        engine::Audio::PlayMusic(Amberlane::Level::LevelManager::GetBackgroundMusicId(Level().id));
        Solve();
        h->RunSeconds(1.7f);
        // Drops the calls made so far, leaving those that the continue tap causes.
        engine::Audio::ClearRecorded();
        ASSERT_TRUE(h->Tap("ContinueButton"));
        EXPECT_EQ(Recorded(engine::AudioCallKind::PauseMusic), c.pauses);
        for (const auto& call : engine::Audio::Recorded()) {
            if (call.kind == engine::AudioCallKind::PauseMusic) { EXPECT_FLOAT_EQ(call.fade, 2.5f); }
        }
        EXPECT_EQ(Main().currentSceneName, c.next);
        EXPECT_TRUE(h->UntilScene("Transitions", 2));
    }
}

// The unlock is planted before the boot, and 1_7 does not end its chapter, so the flag alone turns
// continue away from the next level.
TEST_F(PassFlowTest, APendingUnlockSendsContinueToTheMenu) {
    ASSERT_TRUE(Open("1_7", {.prefs = {{"IsUnlockChapter", 1}}}));
    Solve();
    h->RunSeconds(1.7f);
    ASSERT_TRUE(h->Tap("ContinueButton"));
    EXPECT_TRUE(h->UntilScene("Menu", 2));
}

TEST_F(PassFlowTest, BackPressedTwiceQuitsOnceAndReturnsToTheSamePainting) {
    ASSERT_TRUE(Open("1_7"));
    ASSERT_TRUE(h->Tap("BackButton"));
    // The result of this tap is left unchecked; what counts is that it adds no second report and
    // no second load.
    h->Tap("BackButton");
    EXPECT_EQ(Lines("[FirebaseAnalytics] Level quit"),
              std::vector<std::string>{"[FirebaseAnalytics] Level quit, Name: 1_7"});
    auto* scenes = SceneController::instance();
    EXPECT_TRUE(scenes->isBackToGallery);
    // The gallery is given the zero-based picture, so level 7 returns to 6.
    EXPECT_EQ(scenes->backToId, 6);
    EXPECT_TRUE(Ui().animBlackScreen->IsInState("QuickClose"));
    // The load is due after 1 + 0.5 = 1.5 s: at 1.3 s the level is still there, and by 1.8 s the
    // gallery must be.
    h->RunSeconds(1.3f);
    EXPECT_TRUE(h->ExpectScene("1_7"));  // 1 s, then the scene controller's half second
    EXPECT_TRUE(h->UntilScene("ChooseLevel", 0.5f));
    // Leaves time for a second load to show itself, had the second tap queued one.
    h->RunSeconds(1);
    EXPECT_EQ(Loads("ChooseLevel"), 1);
}

// The pass has already chosen a next level here, yet back must win: the gallery loads and the
// transition does not.
TEST_F(PassFlowTest, BackFromTheOpenPassPanelStillLeavesForTheGallery) {
    ASSERT_TRUE(Open("1_7"));
    Solve();
    h->RunSeconds(1.7f);
    ASSERT_TRUE(PanelOpen());
    ASSERT_TRUE(h->Tap("BackButton"));
    EXPECT_TRUE(h->UntilScene("ChooseLevel", 2));
    EXPECT_EQ(Loads("Transitions"), 0);
}

TEST_F(PassFlowTest, TheBackKeyActsOnceAndNotWhileAPanelIsOpen) {
    ASSERT_TRUE(Open("1_7"));
    // The panel only needs some object in the scene to live on; the bell plays no part in this
    // test.
    auto* panel = h->Find("Bell")->AddComponent<FixturePanel>();
    auto* ui = Amberlane::UI::UIManager::Instance();
    ui->ShowUI(*panel);
    ASSERT_TRUE(ui->IsShowingUI());
    ASSERT_TRUE(h->Key(engine::Key::Escape));  // closes the panel; the level ignores it
    EXPECT_FALSE(ui->IsShowingUI());
    EXPECT_FALSE(Ui().isBackTrigger);
    ASSERT_TRUE(h->Key(engine::Key::Escape));  // dead for the rest of the level
    // Longer than the 1.5 s a back takes, so a load set off by either key press would have shown.
    h->RunSeconds(2);
    EXPECT_TRUE(h->ExpectScene("1_7"));
    EXPECT_TRUE(Lines("[FirebaseAnalytics] Level quit").empty());
    ASSERT_TRUE(h->Tap("BackButton"));  // the on-screen button still works
    EXPECT_TRUE(h->UntilScene("ChooseLevel", 2));
}

TEST_F(PassFlowTest, TheBackKeyGoesBackLikeTheButton) {
    ASSERT_TRUE(Open("1_7"));
    ASSERT_TRUE(h->Key(engine::Key::Escape));
    EXPECT_EQ(Lines("[FirebaseAnalytics] Level quit").size(), 1u);
    EXPECT_TRUE(h->UntilScene("ChooseLevel", 2));
}

// The rope is cut when dragged from either end, so bell and cut are set, while the key and the
// pump stay open and hold the pass back.
TEST_F(PassFlowTest, HalfSolvedIsNotSolved) {
    ASSERT_TRUE(Open("1_7"));
    h->Tap("Bell");
    h->Drag("Key", "Shelf", 0.4f);       // not the lock
    h->Tap("RopeTop");                   // a tap is no cut
    h->Hold("Pump", 0.5f);               // too short
    h->Drag("RopeBottom", "RopeTop", 0.3f);
    h->RunSeconds(2);
    EXPECT_FALSE(Level().solved);
    EXPECT_TRUE(Level().cut);
    EXPECT_FALSE(Level().key);
    EXPECT_FALSE(Level().pumped);
    EXPECT_EQ(gEvents, 0);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(PassFlowTest, ASecondPassCallRunsNoSecondFlow) {
    ASSERT_TRUE(Open("1_15"));
    Solve();
    // Comes while the first pass is still waiting its second, so the level must count as passed
    // from the call on, not from the event. A zero delay would otherwise overtake the first.
    Level().OnLevelPass(0);  // a level script that declares its pass twice
    h->RunSeconds(1.5f);
    EXPECT_EQ(gEvents, 1);
    // A second flow would report the completion again and could raise the chapter once more.
    EXPECT_EQ(Main().CurrentChapter, 2);
    EXPECT_EQ(Lines("[FirebaseAnalytics] Level complete").size(), 1u);
    EXPECT_TRUE(engine::EngineLog::Contains("[LevelInfomation] Level 15 is already passed; ignoring another pass"));
}

// The puzzle works without a row, so the script reaches solved and declares its pass; it is the
// base class that must let it come to nothing.
TEST_F(PassFlowTest, ASceneWithNoLevelRowStopsWithAnErrorAndNeverPasses) {
    ASSERT_TRUE(Open("Fixture"));
    EXPECT_TRUE(engine::EngineLog::Contains("[LevelInfomation] No level row for scene \"Fixture\""));
    EXPECT_TRUE(Lines("[FirebaseAnalytics] Level start").empty());
    Solve();
    ASSERT_TRUE(Level().solved);
    h->RunSeconds(2);
    EXPECT_EQ(gEvents, 0);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Lines("[FirebaseAnalytics] Level complete").empty());
    // Without a row there is no id to record under, and the pass must not end up under 0 instead.
    EXPECT_FALSE(SaveController::instance().GetPassState(0));
    ASSERT_TRUE(h->Tap("BackButton"));  // the player can still leave
    EXPECT_TRUE(h->UntilScene("ChooseLevel", 2));
}

}  // namespace
