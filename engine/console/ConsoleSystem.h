#pragma once
// The log console drawn with Dear ImGui on top of everything, through the SDL renderer: a
// frame system (draws after the world and the UI) and a service (attaches to the log).

namespace engine {

class EngineService;
class EngineSystem;

EngineSystem& ConsoleSystem();
EngineService& ConsoleService();

}  // namespace engine
