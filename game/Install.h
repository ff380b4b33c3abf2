#pragma once
// The game's composition in one place: its services in the order they start, after the
// engine's. main calls it once after engine::InstallEngine (tests and tools too); calling it
// again does nothing.
namespace Amberlane {

void InstallGame();

}  // namespace Amberlane
