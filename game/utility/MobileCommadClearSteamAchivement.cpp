/*
 * Offers the clear command as a registered handler, gated on the store manager being initialised.
 * Neither path does any work of its own after that check, so both end the same way.
 */
#include "game/utility/MobileCommadClearSteamAchivement.h"

#include "engine/core/Registry.h"
#include "game/gamesystem/SteamManager.h"

namespace Amberlane::Utility {
namespace {
const auto kReg = engine::Register<MobileCommadClearSteamAchivement>("MobileCommadClearSteamAchivement")
                      .Handler("ClearSteamAchievement", &MobileCommadClearSteamAchivement::ClearSteamAchievement);
}  // namespace

void MobileCommadClearSteamAchivement::ClearSteamAchievement() {
    if (!GameSystem::SteamManager::Initialized()) return;
    // A store client would reset its achievements here.
}

}  // namespace Amberlane::Utility
