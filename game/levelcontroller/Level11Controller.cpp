/*
 * A colour-matching puzzle played in rounds. SetColor raises a flag for each bug put in the
 * ashtray, StickClick starts the crush, and MakePupu turns the flags into a coloured lump, keeping
 * the result in answerColorId and the used bugs in spawnBugList. Dropping the lump leads through
 * GetHitInfo either to SmokePupu or to SpoonClick, which undoes the round. When the smoke ends,
 * OnSmokeShitDead compares answerColorId with compareColorId, then moves along colorSequence,
 * repeats the same colour or passes the level.
 */
#include "game/levelcontroller/Level11Controller.h"

#include <utility>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/function/Drag.h"
#include "game/function/LumpAshtray.h"
#include "game/levelitem/Level11Items.h"

namespace Amberlane::Level {
namespace {

using engine::Color;
using engine::GameObject;

engine::Register<Level11Controller> Registration() {
    engine::Register<Level11Controller> r("Level11Controller");
    LevelInfomationFields(r)
        .Field("colorSequence", &Level11Controller::colorSequence)
        .Field("pupuRenderer", &Level11Controller::pupuRenderer)
        .Field("smokeShitRenderer", &Level11Controller::smokeShitRenderer)
        .Field("smokeLightRenderer", &Level11Controller::smokeLightRenderer)
        .Field("wantedRenderer", &Level11Controller::wantedRenderer)
        .Field("hint", &Level11Controller::hint)
        .Field("lv11Ashtray", &Level11Controller::lv11Ashtray)
        .Field("smokeBurst", &Level11Controller::smokeBurst)
        .Field("smokeCouldBrust", &Level11Controller::smokeCouldBrust)
        .Field("pupuEffcter", &Level11Controller::pupuEffcter)
        .Field("stick_Armature", &Level11Controller::stick_Armature)
        .Field("stick", &Level11Controller::stick)
        .Field("passColliderWall", &Level11Controller::passColliderWall)
        .Field("ashtaryCollider", &Level11Controller::ashtaryCollider)
        .Field("bugRed", &Level11Controller::bugRed)
        .Field("bugYellow", &Level11Controller::bugYellow)
        .Field("bugGreen", &Level11Controller::bugGreen)
        .Field("bugBlue", &Level11Controller::bugBlue)
        .Field("redColor", &Level11Controller::redColor)
        .Field("yellowColor", &Level11Controller::yellowColor)
        .Field("greenColor", &Level11Controller::greenColor)
        .Field("blueColor", &Level11Controller::blueColor)
        .Field("red_Yellow", &Level11Controller::red_Yellow)
        .Field("red_Green", &Level11Controller::red_Green)
        .Field("red_Blue", &Level11Controller::red_Blue)
        .Field("yellow_Green", &Level11Controller::yellow_Green)
        .Field("yellow_Blue", &Level11Controller::yellow_Blue)
        .Field("green_Blue", &Level11Controller::green_Blue)
        .Field("anim", &Level11Controller::anim)
        .Field("red", &Level11Controller::red)
        .Field("yellow", &Level11Controller::yellow)
        .Field("green", &Level11Controller::green)
        .Field("blue", &Level11Controller::blue)
        .Field("currentColorIndex", &Level11Controller::currentColorIndex)
        .Field("compareColorId", &Level11Controller::compareColorId)
        .Field("answerColorId", &Level11Controller::answerColorId)
        .Field("spawnBugList", &Level11Controller::spawnBugList)
        .Handler("StickClick", &Level11Controller::StickClick)
        .Handler("OnSmokeShitDead", &Level11Controller::OnSmokeShitDead);
    return r;
}
const auto kReg = Registration();

constexpr float kLightTime = 1.0f;     // the lamp changes colour
constexpr float kSmashDelay = 0.5f;    // the stick comes down
constexpr float kCrushTime = 1.05f;    // until the lump's colour is known
constexpr float kLumpTime = 0.5f;      // until the lump is shown
constexpr float kPassDelay = 1.0f;
constexpr float kSmokeAlpha = 0.5f;

// A lump's colour from the bugs in the ashtray: the first row whose flags are all set.
struct Mix {
    bool Level11Controller::*first;
    bool Level11Controller::*second;  // null: one bug
    int32_t colorId;
};
// The order decides the result: a bug's pairs stand above its single row, or a pair would be taken
// for one bug. Yellow with green fails the four red rows and matches the fifth, giving 7; yellow
// alone gets past the pairs to 1.
constexpr Mix kMixes[] = {
    {&Level11Controller::red, &Level11Controller::yellow, 4},
    {&Level11Controller::red, &Level11Controller::green, 5},
    {&Level11Controller::red, &Level11Controller::blue, 6},
    {&Level11Controller::red, nullptr, 0},
    {&Level11Controller::yellow, &Level11Controller::green, 7},
    {&Level11Controller::yellow, &Level11Controller::blue, 8},
    {&Level11Controller::yellow, nullptr, 1},
    {&Level11Controller::green, &Level11Controller::blue, 9},
    {&Level11Controller::green, nullptr, 2},
    {&Level11Controller::blue, nullptr, 3},
};

Function::Drag* DragOf(const engine::Handle<engine::SpriteRenderer>& renderer) {
    engine::SpriteRenderer* r = renderer.Get();
    return r ? r->gameObject().GetComponent<Function::Drag>() : nullptr;
}

}  // namespace

void Level11Controller::Start() {
    LevelInfomation::Start();
    // Returning here also leaves the lump's drop listener unattached, so a dropped lump has no
    // effect.
    if (colorSequence.empty()) {
        engine::LogError("[Level11Controller] No colour sequence; the level can't be passed");
        return;
    }
    compareColorId = colorSequence[0];
    TintLight();
    if (Function::Drag* lump = DragOf(pupuRenderer)) {
        // This callback is the way in to both smoking the lump and giving the bugs back by
        // dropping it.
        lump->OnHitInfoCallBack.AddListener(*this, [this](GameObject* target) { GetHitInfo(target); });
    }
}

// Ids 0 to 3 are single bugs and 4 to 9 the pairs, numbered as in kMixes; colorSequence uses the
// same ids. Any other id gives a clear colour.
engine::Color Level11Controller::ColorOf(int32_t colorId) const {
    switch (colorId) {
        case 0: return redColor;
        case 1: return yellowColor;
        case 2: return greenColor;
        case 3: return blueColor;
        case 4: return red_Yellow;
        case 5: return red_Green;
        case 6: return red_Blue;
        case 7: return yellow_Green;
        case 8: return yellow_Blue;
        case 9: return green_Blue;
        default: return Color::Clear();
    }
}

// An unknown name returns before the hint is touched, so only a real bug moves the hint on to
// crushing.
void Level11Controller::SetColor(const std::string& colorName) {
    if (colorName == "Red") red = true;
    else if (colorName == "Yellow") yellow = true;
    else if (colorName == "Green") green = true;
    else if (colorName == "Blue") blue = true;
    else return;
    Function::SetHintStep(hint, kHintCrush);
}

bool Level11Controller::IsLumpShown() const { return Function::Lump::IsShown(pupuRenderer.Get()); }

// Closes the ashtray for the crush by switching its collider off. It opens again in MakePupu if no
// bugs are left to crush, otherwise in ReturnBugs once the lump has been used or given up.
void Level11Controller::StickClick() {
    if (!AnyFlag()) return;
    // One crush at a time, and none while a press on the ashtray is giving the bugs back.
    if (isCrushing_ || (lv11Ashtray && lv11Ashtray->isEmptying())) return;
    engine::Audio::Play("U1_Smash", 1.0f, kSmashDelay);
    ShowStick(false);
    if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(false);
    Function::SetHintStep(hint, kHintNone);
    StartLumpRoutine();
}

void Level11Controller::StartLumpRoutine() {
    if (isCrushing_ || !AnyFlag()) return;
    // Set before the sequence starts, so a second call cannot run another one beside it. MakePupu
    // clears it on both of its ways out; any new early exit there must do the same, or the stick
    // stays dead.
    isCrushing_ = true;
    StartSequence(MakePupu());
}

engine::Sequence Level11Controller::MakePupu() {
    // The flags are read after this wait, not at the click, so the lump is made from what is in
    // the ashtray when the stick has come down.
    co_await engine::Wait(kCrushTime);
    const Mix* mix = nullptr;
    for (const Mix& m : kMixes)
        if (this->*m.first && (!m.second || this->*m.second)) {
            mix = &m;
            break;
        }
    if (!mix) {
        // The bugs went back while the stick was down: nothing to make.
        ShowStick(true);
        // Undoes what StickClick did, so the player can start the round again.
        if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(true);
        isCrushing_ = false;
        Function::SetHintStep(hint, kHintPick);
        co_return;
    }
    // Finds the bug object that belongs to a flag. Blue needs no test of its own, as it is the
    // only other flag used in kMixes.
    auto templateOf = [this](bool Level11Controller::*flag) {
        if (flag == &Level11Controller::red) return bugRed;
        if (flag == &Level11Controller::yellow) return bugYellow;
        if (flag == &Level11Controller::green) return bugGreen;
        return bugBlue;
    };
    // Remembers which bugs went into the lump, one or two of them, because the flags are cleared
    // below and ReturnBugs needs to know whom to give back.
    spawnBugList.push_back(templateOf(mix->first));
    if (mix->second) spawnBugList.push_back(templateOf(mix->second));
    answerColorId = mix->colorId;
    const Color color = ColorOf(answerColorId);
    // Coloured half a second before it is switched on, so it never appears in the previous round's
    // colour. It shows 1.05 + 0.5 = 1.55 seconds after the crush began.
    if (engine::SpriteRenderer* lump = pupuRenderer.Get()) lump->color = color;
    if (engine::ParticleSystem* effect = pupuEffcter.Get()) {
        effect->SetStartColor(color);
        effect->Play();
    }

    co_await engine::Wait(kLumpTime);
    if (engine::SpriteRenderer* lump = pupuRenderer.Get()) lump->gameObject().SetActive(true);
    if (Level11Ashtray* ashtray = lv11Ashtray.Get()) ashtray->SetActiveItems(false);
    // The ashtray stays closed for as long as there is a lump; ReturnBugs opens it.
    if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(false);
    ShowStick(true);
    // With no flags set, StickClick does nothing until new bugs are put in. The mix lives on in
    // answerColorId and spawnBugList.
    ClearFlags();
    isCrushing_ = false;
    Function::SetHintStep(hint, kHintSmoke);
}

// Told apart by the name of the object hit; a drop on anything else, or on nothing, is ignored.
void Level11Controller::GetHitInfo(GameObject* target) {
    if (!target) return;
    if (target->name() == N_SMOKE_SHIT_COLLIDER) SmokePupu();
    else if (target->name() == N_RESTART_COLLIDER) SpoonClick();
}

void Level11Controller::SmokePupu() {
    if (!IsLumpShown()) return;
    engine::Audio::Play("U1_Inhale");
    // Taken before the lump is hidden, then used for the smoke sprite at full strength and for
    // both particle systems at half alpha.
    const Color color = pupuRenderer->color;
    HidePupu();
    if (engine::SpriteRenderer* smoke = smokeShitRenderer.Get()) smoke->color = color;
    // Set before the smoke starts, as OnSmokeShitDead ignores an end that arrives without it.
    isSmoking_ = true;
    const Color puff(color.r, color.g, color.b, kSmokeAlpha);
    for (engine::ParticleSystem* ps : {smokeBurst.Get(), smokeCouldBrust.Get()})
        if (ps) ps->SetStartColor(puff);
    Function::Lump::Smoke(smokeShitRenderer.Get(), smokeBurst.Get(), smokeCouldBrust.Get());
    engine::Audio::Play("U1_Exhale");
    Function::SetHintStep(hint, kHintNone);
}

// Settles the round. A right colour that is not the last moves the target on, a wrong one leaves
// it, and both give the bugs back for another try.
void Level11Controller::OnSmokeShitDead() {
    if (!isSmoking_) return;  // only the end of a smoke counts
    isSmoking_ = false;
    if (answerColorId == compareColorId) {
        // With three colours the last index is 2, so a match at index 2 passes the level. The size
        // is cast before the subtraction to keep the comparison signed.
        if (currentColorIndex >= int32_t(colorSequence.size()) - 1) {
            OnLevelPass(kPassDelay);
            if (GameObject* wall = passColliderWall.Get()) wall->SetActive(true);
            Function::FinishHint(hint);
            // Leaves before ReturnBugs, so after the pass the bugs are not given back and the
            // ashtray stays closed.
            return;
        }
        ++currentColorIndex;
        compareColorId = colorSequence[size_t(currentColorIndex)];
        TintLight();
    }
    ReturnBugs();
    answerColorId = kNoLump;
    Function::SetHintStep(hint, kHintPick);
}

// Takes the round back in either of two states. With a lump showing, spawnBugList already holds
// its bugs; with bugs still uncrushed, the list is first filled from the flags. With neither,
// nothing happens.
void Level11Controller::SpoonClick() {
    if (IsLumpShown()) {
        HidePupu();
        ReturnBugs();
        answerColorId = kNoLump;
        Function::SetHintStep(hint, kHintPick);
        return;
    }
    if (!AnyFlag()) return;
    // The bugs still in the ashtray, at most two, in the table's order.
    const std::pair<bool, engine::Handle<GameObject>> inAshtray[] = {
        {red, bugRed}, {yellow, bugYellow}, {green, bugGreen}, {blue, bugBlue}};
    for (const auto& [flag, bug] : inAshtray)
        if (flag && spawnBugList.size() < 2) spawnBugList.push_back(bug);
    // The flags were copied into inAshtray above, so they can go now. A crush still in its first
    // wait will then find no mix and end without a lump.
    ClearFlags();
    ReturnBugs();
    Function::SetHintStep(hint, kHintPick);
}

void Level11Controller::HidePupu() { Function::Lump::HideAtHome(pupuRenderer.Get()); }

// The common end of a round, whether the lump was smoked or the bugs were taken back. The collider
// comes on last, after the old contents are gone, so the ashtray opens empty.
void Level11Controller::ReturnBugs() {
    Function::Lump::GiveBack(spawnBugList);
    if (Level11Ashtray* ashtray = lv11Ashtray.Get()) ashtray->DestroyItems();
    if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(true);
}

// StickClick passes false as the crush begins, and MakePupu passes true on both of its ways out.
void Level11Controller::ShowStick(bool still) { Function::Lump::ShowStick(stick.Get(), stick_Armature.Get(), still); }

// Shows the colour now asked for on the lamp and the wanted sprite, fading over one second.
// compareColorId has to be set first, as in Start and after each match that is not the last.
void Level11Controller::TintLight() {
    for (engine::SpriteRenderer* r : {smokeLightRenderer.Get(), wantedRenderer.Get()})
        if (r) engine::Tween::Tint(*r, ColorOf(compareColorId), kLightTime);
}

}  // namespace Amberlane::Level
