#pragma once
// The PC store's client. This build ships without it: the store is never initialised, so
// achievements stay in the save file and nothing is unlocked on the store.
#include "engine/core/Component.h"

namespace Amberlane::GameSystem {

class SteamManager : public engine::Component {
public:
    static bool Initialized() { return false; }
};

}  // namespace Amberlane::GameSystem
