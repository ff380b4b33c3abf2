#pragma once
// Level 11, colour smoke. A lamp over the smoker shows the colour he wants. The player drops
// one or two bugs into the ashtray, taps the stick to crush them into a coloured lump, and
// drags the lump into the smoker's pipe (or into the bowl, which gives the bugs back). A lump
// of the wanted colour moves the lamp on to the next colour; after the last one the level is
// passed. The smoker dreams of the lamp's colour, and a hint left idle shows the next move.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"
#include "engine/tween/TweenSet.h"
#include "game/function/IdleHint.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level11Ashtray;

class Level11Controller : public LevelInfomation {
public:
    // The lump's two drop areas.
    static constexpr const char* N_SMOKE_SHIT_COLLIDER = "SmokeShitCollider";
    static constexpr const char* N_RESTART_COLLIDER = "RestartCollider";
    static constexpr int32_t kNoLump = 10;
    // The hint's steps: pick bugs for the lamp's colour, crush them, smoke the lump.
    static constexpr int kHintPick = 0;
    static constexpr int kHintCrush = 1;
    static constexpr int kHintSmoke = 2;
    static constexpr int kHintNone = -1;

    std::vector<int32_t> colorSequence;  // the wanted colours, in order
    engine::Handle<engine::SpriteRenderer> pupuRenderer;  // the lump; its object carries a glued Drag
    engine::Handle<engine::SpriteRenderer> smokeShitRenderer;
    engine::Handle<engine::SpriteRenderer> smokeLightRenderer;
    engine::Handle<engine::SpriteRenderer> wantedRenderer;  // the smoker's dream, in the lamp's colour
    engine::Handle<Function::IdleHint> hint;
    engine::Handle<Level11Ashtray> lv11Ashtray;
    engine::Handle<engine::ParticleSystem> smokeBurst;
    engine::Handle<engine::ParticleSystem> smokeCouldBrust;
    engine::Handle<engine::ParticleSystem> pupuEffcter;
    engine::Handle<engine::GameObject> stick_Armature;
    engine::Handle<engine::GameObject> stick;
    engine::Handle<engine::GameObject> passColliderWall;
    engine::Handle<engine::Collider2D> ashtaryCollider;
    engine::Handle<engine::GameObject> bugRed, bugYellow, bugGreen, bugBlue;  // templates
    engine::Color redColor, yellowColor, greenColor, blueColor;
    engine::Color red_Yellow, red_Green, red_Blue, yellow_Green, yellow_Blue, green_Blue;
    engine::Handle<engine::TweenAnimation> anim;  // only to address tweens by id
    bool red = false, yellow = false, green = false, blue = false;  // bugs in the ashtray
    int32_t currentColorIndex = 0;
    int32_t compareColorId = 0;
    int32_t answerColorId = kNoLump;
    std::vector<engine::Handle<engine::GameObject>> spawnBugList;

    void Start() override;

    // Scene handlers.
    void StickClick();
    void OnSmokeShitDead();

    // Called by the items.
    void SetColor(const std::string& colorName);
    void SpoonClick();
    void GetHitInfo(engine::GameObject* target);
    // The stick's animation event asks for the same lump as its tap; one crush makes one lump.
    void StartLumpRoutine();

    bool IsLumpShown() const;
    bool isCrushing() const { return isCrushing_; }
    engine::Color ColorOf(int32_t colorId) const;

private:
    engine::Sequence MakePupu();
    void SmokePupu();
    void HidePupu();
    // Clones the listed templates, empties the list, clears the ashtray and opens it again.
    void ReturnBugs();
    bool AnyFlag() const { return red || yellow || green || blue; }
    void ClearFlags() { red = yellow = green = blue = false; }
    void ShowStick(bool still);
    void TintLight();

    bool isCrushing_ = false;  // from the crush to the lump
    bool isSmoking_ = false;   // from the pipe to the end of the smoke
};

}  // namespace Amberlane::Level
