#pragma once
// The flame in level 53's hand. Resting in a wick's trigger for openFireTime lights that
// candle; once both burn and the hand is let go, the level's ending starts. The scene
// forwards the hand's press and release here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level53Controller;

class Level53Fire : public engine::Component {
public:
    static constexpr const char* kLeftWick = "LeftFireCollider";
    static constexpr const char* kRightWick = "RightFireCollider";

    engine::Handle<Level53Controller> lv53Ctrl;
    engine::Handle<engine::GameObject> leftFire;   // the flame on each candle, hidden until lit
    engine::Handle<engine::GameObject> rightFire;
    float openFireTime = 1;  // seconds in a wick's trigger to light it
    float timer = 0;         // seconds in the current trigger
    bool isTimer = false;
    bool isLeftFire = false;
    bool isRightFire = false;
    std::string enterFireName;  // the trigger entered last
    bool isClick = false;       // the player holds the hand

    // Scene handlers: the hand's press and release.
    void OnClickDown();
    void OnClickUp();
    // Both candles burn: the ending starts.
    void GetFireState();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void OpenFire();
};

}  // namespace Amberlane::Level
