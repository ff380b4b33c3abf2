#pragma once
// Level 14, the scratched book. A tap on the closed book opens it behind a black screen.
// Each of its four pages lies under a scratch cover; clearing more than passPerCent of a
// cover turns to the next page, and clearing the fourth plays the last page's animation
// and passes the level.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/ScratchSurface.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level14Controller : public LevelInfomation {
public:
    static constexpr int K_ON_START = engine::Animator::StringToHash("OnStart");
    static constexpr int32_t kLastPage = 3;
    static constexpr float kBookOpenDelay = 1.3f;  // seconds from the tap to the black screen
    static constexpr float kPagePause = 2.0f;      // between the fade-out and the fade-in
    static constexpr float kPassDelay = 6.0f;

    engine::Handle<engine::GameObject> ground1;  // the closed book
    engine::Handle<engine::GameObject> ground2;  // the open book
    engine::Handle<engine::Animator> page4Anim;
    int32_t currentPage = 0;
    std::vector<engine::Handle<engine::GameObject>> Page;  // the art under each cover
    float passPerCent = 80;
    float cardFadeTime = 1.5f;  // seconds
    engine::Handle<engine::GameObject> scratchCardObj;  // the scratch page template
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::AssetRef<engine::SpriteAsset> imageCard;  // the cover of each new page
    // Taken from the current scratch page.
    engine::Handle<engine::ScratchSurface> scratchCardManager;
    engine::Handle<engine::ScratchSurface> scratchCard;
    engine::Handle<engine::ScratchSurface> eraseProgress;
    engine::Handle<engine::SpriteRenderer> scratchSpriteRen;
    float progress = 0;        // percent
    float recordProgress = 0;  // percent when the scratch sound last played
    bool isTurning = false;
    engine::Handle<engine::GameObject> tempScratchCard;

    // Scene handlers.
    void TakeBook();
    void OnChangeGround();
    void OnPass();

    void OnEraseProgress(float fraction);

    void Awake() override;
    void Update() override;

private:
    void MakeScratchPage();
    engine::Sequence TurnPage();
    engine::Sequence FadeCover(float alpha);
    void NewPage();
    void Ending();

    engine::ListenerToken progressToken_ = 0;
    bool isTakingBook_ = false;
};

// On the scratch page template: what the controller takes from each page.
class Level14_ScartachCard : public engine::Component {
public:
    engine::Handle<engine::ScratchSurface> scratchCardManager;
    engine::Handle<engine::ScratchSurface> scratchCard;
    engine::Handle<engine::ScratchSurface> eraseProgress;
    engine::Handle<engine::SpriteRenderer> scratchSpriteRen;
};

}  // namespace Amberlane::Level
