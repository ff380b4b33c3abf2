#include "engine/audio/AudioService.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Service.h"
#include "engine/storage/DataDir.h"

namespace engine {
namespace {

class SoundService : public EngineService {
public:
    // Decoded music goes to the player's data folder: on disk, where the system can take its
    // pages back, not in the game's memory.
    void Start(bool headless) override { Audio::Open(AssetPath("audio"), headless, DataDirectory()); }
    void Update(float unscaledDt) override { Audio::Update(unscaledDt); }
    void Stop() override { Audio::Close(); }
};

}  // namespace

EngineService& AudioService() {
    static SoundService service;
    return service;
}
}  // namespace engine
