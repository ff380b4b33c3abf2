/*
 * Runs the drop fish as a loop between taps and animation events. OnDropsClick notes in recordFish
 * what the chosen drop brings and triggers its fall, OnSetFish shows that part and advances
 * currentStatus, and OnSetDrops hangs the next drops for the new step or hands over to Judge. A
 * reset takes the same path with isReset raised, which makes OnSetFish clear the fish instead of
 * adding to it. Tapping is closed from the tap until OpenCollider is called.
 */
#include "game/levelcontroller/Level34Controller.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/utility/ObjectSwitch.h"
#include "game/utility/SceneList.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

using Utility::At;
using engine::GameObject;

engine::Register<Level34Controller> Registration() {
    engine::Register<Level34Controller> r("Level34Controller");
    LevelInfomationFields(r)
        .Field("leftAnswer", &Level34Controller::leftAnswer)
        .Field("dropsAnim", &Level34Controller::dropsAnim)
        .Field("leftDrops", &Level34Controller::leftDrops)
        .Field("midDrops", &Level34Controller::midDrops)
        .Field("rightDrops", &Level34Controller::rightDrops)
        .Field("fish", &Level34Controller::fish)
        .Field("fish_Animation", &Level34Controller::fish_Animation)
        .Field("dropsCollider", &Level34Controller::dropsCollider)
        .Field("bomb", &Level34Controller::bomb)
        .Field("dee", &Level34Controller::dee)
        .Field("resetDropsSprite", &Level34Controller::resetDropsSprite)
        .Field("redDropsSprite", &Level34Controller::redDropsSprite)
        .Field("correctDropsSprite", &Level34Controller::correctDropsSprite)
        .Field("wrongDropsSprite", &Level34Controller::wrongDropsSprite)
        .Field("fishBody", &Level34Controller::fishBody)
        .Field("correctFishSprite", &Level34Controller::correctFishSprite)
        .Field("wrongFishSprite", &Level34Controller::wrongFishSprite)
        .Field("resetDropColor", &Level34Controller::resetDropColor)
        .Field("dropColor", &Level34Controller::dropColor)
        .Field("currentStatus", &Level34Controller::currentStatus)
        .Field("recordFish", &Level34Controller::recordFish)
        .Field("isReset", &Level34Controller::isReset)
        .Field("isPass", &Level34Controller::isPass)
        .Handler("OpenCollider", &Level34Controller::OpenCollider)
        .Handler("CloseCollider", &Level34Controller::CloseCollider);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 3.0f;

}  // namespace

void Level34Controller::Start() {
    LevelInfomation::Start();
    OnSetDrops();
}

void Level34Controller::OnDropsClick(Lv34Answer answer, Lv34Direction direction) {
    engine::Animator* anim = dropsAnim.Get();
    if (isPass || !anim || currentStatus >= kJudged) return;
    // Closed until the drop has landed and the next ones hang ready.
    CloseCollider();
    // At step 0 the drop brings the body whatever its answer says, so this test has to come before
    // the one for the reset.
    if (currentStatus == 0) {
        recordFish = fishBody;
    } else if (answer == Lv34Answer::reset) {
        // Back to step 0 at once, though the old fish stays visible until OnSetFish sees isReset.
        // The OnSetDrops after that then offers the red drop.
        currentStatus = 0;
        anim->SetTrigger("ThreeDropIn_Middle");
        Tint(resetDropColor);
        isReset = true;
        return;
    } else {
        const auto& parts = answer == Lv34Answer::correct ? correctFishSprite : wrongFishSprite;
        // Step 1 brings the first part and step 5 the fifth, hence the index one below the step.
        recordFish = At(parts, currentStatus - 1);
    }
    switch (direction) {
        case Lv34Direction::right: anim->SetTrigger("ThreeDropIn_Right"); break;
        case Lv34Direction::left: anim->SetTrigger("ThreeDropIn_left"); break;
        case Lv34Direction::middle: anim->SetTrigger(currentStatus == 0 ? "OneDropIn" : "ThreeDropIn_Middle"); break;
    }
}

void Level34Controller::OnSetFish() {
    if (engine::ParticleSystem* splash = bomb.Get()) splash->Play();
    // A reset drop adds no part and leaves currentStatus at 0. Lowering the flag here also lets
    // OpenCollider work again.
    if (isReset) {
        ResetFish();
        isReset = false;
        return;
    }
    if (currentStatus >= kJudged) return;
    SetActive(recordFish, true);
    ++currentStatus;
    // Decided as the sixth drop lands: the body makes the count 1 and the fifth part makes it 6.
    // The still fish is exchanged for the animated one here, but the pass itself is requested
    // later, in Judge.
    if (currentStatus == kJudged && AllCorrectShown()) {
        isPass = true;
        SetActive(fish, false);
        SetActive(fish_Animation, true);
    }
}

// Relies on OnSetFish having counted the last drop already, since currentStatus is read here as
// the step to prepare. Start calls it once to hang the first drop.
void Level34Controller::OnSetDrops() {
    if (currentStatus >= kJudged) {
        Judge();
        return;
    }
    // Only the red drop hangs for the body; the parts come two by two beside the reset.
    if (Level34Drops* mid = midDrops.Get())
        mid->Offer(currentStatus == 0 ? redDropsSprite : resetDropsSprite,
                   currentStatus == 0 ? Lv34Answer::correct : Lv34Answer::reset);
    const bool sides = currentStatus > 0;
    if (Level34Drops* l = leftDrops.Get()) l->gameObject().SetActive(sides);
    if (Level34Drops* r = rightDrops.Get()) r->gameObject().SetActive(sides);
    if (sides) {
        // At step 3, k is 2: the third answer and the third pair of sprites. Colours are indexed
        // by the step itself, so dropColor[3] goes with them, entry 0 being the body's.
        const size_t k = size_t(currentStatus - 1);
        if (k >= leftAnswer.size() || k >= correctDropsSprite.size() || k >= wrongDropsSprite.size()) {
            engine::LogError("[Level34Controller] No drops for step " + std::to_string(currentStatus));
        } else {
            const bool leftRight = leftAnswer[k] == Lv34Answer::correct;
            // Here right means the correct drop, not the right-hand one: when leftAnswer[k] is
            // correct it is the left drop.
            Level34Drops* right = leftRight ? leftDrops.Get() : rightDrops.Get();
            Level34Drops* wrong = leftRight ? rightDrops.Get() : leftDrops.Get();
            if (right) right->Offer(correctDropsSprite[k], Lv34Answer::correct);
            if (wrong) wrong->Offer(wrongDropsSprite[k], Lv34Answer::wrong);
        }
    }
    if (size_t(currentStatus) < dropColor.size()) Tint(dropColor[size_t(currentStatus)]);
}

void Level34Controller::Judge() {
    if (isPass) {
        // The drops are done with; the fish swims.
        if (engine::Animator* anim = dropsAnim.Get()) anim->gameObject().SetActive(false);
        // Judge can be reached again while currentStatus stays at 6, so the request is made only
        // if none is pending.
        if (!isPassRequested()) OnLevelPass(kPassDelay);
        return;
    }
    // Something wrong went in: the whole fish is washed away by the reset drop.
    currentStatus = 0;
    if (engine::Animator* anim = dropsAnim.Get()) anim->SetTrigger("ResetDrops");
    Tint(resetDropColor);
    if (Level34Drops* mid = midDrops.Get()) mid->Offer(resetDropsSprite, Lv34Answer::reset);
    isReset = true;
}

// Hides the wrong parts as well as the correct ones, since a fish can hold a mix of both.
void Level34Controller::ResetFish() {
    SetActive(fishBody, false);
    for (const auto& p : correctFishSprite) SetActive(p, false);
    for (const auto& p : wrongFishSprite) SetActive(p, false);
}

void Level34Controller::Tint(const engine::Color& c) {
    if (engine::SpriteRenderer* d = dee.Get()) d->color = c;
    if (engine::ParticleSystem* splash = bomb.Get()) splash->SetStartColor(c);
}

bool Level34Controller::AllCorrectShown() const {
    // A list shorter than five could otherwise pass with parts lacking, and an empty one with none
    // at all.
    if (correctFishSprite.size() < size_t(kParts)) return false;
    for (const auto& p : correctFishSprite) {
        const GameObject* g = p.Get();
        if (!g || !g->activeSelf()) return false;
    }
    return true;
}

void Level34Controller::OpenCollider() {
    // A reset under way keeps them closed until its drop has washed the fish away.
    if (isReset || isPass) return;
    for (const auto& c : dropsCollider)
        if (engine::Collider2D* collider = c.Get()) collider->SetEnabled(true);
}

void Level34Controller::CloseCollider() {
    for (const auto& c : dropsCollider)
        if (engine::Collider2D* collider = c.Get()) collider->SetEnabled(false);
}

}  // namespace Amberlane::Level
