#include "engine/base/Service.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<EngineService*>& List() {
    static std::vector<EngineService*> list;
    return list;
}
}  // namespace

void RegisterService(EngineService* service) {
    auto& list = List();
    if (std::find(list.begin(), list.end(), service) != list.end()) return;
    list.push_back(service);
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
}

const std::vector<EngineService*>& Services() { return List(); }

}  // namespace engine
