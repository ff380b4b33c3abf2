#pragma once
// The engine's composition in one place: every frame system in its slot, the services in the
// order they start, and the hooks between modules. The program calls it once before the app
// runs (tests and tools too); calling it again does nothing.
namespace engine {

void InstallEngine();

}  // namespace engine
