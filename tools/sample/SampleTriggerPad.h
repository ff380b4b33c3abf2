#pragma once
// A pad that lights up while something stands in its trigger: its sprite takes litColor
// from the first arrival until the last one leaves, then idleColor again.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace sample {

class SampleTriggerPad : public engine::Component {
public:
    engine::Color idleColor{0.62f, 0.66f, 0.72f, 1};
    engine::Color litColor{0.45f, 0.70f, 0.40f, 1};
    std::string enterSound;  // audio bank id played on each arrival; empty for none
    int occupants = 0;       // colliders inside right now

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Paint();
};

}  // namespace sample
