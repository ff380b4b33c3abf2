/*
 * Watches the two conditions for passing the book level: the loose page laid in, and the listed
 * pages all at angle zero. Start scrambles the pages by tapping them itself. After that, both a
 * finished turn and the laying of the loose page end in OnCheck, which tests everything afresh, so
 * the two can be completed in either order. PlayPageSound raises isPlay and OnCheck lowers it
 * again.
 */
#include "game/levelcontroller/Level31Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/function/Clicked.h"
#include "game/levelitem/Level31Item.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level31Controller> Registration() {
    engine::Register<Level31Controller> r("Level31Controller");
    LevelInfomationFields(r)
        .Field("page_Outside", &Level31Controller::page_Outside)
        .Field("page_Inside", &Level31Controller::page_Inside)
        .Field("pages", &Level31Controller::pages)
        .Field("dontTouchWall", &Level31Controller::dontTouchWall)
        .Field("isLay", &Level31Controller::isLay)
        .Field("isPlay", &Level31Controller::isPlay)
        .Handler("OnCheck", &Level31Controller::OnCheck)
        .Handler("OnGetHit", &Level31Controller::OnGetHit);
    return r;
}
const auto kReg = Registration();

constexpr const char* kPageCollider = "PageCollider";
constexpr float kPassDelay = 1.0f;

}  // namespace

void Level31Controller::Start() {
    LevelInfomation::Start();
    // The book opens with half as many pages turned as it has (a page may be hit twice).
    const int taps = int(pages.size()) / 2;
    // Seven pages give three taps; an empty list gives none, so no index is drawn for it.
    for (int i = 0; i < taps; ++i) {
        engine::GameObject* page = pages[size_t(engine::Random::Range(0, int(pages.size())))].Get();
        if (auto* tap = page ? page->GetComponent<Function::Clicked>() : nullptr) tap->ClickUp();
    }
}

void Level31Controller::PlayPageSound() {
    if (isPlay) return;
    isPlay = true;
    engine::Audio::Play("U1_FlipBook");
}

void Level31Controller::OnCheck() {
    // Lowered before the early return, so that the next turn is heard even while the loose page is
    // still out.
    isPlay = false;
    // Each page's turn ends in a check: the level is passed by the first that finds it whole.
    if (isPass_ || !isLay) return;
    for (const auto& p : pages) {
        const Level31Item* item = p ? p->GetComponent<Level31Item>() : nullptr;
        if (!item || item->yAngle() != 0.f) return;
    }
    isPass_ = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
}

void Level31Controller::OnGetHit(engine::GameObject* hit) {
    if (!hit || isLay || hit->name() != kPageCollider) return;
    if (engine::GameObject* loose = page_Outside.Get()) loose->SetActive(false);
    if (engine::GameObject* inside = page_Inside.Get()) inside->SetActive(true);
    engine::Audio::Play("U1_Connect");
    // Must be set before OnCheck, which returns while it is false. The pages may all be straight
    // already, with no further turn coming to trigger the check.
    isLay = true;
    OnCheck();
}

}  // namespace Amberlane::Level
