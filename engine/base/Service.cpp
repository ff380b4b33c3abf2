/*
 * Keeps installed services in install order as pointers it does not own, so each must outlive its
 * use; the same address is added once.
 */
#include "engine/base/Service.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<EngineService*>& List() {
    static std::vector<EngineService*> list;
    return list;
}
}  // namespace

void InstallService(EngineService& service) {
    auto& list = List();
    if (std::find(list.begin(), list.end(), &service) == list.end()) list.push_back(&service);
}

const std::vector<EngineService*>& Services() { return List(); }

}  // namespace engine
