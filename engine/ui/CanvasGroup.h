#pragma once
// Fades and gates a whole subtree: alpha multiplies down nested groups; interactable and
// blocksRaycasts hold only when every group above agrees (unless a group ignores its
// parents). With blocksRaycasts off the subtree is invisible to the pointer: touches pass
// through to whatever is underneath, UI or world.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

// What the groups above an object (and on it) allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Folds in one more group, lower in the tree than those already folded.
    void Apply(const CanvasGroup& group);
};

// Walks from the object to the root; enabled groups count (one per object).
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
