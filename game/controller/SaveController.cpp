/*
 * Holds the level records in memory and mirrors each change into the preferences. Initialize calls
 * Load, which creates the records on a first run, reads them back, or repairs them when the stored
 * count and the stored records disagree. The getters for a level's flags answer from memory, while
 * the level schedule and the chapter are read from the preferences at each call. Initialize has to
 * run before SaveData can find a level.
 */
#include "game/controller/SaveController.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/level/LevelManager.h"

namespace Amberlane::Controller {
namespace {

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

// The index is the record's position in allData, not the level's id: Key("ID", 3) gives "ID3".
std::string Key(const char* prefix, size_t index) { return prefix + std::to_string(index); }

constexpr const char* kDataCount = "DataCount";
constexpr const char* kId = "ID";
constexpr const char* kSpotlight = "SpotlightState";
constexpr const char* kPass = "PassState";
constexpr const char* kLevelSchedule = "levelSchedule";
constexpr const char* kChapter = "Chapter";

// True becomes 0 and false becomes 1. Load undoes this with its == 0 tests, so the two have to
// change together.
int Stored(bool flag) { return flag ? 0 : 1; }

}  // namespace

SaveController& SaveController::instance() {
    static SaveController controller;
    return controller;
}

void SaveController::Initialize() {
    Load();
    engine::LogInfo("[SaveManager] Initialize");
}

void SaveController::Load() {
    // Cleared first, so that a second Initialize doesn't append every record twice.
    allData.clear();
    const std::vector<int> table = Level::LevelManager::GetAllLevelIds();
    if (table.empty()) {
        engine::LogError("[SaveManager] The level table has no rows; the stored progress is left as it is");
        return;
    }
    // The game holds one record per row of the table; a stored count is trusted only when it
    // is that kind of number and agrees with the records stored.
    const size_t stored = StoredRecords(table.size());
    const bool hasCount = Prefs().HasKey(kDataCount);
    const int count = Prefs().GetInt(kDataCount, -1);  // a string reads as -1
    // A first run has no records and either no count or a count of 0. A count of 18 with no
    // records isn't one: it goes on to Repair, which keeps a copy before the levels are written
    // anew.
    if (stored == 0 && (!hasCount || count == 0)) {
        Create();
        return;
    }
    // The count must exist, be positive and match: 18 with 18 records agrees, while a text, read
    // as -1, doesn't.
    const bool agrees = hasCount && count > 0 && size_t(count) == stored;
    for (size_t i = 0; i < stored; ++i) {
        Controller::SaveData record;
        record.id = Prefs().GetInt(Key(kId, i), 0);
        record.spotLightState = Prefs().GetInt(Key(kSpotlight, i), 0) == 0;
        record.passState = Prefs().GetInt(Key(kPass, i), 0) == 0;
        allData.push_back(record);
    }
    // Runs after the loop because Repair works on the records just read into allData.
    if (!agrees) Repair(table);
    engine::LogInfo("[SaveManager] Load data, Count: " + std::to_string(allData.size()));
}

size_t SaveController::StoredRecords(size_t limit) const {
    size_t n = 0;
    // Remembers the highest index found instead of stopping at the first gap, so a lost key
    // doesn't hide the records after it: with "ID0" and "ID2" present the result is 3.
    for (size_t i = 0; i < limit; ++i)
        if (Prefs().HasKey(Key(kId, i))) n = i + 1;
    return n;
}

void SaveController::Repair(const std::vector<int>& table) {
    // The copy has to be made before WriteAll overwrites the stored values. If it can't be, the
    // repair goes on and the log gives the reason.
    const engine::StorageResult kept = Prefs().KeepCopyAside();
    const std::string copy = kept ? "kept a copy as " + kept.preservedCopy
                                  : "a copy could not be kept (" + kept.detail + ")";
    engine::LogError("[SaveManager] Damaged progress: \"" + std::string(kDataCount) + "\" is " +
                     DescribeCount() + " but " + std::to_string(allData.size()) + " records are stored; " + copy +
                     ", keeping the records and adding any level they lack");
    // Levels the stored records lack start unlit and unpassed, in table order.
    for (int id : table) {
        // Compares ids, not positions, and appends what is missing behind the kept records: levels
        // 1, 2, 3 with records 1 and 3 end up as 1, 3, 2.
        bool present = false;
        for (const auto& record : allData) present = present || record.id == id;
        if (!present) allData.push_back({id, false, false, 0});
    }
    WriteAll();
}

std::string SaveController::DescribeCount() const {
    if (!Prefs().HasKey(kDataCount)) return "missing";
    // The control character is a marker for "not a text": getting it back means the count is
    // stored as a number.
    const std::string text = Prefs().GetString(kDataCount, "\x01");
    if (text != "\x01") return "the text \"" + text + "\"";
    // Stored as an int or a float; the int is exact whenever the float says the same.
    const int whole = Prefs().GetInt(kDataCount);
    const float number = Prefs().GetFloat(kDataCount);
    // A stored 18 equals its float and is logged as "18"; a stored 2.5 equals no whole number and
    // is logged as "2.5".
    return float(whole) == number ? std::to_string(whole) : fmt::format("{}", number);
}

// Appends without clearing, so it relies on Load having emptied allData.
void SaveController::Create() {
    for (int id : Level::LevelManager::GetAllLevelIds()) allData.push_back({id, false, false, 0});
    engine::LogInfo("[SaveManager] Get data, Count: " + std::to_string(allData.size()));
    WriteAll();
}

void SaveController::WriteAll() {
    if (allData.empty()) {
        engine::LogError("[SaveManager] Not found Data.");
        return;
    }
    // One file write for the whole set, not one per key.
    engine::Preferences& prefs = Prefs();
    // Count and records reach the disk together, so a later Load doesn't find one without the
    // other.
    const Batch batch("the progress records");
    prefs.SetInt(kDataCount, int(allData.size()));
    for (size_t i = 0; i < allData.size(); ++i) {
        prefs.SetInt(Key(kId, i), allData[i].id);
        prefs.SetInt(Key(kSpotlight, i), Stored(allData[i].spotLightState));
        prefs.SetInt(Key(kPass, i), Stored(allData[i].passState));
    }
}

bool SaveController::GetPassState(int id) const {
    for (const auto& record : allData)
        if (record.id == id) return record.passState;
    // An id without a record counts as not passed, which is also the answer before the records are
    // loaded.
    return false;
}

bool SaveController::GetSpotLightState(int id) const {
    for (const auto& record : allData)
        if (record.id == id) return record.spotLightState;
    return false;
}

void SaveController::SaveData(int id, bool passState, SaveOption saveOption) {
    size_t i = 0;
    while (i < allData.size() && allData[i].id != id) ++i;
    // An unknown id leaves before the batch opens, so nothing is written.
    if (i == allData.size()) return;

    engine::Preferences& prefs = Prefs();
    // Stays open until the function returns, so the next record's light, the pass mark and the
    // schedule go out in one write.
    const Batch batch("the progress of level " + std::to_string(id));
    if (saveOption == SaveOption::passState) {
        // The last painting has no painting after it (the epilogue follows), and the last
        // record has no record after it.
        if (id != kLastPaintingId && i + 1 < allData.size()) {
            // Passing the level at index 3 lights index 4: "SpotlightState4" and "PassState3" both
            // become 0. Memory and preferences are changed side by side, since the getters read
            // memory.
            allData[i + 1].spotLightState = passState;
            prefs.SetInt(Key(kSpotlight, i + 1), Stored(passState));
        }
        prefs.SetInt(Key(kPass, i), Stored(passState));
        // Raised but not lowered: replaying level 3 while the schedule stands at 7 leaves 7.
        if (prefs.GetInt(kLevelSchedule, 0) < id) prefs.SetInt(kLevelSchedule, id);
        allData[i].passState = passState;
    } else if (saveOption == SaveOption::spotLightState) {
        prefs.SetInt(Key(kSpotlight, i), Stored(passState));
        allData[i].spotLightState = passState;
    }
}

int SaveController::GetLevelSchedule() const { return Prefs().GetInt(kLevelSchedule, 0); }

int SaveController::GetChapter() const { return Prefs().GetInt(kChapter, 1); }

void SaveController::SaveChapter() {
    // Without a stored chapter GetChapter gives 1, so the first call stores 2. Each call adds one
    // with no upper limit; call it once per chapter gained.
    const int chapter = GetChapter() + 1;
    Prefs().SetInt(kChapter, chapter);  // written at once, or with the batch it is part of
    engine::LogInfo("[SaveManager] Save chapter, Chapter: " + std::to_string(chapter));
}

bool SaveController::HasKey(const std::string& key) const { return Prefs().HasKey(key); }

void SaveController::DeleteAllData() {
    Prefs().DeleteAll();
    // Flushed so the erasure doesn't wait for a later write. The main controller's marks go too,
    // as they share this store. With allData emptied as well, SaveData ignores every id until the
    // records are loaded again.
    Prefs().Flush();
    allData.clear();
    engine::LogWarning("[SaveManager] Delete data.");
}

}  // namespace Amberlane::Controller
