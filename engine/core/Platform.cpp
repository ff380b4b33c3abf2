/*
 * Stores one window platform factory for the program; registering again replaces it, and the
 * getter returns it by value.
 */
#include "engine/core/Platform.h"

namespace engine {

namespace {
PlatformFactory& Factory() {
    static PlatformFactory factory;
    return factory;
}
}  // namespace

void RegisterWindowPlatform(PlatformFactory factory) { Factory() = std::move(factory); }
PlatformFactory WindowPlatformFactory() { return Factory(); }

}  // namespace engine
