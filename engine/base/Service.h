#pragma once
// Process-wide services (audio, text, console...) that the app starts, ticks once a frame
// and stops. Each module registers its own from a static object.
#include <vector>

namespace engine {

class EngineService {
public:
    explicit EngineService(int order = 0) : order_(order) {}
    virtual ~EngineService() = default;
    int order() const { return order_; }
    virtual void Start(bool headless) {}
    virtual void Update(float unscaledDt) {}  // after the world's frame
    virtual void Stop() {}

private:
    int order_;
};

void RegisterService(EngineService* service);
const std::vector<EngineService*>& Services();

}  // namespace engine
