#pragma once
// Small components for the fixture scenes. Physics is not linked here, so they read the pointer
// from Input's state the way a player's press would reach them, at their screen point.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

namespace automationtest {

// Counts presses that start within `radius` pixels of the object's screen point and what
// happens to them until the release; a release counts as a tap.
class PointerProbe : public engine::Component {
public:
    float radius = 40;          // pixels
    bool follow = false;        // the object follows the pointer while pressed
    std::string sound;          // played on each tap
    bool rolls = false;         // logs "roll N" (a random number) on each tap
    int loadAfterTaps = 0;      // opens loadScene on this tap
    std::string loadScene;

    int downs = 0, ups = 0;
    int dragFrames = 0;         // frames in which a press on it moved
    float heldSeconds = 0;      // length of the last press, in frames' deltaTime
    engine::Vec2 dropPoint;     // world point of the last release

    void Update() override;

private:
    bool pressed_ = false;
    float held_ = 0;
    engine::Vec2 last_;
};

// Escape toggles the panel; F10 writes a log line; F11 quits the game.
class KeyProbe : public engine::Component {
public:
    engine::Handle<engine::GameObject> panel;
    void Update() override;
};

// Logs what the stores held when the scene woke, so preloads are seen before the first frame.
class BootProbe : public engine::Component {
public:
    void Awake() override;
};

class MusicProbe : public engine::Component {
public:
    std::string music;
    void Start() override;
};

}  // namespace automationtest
