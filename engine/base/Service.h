#pragma once
// Process-wide services (audio, text, console...) that the app starts, ticks once a frame
// and stops. They start and tick in the order they were installed (InstallEngine, then the
// game's own install) and stop in reverse.
#include <vector>

namespace engine {

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void Start(bool headless) {}
    virtual void Update(float unscaledDt) {}  // after the world's frame
    virtual void Stop() {}
};

// Appends a service (installing it again is harmless).
void InstallService(EngineService& service);
const std::vector<EngineService*>& Services();

}  // namespace engine
