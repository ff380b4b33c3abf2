#pragma once
// Level 11's items: the bugs that are dropped into the ashtray, the ashtray that gives its
// bugs back when pressed, and the stick whose crushing animation asks for the lump.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace Amberlane::Level {

class Level11Controller;

class Level11Bug : public engine::Component {
public:
    std::string colorName;  // "Red", "Yellow", "Green" or "Blue"

    // Scene handler: the bug has been shown (its appearing animation ends here).
    void SetConnectTarget();
    // The bug's drop report.
    void GetHitInfo(engine::GameObject* target);

private:
    bool subscribed_ = false;
};

class Level11Ashtray : public engine::Component {
public:
    static constexpr float kShrinkTime = 0.35f;  // seconds

    engine::Handle<Level11Controller> lvCtrl;
    std::vector<engine::Handle<engine::GameObject>> connectTarget;  // the slots, in order

    void OnMouseDown() override;

    // The first slot without a bug, or null.
    engine::GameObject* FirstEmptySlot() const;
    // The bug in a slot (its first child), or null.
    engine::GameObject* BugIn(size_t slot) const;
    // A press is giving the bugs back; nothing may be crushed meanwhile.
    bool isEmptying() const { return isEmptying_; }

private:
    engine::Sequence EmptyAshtray();
    bool isEmptying_ = false;
};

class Level11Stick : public engine::Component {
public:
    engine::Handle<Level11Controller> lv11Ctrl;

    // Scene handler: the crushing animation's event.
    void SetPupuRenderer();
};

}  // namespace Amberlane::Level
