/*
 * Keeps a process-wide list of systems it doesn't own, sorted by slot, and derives from it the
 * plain pointer list that callers loop over. Installing and uninstalling rebuild that list, so
 * neither may happen while a caller iterates it. A repeated install returns early and leaves the
 * first slot.
 */
#include "engine/core/System.h"

#include <algorithm>

namespace engine {

namespace {
struct Installed {
    std::vector<std::pair<SystemOrder, EngineSystem*>> slots;
    std::vector<EngineSystem*> ordered;
};

Installed& S() {
    static Installed installed;
    return installed;
}

void Rebuild() {
    auto& s = S();
    // Stable, so systems sharing a slot keep their install order.
    std::stable_sort(s.slots.begin(), s.slots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    s.ordered.clear();
    for (auto& [slot, system] : s.slots) s.ordered.push_back(system);
}
}  // namespace

void InstallSystem(SystemOrder slot, EngineSystem& system) {
    auto& slots = S().slots;
    if (std::any_of(slots.begin(), slots.end(), [&](auto& p) { return p.second == &system; })) return;
    slots.emplace_back(slot, &system);
    Rebuild();
}

void UninstallSystem(EngineSystem& system) {
    std::erase_if(S().slots, [&](auto& p) { return p.second == &system; });
    Rebuild();
}

const std::vector<EngineSystem*>& InstalledSystems() { return S().ordered; }

}  // namespace engine
