/*
 * Registers the component under its name, with no fields or handlers.
 */
#include "game/gamesystem/SteamManager.h"

#include "engine/core/Registry.h"

namespace Amberlane::GameSystem {
namespace {
const auto kReg = engine::Register<SteamManager>("SteamManager");
}  // namespace
}  // namespace Amberlane::GameSystem
