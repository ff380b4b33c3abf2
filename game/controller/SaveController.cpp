#include "game/controller/SaveController.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/level/LevelManager.h"

namespace Amberlane::Controller {
namespace {

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

std::string Key(const char* prefix, size_t index) { return prefix + std::to_string(index); }

constexpr const char* kDataCount = "DataCount";
constexpr const char* kId = "ID";
constexpr const char* kSpotlight = "SpotlightState";
constexpr const char* kPass = "PassState";
constexpr const char* kLevelSchedule = "levelSchedule";
constexpr const char* kChapter = "Chapter";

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
    allData.clear();
    const int count = Prefs().GetInt(kDataCount, 0);
    if (count <= 0) {
        Create();
        return;
    }
    allData.reserve(size_t(count));
    for (size_t i = 0; i < size_t(count); ++i) {
        Controller::SaveData record;
        record.id = Prefs().GetInt(Key(kId, i), 0);
        record.spotLightState = Prefs().GetInt(Key(kSpotlight, i), 0) == 0;
        record.passState = Prefs().GetInt(Key(kPass, i), 0) == 0;
        allData.push_back(record);
    }
    engine::LogInfo("[SaveManager] Load data, Count: " + std::to_string(allData.size()));
}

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
    if (i == allData.size()) return;

    engine::Preferences& prefs = Prefs();
    const Batch batch("the progress of level " + std::to_string(id));
    if (saveOption == SaveOption::passState) {
        // The last painting has no painting after it (the epilogue follows), and the last
        // record has no record after it.
        if (id != kLastPaintingId && i + 1 < allData.size()) {
            allData[i + 1].spotLightState = passState;
            prefs.SetInt(Key(kSpotlight, i + 1), Stored(passState));
        }
        prefs.SetInt(Key(kPass, i), Stored(passState));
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
    const int chapter = GetChapter() + 1;
    Prefs().SetInt(kChapter, chapter);  // written at once, or with the batch it is part of
    engine::LogInfo("[SaveManager] Save chapter, Chapter: " + std::to_string(chapter));
}

bool SaveController::HasKey(const std::string& key) const { return Prefs().HasKey(key); }

void SaveController::DeleteAllData() {
    Prefs().DeleteAll();
    Prefs().Flush();
    allData.clear();
    engine::LogWarning("[SaveManager] Delete data.");
}

}  // namespace Amberlane::Controller
