// Opens the sound bank when the app starts and ticks delays and fades once a frame.
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Service.h"

namespace engine {
namespace {

class AudioService : public EngineService {
public:
    AudioService() : EngineService(10) { RegisterService(this); }
    void Start(bool headless) override { Audio::Open(AssetPath("audio"), headless); }
    void Update(float unscaledDt) override { Audio::Update(unscaledDt); }
    void Stop() override { Audio::Close(); }
};

AudioService service;

}  // namespace
}  // namespace engine
