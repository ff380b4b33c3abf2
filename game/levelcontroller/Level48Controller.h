#pragma once
// Level 48, the number ashtray. Tobacco pieces worth 1, 3, 5 and 6 go into the ashtray's
// slots; the stick pounds them into a lump and the lump goes to the smoker. When the pieces
// add up to the number on the wall, the next number shows; after the last one the level is
// passed. Whatever the sum, the pieces come back to their places.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level48Ashtray;

class Level48Controller : public LevelInfomation {
public:
    static constexpr const char* N_SMOKE_SHIT_COLLIDER = "SmokeShitCollider";
    static constexpr const char* N_RESTART_COLLIDER = "ReStartCollider";

    std::vector<int32_t> numberSequence;  // the targets, in order
    std::vector<engine::Handle<engine::SpriteRenderer>> numberSprite;  // entry k shows with target k
    engine::Handle<engine::SpriteRenderer> pupuRen;       // the lump, with a glued drag
    engine::Handle<engine::SpriteRenderer> smokeShitRen;  // the lump being smoked
    engine::Handle<Level48Ashtray> lv48Ashtray;
    engine::Handle<engine::ParticleSystem> smokeBurst, smokeCouldBrust;
    engine::Handle<engine::GameObject> stick, stick_Armature;
    engine::Handle<engine::GameObject> passColliderWall;
    engine::Handle<engine::Collider2D> ashtaryCollider;
    engine::Handle<engine::GameObject> tobaco_1, tobaco_3, tobaco_5, tobaco_6;  // templates
    engine::Handle<engine::TweenAnimation> anim;  // its tweens "1" smoke
    engine::Handle<engine::ParticleSystem> pupuEffcter;
    int32_t status = 0;         // index of the current target
    int32_t compareNumber = 0;  // the current target
    int32_t answerNumber = 0;   // sum in the ashtray
    std::vector<engine::Handle<engine::GameObject>> spawnBugList;  // one template per piece put in

    void Start() override;

    // Scene handlers.
    void StickClick();
    void OnSmokeShitDead();

    // Called by the items.
    void SetColor(int32_t number);
    void OnSmoke();
    void SpoonClick();
    void GetHitInfo(engine::GameObject* target);
    // The pounding animation's event: the lump comes out. One pound, one lump.
    void MakeLump();

    bool IsLumpShown() const;
    bool isPounding() const { return isPounding_; }

private:
    engine::Sequence PupuRoutine();
    // The listed pieces come back, the ashtray empties and opens again.
    void GiveBack();

    bool isPounding_ = false;  // from the stick's tap to the lump
    bool isSmoking_ = false;   // from the smoker's draw to the end of the smoke
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
