/*
 * Takes the pieces through a loop of filling, pounding, smoking and giving back. SetColor adds to
 * answerNumber, StickClick starts a pound, and MakeLump turns it into the lump. The lump's drag
 * then reports to GetHitInfo, which leads either to OnSmoke, whose end is judged in
 * OnSmokeShitDead, or to SpoonClick, which undoes the mix. isPounding_ and isSmoking_ tie the
 * animation events to the step that started them, and both ways back go through GiveBack.
 */
#include "game/levelcontroller/Level48Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/function/Drag.h"
#include "game/function/LumpAshtray.h"
#include "game/levelitem/Level48Items.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;

engine::Register<Level48Controller> Registration() {
    engine::Register<Level48Controller> r("Level48Controller");
    LevelInfomationFields(r)
        .Field("numberSequence", &Level48Controller::numberSequence)
        .Field("numberSprite", &Level48Controller::numberSprite)
        .Field("pupuRen", &Level48Controller::pupuRen)
        .Field("smokeShitRen", &Level48Controller::smokeShitRen)
        .Field("lv48Ashtray", &Level48Controller::lv48Ashtray)
        .Field("smokeBurst", &Level48Controller::smokeBurst)
        .Field("smokeCouldBrust", &Level48Controller::smokeCouldBrust)
        .Field("stick", &Level48Controller::stick)
        .Field("stick_Armature", &Level48Controller::stick_Armature)
        .Field("passColliderWall", &Level48Controller::passColliderWall)
        .Field("ashtaryCollider", &Level48Controller::ashtaryCollider)
        .Field("tobaco_1", &Level48Controller::tobaco_1)
        .Field("tobaco_3", &Level48Controller::tobaco_3)
        .Field("tobaco_5", &Level48Controller::tobaco_5)
        .Field("tobaco_6", &Level48Controller::tobaco_6)
        .Field("anim", &Level48Controller::anim)
        .Field("pupuEffcter", &Level48Controller::pupuEffcter)
        .Field("status", &Level48Controller::status)
        .Field("compareNumber", &Level48Controller::compareNumber)
        .Field("answerNumber", &Level48Controller::answerNumber)
        .Field("spawnBugList", &Level48Controller::spawnBugList)
        .Handler("StickClick", &Level48Controller::StickClick)
        .Handler("OnSmokeShitDead", &Level48Controller::OnSmokeShitDead)
        .Handler("SpoonClick", &Level48Controller::SpoonClick);
    return r;
}
const auto kReg = Registration();

constexpr float kSmashDelay = 0.5f;   // the stick comes down
constexpr float kLumpTime = 0.5f;     // from the burst to the lump
constexpr float kPassDelay = 2.5f;
constexpr float kRevealTime = 2.0f;   // the next number fades in

}  // namespace

void Level48Controller::Start() {
    LevelInfomation::Start();
    // Leaves before the drag listener is added, so without targets a dropped lump isn't reported
    // to GetHitInfo.
    if (numberSequence.empty()) {
        engine::LogError("[Level48Controller] No number sequence; the level can't be passed");
        return;
    }
    compareNumber = numberSequence[0];
    if (engine::SpriteRenderer* lump = pupuRen.Get())
        if (auto* drag = lump->gameObject().GetComponent<Function::Drag>())
            drag->OnHitInfoCallBack.AddListener(*this, [this](GameObject* target) { GetHitInfo(target); });
}

// The judging looks at the sum alone: pieces 1 and 5 make 6, just as the single 6 piece does. The
// list keeps one template per piece, duplicates included, so that GiveBack knows what to return.
void Level48Controller::SetColor(int32_t number) {
    answerNumber += number;
    const engine::Handle<GameObject>* piece = nullptr;
    switch (number) {
        case 1: piece = &tobaco_1; break;
        case 3: piece = &tobaco_3; break;
        case 5: piece = &tobaco_5; break;
        case 6: piece = &tobaco_6; break;
        default: return;
    }
    spawnBugList.push_back(*piece);
}

bool Level48Controller::IsLumpShown() const { return Function::Lump::IsShown(pupuRen.Get()); }

void Level48Controller::StickClick() {
    // A sum of 0 stands for an empty ashtray, and a lump that is still out has to be smoked or
    // cleared first.
    if (answerNumber == 0 || IsLumpShown()) return;
    // One pound at a time, and none while a press on the ashtray is giving the pieces back.
    if (isPounding_ || (lv48Ashtray && lv48Ashtray->isEmptying())) return;
    isPounding_ = true;
    engine::Audio::Play("U1_Smash", 1.0f, kSmashDelay);
    Function::Lump::ShowStick(stick.Get(), stick_Armature.Get(), false);
    // Stays off until GiveBack, the one place in this class that switches this collider on again.
    if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(false);
}

void Level48Controller::MakeLump() {
    // StickClick sets the flag, so an animation event with no pound under way makes no lump.
    if (!isPounding_) return;
    StartSequence(PupuRoutine());
}

engine::Sequence Level48Controller::PupuRoutine() {
    if (engine::ParticleSystem* effect = pupuEffcter.Get()) effect->Play();
    co_await engine::Wait(kLumpTime);
    if (engine::SpriteRenderer* lump = pupuRen.Get()) lump->gameObject().SetActive(true);
    if (Level48Ashtray* ashtray = lv48Ashtray.Get()) ashtray->SetActiveConnectTarget(false);
    if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(false);
    Function::Lump::ShowStick(stick.Get(), stick_Armature.Get(), true);
    // Cleared last: during the wait the flag holds off another pound, and by now the lump is
    // active, so IsLumpShown takes over that job in StickClick.
    isPounding_ = false;
}

// Targets are told apart by object name, so renaming either collider in the scene cuts its link to
// this code. Other names are ignored here.
void Level48Controller::GetHitInfo(GameObject* target) {
    if (!target) return;
    if (target->name() == N_SMOKE_SHIT_COLLIDER) OnSmoke();
    else if (target->name() == N_RESTART_COLLIDER) SpoonClick();
}

void Level48Controller::OnSmoke() {
    if (!IsLumpShown()) return;
    engine::Audio::Play("U1_Inhale");
    Function::Lump::HideAtHome(pupuRen.Get());
    // Set before the smoke starts, because OnSmokeShitDead drops an end that comes without this
    // flag, and the pieces would then not be given back.
    isSmoking_ = true;
    Function::Lump::Smoke(smokeShitRen.Get(), smokeCouldBrust.Get(), smokeBurst.Get());
    engine::Audio::Play("U1_Exhale");
}

void Level48Controller::OnSmokeShitDead() {
    // Only the end of a smoke is judged, once.
    if (!isSmoking_ || isPass_) return;
    isSmoking_ = false;
    // The comparison has to come before GiveBack, which zeroes answerNumber. A wrong sum goes
    // straight there and keeps the same target.
    if (answerNumber == compareNumber) {
        // With three targets, a right sum at status 2 gives 3 >= 3 and passes, and the return
        // leaves the pieces where they are. At status 0 it moves to target 1 and fades in
        // numberSprite[1].
        if (status + 1 >= int32_t(numberSequence.size())) {
            isPass_ = true;
            if (GameObject* wall = passColliderWall.Get()) wall->SetActive(true);
            OnLevelPass(kPassDelay);
            return;
        }
        ++status;
        compareNumber = numberSequence[size_t(status)];
        if (size_t(status) < numberSprite.size())
            if (engine::SpriteRenderer* number = numberSprite[size_t(status)].Get())
                engine::Tween::Fade(*number, 1, kRevealTime).SetEase(engine::Ease::InOutQuad);
    }
    GiveBack();
}

// A lump that is out is put away first; loose pieces go back without being pounded; with neither
// there is nothing to undo.
void Level48Controller::SpoonClick() {
    if (IsLumpShown()) Function::Lump::HideAtHome(pupuRen.Get());
    else if (answerNumber == 0) return;
    GiveBack();
}

// The zeroed sum is what StickClick and SpoonClick read as empty, so it has to be reset together
// with the ashtray's contents.
void Level48Controller::GiveBack() {
    Function::Lump::GiveBack(spawnBugList);
    answerNumber = 0;
    if (Level48Ashtray* ashtray = lv48Ashtray.Get()) ashtray->DestroyConnectTarget();
    if (engine::Collider2D* c = ashtaryCollider.Get()) c->SetEnabled(true);
}

}  // namespace Amberlane::Level
