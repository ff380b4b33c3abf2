#pragma once
// The PC store's achievement calls belong here; this build has no store client.
namespace Amberlane::GameSystem {

class SteamSystem {};

}  // namespace Amberlane::GameSystem
