#pragma once
// Level 25, the moth in the tummy: a cut along the dotted line opens the tummy and shows a
// broken chain inside with its loose link. Tapped, the link goes back into its gap; the
// cocoon on the chain lets its moth out, the girl smiles, and the level is passed.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level25Controller : public LevelInfomation {
public:
    engine::Handle<engine::GameObject> Crack;
    engine::Handle<engine::GameObject> smile;
    engine::Handle<engine::GameObject> link;
    engine::Handle<engine::GameObject> linkCollider;  // carries the link's box collider
    engine::Handle<engine::TweenAnimation> linkDoanim;

    // Scene handlers.
    void OnTummyCut();    // the tummy's cut
    void OnSetLinkPos();  // a tap on the link
    void OnSetMoth();     // the end of the link's move

private:
    bool isMothOut_ = false;
};

}  // namespace Amberlane::Level
