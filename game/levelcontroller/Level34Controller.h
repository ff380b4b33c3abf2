#pragma once
// Level 34, the drop fish. Drops hang over the water; each one that falls adds a part to the
// fish below: first the red drop brings the body, then five times the player picks the left
// or the right drop, one carrying the right part and one a wrong one (the middle drop clears
// the fish). After the sixth drop the fish is judged: whole and right, it swims off; with any
// wrong part it is washed away and built again from the body.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"
#include "game/level/LevelInfomation.h"
#include "game/levelitem/Level34Drops.h"

namespace Amberlane::Level {

class Level34Controller : public LevelInfomation {
public:
    static constexpr int32_t kParts = 5;
    static constexpr int32_t kJudged = kParts + 1;  // the body and five parts have landed

    std::vector<Lv34Answer> leftAnswer;  // per step 1-5: does the left drop carry the right part
    engine::Handle<engine::Animator> dropsAnim;
    engine::Handle<Level34Drops> leftDrops, midDrops, rightDrops;
    engine::Handle<engine::GameObject> fish, fish_Animation;
    std::vector<engine::Handle<engine::Collider2D>> dropsCollider;
    engine::Handle<engine::ParticleSystem> bomb;
    engine::Handle<engine::SpriteRenderer> dee;
    engine::AssetRef<engine::SpriteAsset> resetDropsSprite, redDropsSprite;
    std::vector<engine::AssetRef<engine::SpriteAsset>> correctDropsSprite, wrongDropsSprite;  // per step 1-5
    engine::Handle<engine::GameObject> fishBody;
    std::vector<engine::Handle<engine::GameObject>> correctFishSprite, wrongFishSprite;  // per step 1-5
    engine::Color resetDropColor = engine::Color::White();
    std::vector<engine::Color> dropColor;  // per step 0-5
    int32_t currentStatus = 0;
    engine::Handle<engine::GameObject> recordFish;  // the part the falling drop brings
    bool isReset = false;
    bool isPass = false;

    void Start() override;

    // Called by a tapped drop.
    void OnDropsClick(Lv34Answer answer, Lv34Direction direction);
    // Relayed from the drops' animation.
    void OnSetFish();
    void OnSetDrops();
    // Scene handlers: the drops may be tapped, or not.
    void OpenCollider();
    void CloseCollider();

private:
    void Judge();
    void ResetFish();
    void Tint(const engine::Color& c);
    bool AllCorrectShown() const;
};

}  // namespace Amberlane::Level
