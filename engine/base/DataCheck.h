#pragma once
// Data files the game reads besides its scenes (tables, the sound bank, settings, the font
// map...), each with a way to read it as the game does, so `gallery --check` can try every one.
// A read reports its problems as error lines in the log; each becomes one problem of the check.
// Modules register theirs from a static object, like services.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct DataCheck {
    std::string file;            // as the game names it, e.g. "audio/bank.json"
    std::function<bool()> read;  // false when the file can't be used at all
};

void RegisterDataCheck(std::string file, std::function<bool()> read);
const std::vector<DataCheck>& DataChecks();

// While set (`--check`), asset checkers read each asset through instead of only finding it.
void SetThoroughAssetChecks(bool thorough);
bool ThoroughAssetChecks();

}  // namespace engine
