#include "engine/audio/AudioService.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Service.h"

namespace engine {
namespace {

class SoundService : public EngineService {
public:
    void Start(bool headless) override { Audio::Open(AssetPath("audio"), headless); }
    void Update(float unscaledDt) override { Audio::Update(unscaledDt); }
    void Stop() override { Audio::Close(); }
};

}  // namespace

EngineService& AudioService() {
    static SoundService service;
    return service;
}
}  // namespace engine
