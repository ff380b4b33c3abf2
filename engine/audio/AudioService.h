#pragma once
// Opens the sound bank when the app starts and ticks delays and fades once a frame.

namespace engine {

class EngineService;

EngineService& AudioService();

}  // namespace engine
