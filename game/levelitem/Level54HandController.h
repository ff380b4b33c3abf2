#pragma once
// Level 54's clock and its ten hands: the hands creep towards the boy faster and faster;
// the moment the last of them is on its target the scene is decided, survived when that
// comes at timeToSuccess or later, lost when it comes sooner.
//
// A hand counts once however many report its arrival (the hand itself, or a scene event
// naming it), so an arrival is never counted twice.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level54Boy;
class Level54Camera;
class Level54Controller;
class Level54Hand;

class Level54HandController : public engine::Component {
public:
    // From the moment of deciding, in seconds.
    static constexpr float kFinishDelay = 1;
    static constexpr float kRedEyeAt = 13;
    static constexpr float kSuccessBlackAt = 25, kSuccessBlackTime = 7, kMenuAt = 33;
    static constexpr float kFailBlackAt = 4, kFailBlackTime = 0.75f, kReloadAt = 6;
    static constexpr float kNoiseFade = 4;

    engine::Event<> onSuccess;
    engine::Event<> onFailed;
    engine::Handle<Level54Controller> controller;
    engine::Handle<Level54Camera> cam;
    engine::Handle<Level54Boy> boy;
    float elapsedTime = 0;     // seconds since the scene began
    float timeToSuccess = 45;  // seconds the player must hold out
    float startSpeed = 0.1f;   // world units per second
    float currentSpeed = 0;
    float mutiple = 1;         // speed factor at each speed-up
    float timeToSpeedUp = 1;   // seconds between speed-ups
    float timer = 0;           // seconds since the last speed-up
    int32_t seekCount = 0;     // hands on their targets
    bool isAllSeeked = false;  // the outcome is decided

    // A hand has reached its target / has left it. Scene events pass the hand's object.
    void Seek(engine::GameObject* hand);
    void Unseek(engine::GameObject* hand);
    void SpeedUp();

    // Hands join on their first frame; all of them on target decides.
    void Join(Level54Hand& hand);
    bool IsCounted(const Level54Hand& hand) const;
    int HandCount() const;

    void Start() override;
    void Update() override;

private:
    void Decide();
    void Succeed();
    void Fail();
    void Recount();

    std::vector<engine::Handle<Level54Hand>> hands_;
    std::vector<engine::Handle<Level54Hand>> arrived_;
};

}  // namespace Amberlane::Level
