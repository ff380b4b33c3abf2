/*
 * Holds the registered checks and the thorough flag; the list is a function-local static, so
 * static objects in other files can register before this file's own globals are set up.
 */
#include "engine/base/DataCheck.h"

namespace engine {

namespace {
std::vector<DataCheck>& Checks() {
    static std::vector<DataCheck> checks;
    return checks;
}
}  // namespace

void RegisterDataCheck(std::string file, std::function<bool()> read) {
    Checks().push_back({std::move(file), std::move(read)});
}

const std::vector<DataCheck>& DataChecks() { return Checks(); }

namespace {
bool thoroughChecks = false;
}  // namespace

void SetThoroughAssetChecks(bool thorough) { thoroughChecks = thorough; }
bool ThoroughAssetChecks() { return thoroughChecks; }

}  // namespace engine
