#pragma once
// The player's progress: one record per level (passed, lit) kept in table order and mirrored
// into the stored preferences, plus the highest chapter and the highest level passed.
// The two flags are stored inverted (1 = not lit / not passed), as saved games have them.
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/level/Chapters.h"
#include "game/savedata/SaveData.h"

namespace Amberlane::Controller {

class SaveController {
public:
    // Created on first access and kept for the run.
    static SaveController& instance();

    // Progress changed while one is alive (records, chapter, the main controller's marks)
    // reaches the disk in one write when the outermost ends; a failed write is logged and
    // kept in memory for the next one.
    using Batch = engine::Preferences::Batch;

    // Loads the records, creating them from the level table on the first run.
    void Initialize();

    bool GetPassState(int id) const;
    bool GetSpotLightState(int id) const;
    // Writes `passState` to the flag that saveOption selects; a pass also lights the next
    // painting and raises "levelSchedule". Unknown ids are ignored.
    void SaveData(int id, bool passState, SaveOption saveOption);

    int GetLevelSchedule() const;
    int GetChapter() const;
    void SaveChapter();
    bool HasKey(const std::string& key) const;
    // Erases the whole preference store and forgets the records until the next start.
    void DeleteAllData();

    const std::vector<Controller::SaveData>& AllData() const { return allData; }

    static constexpr int kLastPaintingId = Level::Chapters::kLastPainting;  // the record after it is the epilogue's

private:
    void Load();
    // The records stored, counted up to the highest "ID" key below limit.
    size_t StoredRecords(size_t limit) const;
    // A stored count that disagrees with the records: keep the file's copy, keep the records,
    // add the levels they lack and write a count that agrees.
    void Repair(const std::vector<int>& table);
    std::string DescribeCount() const;
    void Create();
    void WriteAll();
    std::vector<Controller::SaveData> allData;
};

}  // namespace Amberlane::Controller
