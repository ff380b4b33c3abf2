/*
 * Translates layer names to sort values and back by scanning one shared table that Define updates
 * or extends.
 */
#include "engine/render/SortingLayer.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
// Built on first call, so static initialisers elsewhere can already use it.
std::vector<std::pair<std::string, int>>& Names() {
    static std::vector<std::pair<std::string, int>> names = {
        {"Background", -100}, {"Default", 0}, {"Foreground", 100}, {"UI", 200}};
    return names;
}
}  // namespace

void SortingLayer::Define(const std::string& name, int value) {
    for (auto& [n, v] : Names())
        if (n == name) { v = value; return; }
    Names().emplace_back(name, value);
}

bool SortingLayer::Lookup(std::string_view name, int& value) {
    for (auto& [n, v] : Names())
        if (n == name) { value = v; return true; }
    return false;
}

// When names share a value the earliest entry wins; a later Define that adds a name may invalidate
// the returned pointer.
const std::string* SortingLayer::NameOf(int value) {
    for (auto& [n, v] : Names())
        if (v == value) return &n;
    return nullptr;
}

}  // namespace engine
