#pragma once
// Measures its own vertical movement and sums it (up is positive, no bound). Something else
// moves the object, usually a Drag limited to y on the same object; max and min are there
// for level scripts to read.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Amberlane::Function {

class Level_Slider_Drag : public engine::Component {
public:
    float max = 0;
    float min = 0;
    engine::Event<> onValueChange;

    float moveValue() const { return moveValue_; }  // world units since creation
    void SetMoveValue(float value) { moveValue_ = value; }
    void OnValue();  // adds this frame's movement to moveValue

    void Awake() override;
    void Update() override;

private:
    float moveValue_ = 0;
    float offset = 0;    // the last world y
    float distance = 0;  // the y change seen this frame
};

}  // namespace Amberlane::Function
