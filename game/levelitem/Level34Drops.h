#pragma once
// Level 34's drops. Three hang over the fish; each shows the part it would add (or, in the
// middle, the reset) and a tap lets it fall. The drops' animation calls back on landing,
// when the next drops are to be offered, and when they may be tapped again.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level34Controller;

enum class Lv34Answer : int32_t { correct = 0, wrong = 1, reset = 2 };
enum class Lv34Direction : int32_t { left = 0, middle = 1, right = 2 };

class Level34Drops : public engine::Component {
public:
    engine::Handle<Level34Controller> lv34Ctrl;
    engine::Handle<engine::SpriteRenderer> spriteRen;
    Lv34Answer currentAnswer = Lv34Answer::correct;
    Lv34Direction direction = Lv34Direction::middle;  // fixed per drop

    // Scene handler: the tap on the drop.
    void OnClick();

    // What the drop carries from now on.
    void Offer(const engine::AssetRef<engine::SpriteAsset>& look, Lv34Answer answer);
};

// On the drops' animated object: relays the animation's events to the controller.
class Level34DropsCallback : public engine::Component {
public:
    engine::Handle<Level34Controller> lv34Ctrl;

    void OnSetFish();
    void OnSetDrops();
    void OpenCollider();
};

}  // namespace Amberlane::Level
