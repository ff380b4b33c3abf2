/*
 * Combines the canvas groups on an object and its ancestors into one GroupState. GroupStateOf
 * climbs from the object to the root, while Apply folds in one group at a time on the way down;
 * for the same enabled groups both give the same result.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
const auto kReg = Register<CanvasGroup>("CanvasGroup")
                      .Field("alpha", &CanvasGroup::alpha)
                      .Field("interactable", &CanvasGroup::interactable)
                      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
                      .Handler("SetAlpha", &CanvasGroup::SetAlpha)
                      .Handler("SetInteractable", &CanvasGroup::SetInteractable)
                      .Handler("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}  // namespace

void GroupState::Apply(const CanvasGroup& group) {
    // Replaces everything folded so far, which is why groups must be applied from root to leaf.
    // Apply doesn't look at enabled, so that check is the caller's.
    if (group.ignoreParentGroups) {
        alpha = group.alpha;
        interactable = group.interactable;
        blocksRaycasts = group.blocksRaycasts;
        return;
    }
    alpha *= group.alpha;
    interactable = interactable && group.interactable;
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

GroupState GroupStateOf(const GameObject& object) {
    // Bottom-up: the products don't care about order, and a group that ignores its
    // parents ends the walk.
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group's ignoreParentGroups doesn't end the walk either.
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Tested after folding, so this group's own values count.
        if (group->ignoreParentGroups) return state;
    }
    return state;
}

}  // namespace engine
