#pragma once
// One of level 35's rabbits: it comes up out of its burrow and goes back down ("IsUp").
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level35Rabbit : public engine::Component {
public:
    static constexpr int K_IS_UP = engine::Animator::StringToHash("IsUp");

    void Start() override;
    void OnUp();
    void OnDown();
    bool isUp();

private:
    engine::Handle<engine::Animator> anim;
};

}  // namespace Amberlane::Level
