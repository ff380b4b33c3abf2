#pragma once
// A developer-console command that clears the achievements on the PC store. This build has
// no store client, so the command does nothing; the saved records are never touched by it.
#include "engine/core/Component.h"

namespace Amberlane::Utility {

class MobileCommadClearSteamAchivement : public engine::Component {
public:
    static constexpr const char* kCommand = "clear-steam-achievements";

    void ClearSteamAchievement();
};

}  // namespace Amberlane::Utility
