#pragma once
// The prologue's items. Three of them end their stage themselves (the crying boy, the
// scratched photo, the body pulled up by the rope); the fan, the rope and the camera zoom
// only act, and the scene wires their stage ends.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/ScratchSurface.h"
#include "engine/tween/Tween.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level0Controller.h"

namespace Amberlane::Level {

// The scratched photo: erased past passPerCent and the finger lifted, the stage ends.
class Level0Photo : public engine::Component {
public:
    static constexpr const char* K_AUDIO_SCRATCH = "U1_Scratch";

    engine::Handle<Level0Controller> lv0Ctrl;
    engine::Handle<engine::ScratchSurface> scratchCard;
    engine::Handle<engine::ScratchSurface> eraseProgress;  // reports the erased fraction
    float passPerCent = 80;
    float progress = 0;        // percent erased
    float recordProgress = 0;  // percent when the last scratch sound played
    bool isPass = false;

    void OnEraseProgress(float fraction);

    void Awake() override;
    void Update() override;
};

// The crying boy: he cries while his stage is shown, and the stage ends by itself. A tap
// makes him sob and hop, and changes nothing else.
class Level0Cryboy : public engine::Component {
public:
    static constexpr const char* K_AUDIO_CRY = "L0_Cry";
    static constexpr const char* K_AUDIO_SOB = "U1_Inhale";
    static constexpr float kCryFadeOut = 1;  // seconds
    static constexpr float kSobHeight = 0.18f;  // world units
    static constexpr float kSobTime = 0.12f;    // seconds up, as long down again

    engine::Handle<Level0Controller> level0Controller;
    float cryboyWaitTime = 10;  // seconds

    // Scene handler: a tap on the boy.
    void OnTouched();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Sequence WaitThenEnd();

    float homeY_ = 0;  // local y he hops from and lands on
    engine::Tween sob_;
};

// The body pulled upright by the rope in four pulls; then the stage ends.
class Level0DeadBody : public engine::Component {
public:
    static constexpr int K_STATUS = engine::Animator::StringToHash("Status");
    static constexpr const char* K_AUDIO_PULL = "L0_Rope_Pull";
    static constexpr float kFirstPullWait = 2.5f;  // seconds
    static constexpr int kPulls = 4;

    engine::Handle<Level0Controller> lv0Ctrl;
    engine::Handle<engine::Animator> anim;
    float time = 1.333f;  // seconds per pull

    void Start() override;

private:
    engine::Sequence PullUp();
};

// The ceiling fan: switched on, it spins up from standing still.
class Level0Fan : public engine::Component {
public:
    static constexpr const char* K_AUDIO_FAN = "L0_Fan";
    static constexpr float kFanFadeOut = 0.5f;  // seconds

    engine::Handle<engine::Animator> anim;
    float time = 1.5f;  // seconds to full speed

    void OnPlay();

    void OnDisable() override;

private:
    engine::Tween spinUp_;
};

// The cord that is pulled down: its drag may go down from where it is, never back up.
class Level0Rope : public engine::Component {
public:
    static constexpr float kLowest = -14.4f;  // world y

    engine::Handle<Function::Drag> drag;

    void Update() override;
};

// The third stage's own camera: two zooms in with the black frame closing, then out again.
class Level0Camera : public engine::Component {
public:
    static constexpr float kFrameScale1 = 0.81f;
    static constexpr float kFrameScale2 = 0.6f;
    static constexpr float kFrameScale3 = 1;

    engine::Handle<engine::Camera> lv0Camera;
    engine::Handle<engine::GameObject> blackScreen;  // the frame; its scale follows the zoom
    float time1 = 0, time2 = 0, time3 = 0;            // seconds
    float decrease1 = 0, decrease2 = 0, increase1 = 0;  // world units of orthographic size
    float iniSize = 0;
    float size = 0;

    // Scene handlers.
    void SetSize1();
    void SetSize2();
    void SetSize3();

    void Start() override;

private:
    void ZoomTo(float duration, engine::Ease ease, float frameScale);

    engine::Tween zoom_;
    engine::Tween frame_;
};

}  // namespace Amberlane::Level
