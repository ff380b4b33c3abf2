#pragma once
// A juicer worked by holding its button: once the lid is on, holding runs the juicer and
// counts the seconds held (never reset); letting go after `passTime` seconds in all finishes it.
// The levels with a juicer say what starting and finishing do. A hold gauge, where the scene
// has one, fills along x with the seconds held, so the player sees that holding counts.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class JuicerPress : public engine::Component {
public:
    engine::AssetRef<engine::SpriteAsset> down, up;  // the button's two looks
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> holdGauge;  // optional; its x scale runs 0..1
    float passTime = 5.0f;  // seconds held in all
    float timer = 0;        // seconds held so far
    bool isPress = false;
    bool startTimer = false;  // the lid is on

    void Start() override;
    void Update() override;

    // Scene handlers.
    void OnPressDown();
    void OnPressUp();

protected:
    virtual engine::SpriteRenderer* Button() const = 0;
    virtual void OnJuicingStarted() {}
    virtual void OnJuiced() = 0;

private:
    void ShowHeld();
};

}  // namespace Amberlane::Level
