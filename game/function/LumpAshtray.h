#pragma once
// The lump-making ashtray that levels share: things dropped into its slots are pounded by a
// stick into one lump, the lump is dragged away to be smoked, and whatever went in is given
// back from templates. SlotAshtray is the ashtray (its slots, and a press that shrinks the
// first two slots' contents and empties it); the functions below are the steps around it.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"

namespace Amberlane::Function {

class SlotAshtray : public engine::Component {
public:
    static constexpr float kShrinkTime = 0.35f;  // seconds

    std::vector<engine::Handle<engine::GameObject>> connectTarget;  // the slots, in order; free without a child

    // The first free slot, or null.
    engine::GameObject* FirstEmptySlot() const;
    // What lies in a slot (its first child), or null.
    engine::GameObject* ItemIn(size_t slot) const;
    // Shows or hides what lies in the slots.
    void SetActiveItems(bool active) const;
    // Takes everything out of the slots (the slots read free at once) and destroys it.
    void DestroyItems() const;
    // A press is emptying the ashtray.
    bool isEmptying() const { return isEmptying_; }

    void OnMouseDown() override;

protected:
    // Whether a press may empty the ashtray now.
    virtual bool CanEmpty() const = 0;
    // The shrink is over: give everything back.
    virtual void Empty() = 0;

private:
    engine::Sequence EmptyAfterShrink();
    bool isEmptying_ = false;
};

namespace Lump {

// The lump is out (its object is active).
bool IsShown(const engine::SpriteRenderer* lump);
// Hides the lump and puts it on its drag's glue target, its home.
void HideAtHome(engine::SpriteRenderer* lump);
// One new object from each template, where the template stands; the list is emptied.
void GiveBack(std::vector<engine::Handle<engine::GameObject>>& templates);
// The still stick or the pounding one (which then plays its "Smash").
void ShowStick(engine::GameObject* stick, engine::GameObject* armature, bool still);
// The smoker draws on the lump: the smoke's tweens with the id "1" start over, the puffs play.
void Smoke(engine::SpriteRenderer* smoke, engine::ParticleSystem* burst, engine::ParticleSystem* cloud);
// A dragged piece glues to the home object of this name, and may be picked up.
void ArmPiece(engine::Component& piece, const char* homeName);
// A dropped piece settles into an ashtray slot and can no longer be dragged.
void PutInSlot(engine::Component& piece, engine::GameObject& slot);

}  // namespace Lump

}  // namespace Amberlane::Function
