#pragma once
// Level 37, the bee queue and the juicer. Bees of three kinds queue in front of the juicer;
// a kind gets in only from its own place in the queue (the head, the second or the third
// place). A tap sends a bee in from its place, makes it hop where it stands, or lets it
// jump forward past one or two bees. Three waves go in; then the lid closes and the button
// must be held for six seconds in all. The reset button puts the wave back as it began.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level37Bee;
class Level37Juicer;

class Level37Controller : public LevelInfomation {
public:
    enum class BeeSort : int32_t { sort1 = 0, sort2 = 1, sort3 = 2 };

    static constexpr int kWaves = 3;

    engine::Handle<engine::TweenAnimation> doPath1, doPath2, doPath3;  // the ways in, per kind
    engine::Handle<engine::TweenAnimation> goOutPath;                   // kept for the scene
    engine::Handle<Level37Juicer> juicer;
    std::vector<BeeSort> set1, set2, set3;  // each wave's kinds, one per place
    engine::Handle<engine::GameObject> bee;  // template
    engine::Handle<engine::Collider2D> resetCollider;
    std::vector<engine::Handle<engine::GameObject>> places;  // index 0: the head, by the juicer
    std::vector<engine::Handle<Level37Bee>> bees;            // the queue now, index = place
    std::vector<engine::Vec3> goOutWayPoint;
    std::vector<engine::Handle<Level37Bee>> recordBees;  // the queue as the wave began
    std::vector<engine::Handle<Level37Bee>> allBees;
    engine::Handle<Level37Bee> recordBee;  // the bee on its way in
    int32_t status = 0;                    // wave, 0 to 2
    int32_t beeBackCount = 0;
    bool isClicked = false;  // a move since the wave began or was reset

    void Start() override;

    // Scene handlers.
    void BeeInTheJuicer();
    void OnReset();

    // Called by the bees.
    void OnBeeClick(Level37Bee* bee);
    void OnBeeBack();
    void OpenBeesCollider();

    // Where a kind gets in, and how far it jumps.
    static int EntryPlace(BeeSort sort) { return int(sort); }
    static int JumpLength(BeeSort sort) { return int(sort); }
    engine::Vec3 PlacePosition(int place) const;

private:
    engine::Sequence Wave();
    engine::Sequence ResetWave();
    void CloseBeesCollider();
    void SetBeesCollider(bool on);
    const std::vector<BeeSort>& WaveSet() const;
    engine::TweenAnimation* PathOf(BeeSort sort) const;
};

}  // namespace Amberlane::Level
