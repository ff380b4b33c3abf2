/*
 * Turns the pages of the book as their covers are scratched away. MakeScratchPage clones the
 * template and listens to its erase progress, which OnEraseProgress stores as a percentage. Update
 * compares that with passPerCent and starts TurnPage, which fades the cover and then either ends
 * the level or brings in the next clone through NewPage. isTurning stays set from the threshold
 * until NewPage is done, so one cover can't start two turns.
 */
#include "game/levelcontroller/Level14Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/controller/MainController.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level14Controller> Registration() {
    engine::Register<Level14Controller> r("Level14Controller");
    LevelInfomationFields(r)
        .Field("ground1", &Level14Controller::ground1)
        .Field("ground2", &Level14Controller::ground2)
        .Field("page4Anim", &Level14Controller::page4Anim)
        .Field("currentPage", &Level14Controller::currentPage)
        .Field("Page", &Level14Controller::Page)
        .Field("passPerCent", &Level14Controller::passPerCent)
        .Field("cardFadeTime", &Level14Controller::cardFadeTime)
        .Field("scratchCardObj", &Level14Controller::scratchCardObj)
        .Field("blackScreenDoanim", &Level14Controller::blackScreenDoanim)
        .Field("dontTouchWall", &Level14Controller::dontTouchWall)
        .Field("imageCard", &Level14Controller::imageCard)
        .Field("progress", &Level14Controller::progress)
        .Field("recordProgress", &Level14Controller::recordProgress)
        .Field("isTurning", &Level14Controller::isTurning)
        .Handler("TakeBook", &Level14Controller::TakeBook)
        .Handler("OnChangeGround", &Level14Controller::OnChangeGround)
        .Handler("OnPass", &Level14Controller::OnPass);
    return r;
}
const auto kReg = Registration();

const auto kCardReg = engine::Register<Level14_ScartachCard>("Level14_ScartachCard")
                          .Field("scratchCardManager", &Level14_ScartachCard::scratchCardManager)
                          .Field("scratchCard", &Level14_ScartachCard::scratchCard)
                          .Field("eraseProgress", &Level14_ScartachCard::eraseProgress)
                          .Field("scratchSpriteRen", &Level14_ScartachCard::scratchSpriteRen);

}  // namespace

void Level14Controller::Awake() { MakeScratchPage(); }

void Level14Controller::MakeScratchPage() {
    engine::GameObject* original = scratchCardObj.Get();
    engine::GameObject* book = ground2.Get();
    if (!original || !book) {
        engine::LogError("[Level14Controller] No scratch page template or open book; the pages can't be scratched");
        return;
    }
    engine::GameObject* page = engine::World::Instance().Instantiate(*original, &book->transform());
    if (!page) return;
    // The clone hangs under the open book, so it takes over the template's local position there.
    page->transform().SetLocalPosition(original->transform().localPosition());
    page->SetActive(true);
    tempScratchCard = page;
    Level14_ScartachCard* card = page->GetComponent<Level14_ScartachCard>();
    if (!card) {
        engine::LogError("[Level14Controller] The scratch page template has no Level14_ScartachCard");
        return;
    }
    // The rest of the class works through these handles, so they must be taken anew from each
    // clone.
    scratchCardManager = card->scratchCardManager;
    scratchCard = card->scratchCard;
    eraseProgress = card->eraseProgress;
    scratchSpriteRen = card->scratchSpriteRen;
    // The manager draws its cover from this renderer.
    if (engine::SpriteRenderer* cover = scratchSpriteRen.Get(); cover && !imageCard.empty()) cover->sprite = imageCard;
    if (engine::ScratchSurface* reporter = eraseProgress.Get()) {
        // The token is kept so that NewPage can remove this listener before the page goes.
        progressToken_ = reporter->onEraseProgress.AddListener(*this, [this](float f) { OnEraseProgress(f); });
    }
}

// The report is a fraction: 0.81 is stored as 81. A report that repeats the last value makes no
// sound.
void Level14Controller::OnEraseProgress(float fraction) {
    progress = fraction * 100;
    if (progress != recordProgress) {
        recordProgress = progress;
        engine::Audio::Play("U1_Scratch");
    }
}

void Level14Controller::TakeBook() {
    if (isTakingBook_) return;  // one opening, however many taps land before it
    isTakingBook_ = true;
    engine::Handle<engine::TweenAnimation> black = blackScreenDoanim;
    // Owned by this level: left before the delay ends, the call is dropped.
    After(kBookOpenDelay, [black] {
        if (engine::TweenAnimation* t = black.Get()) t->DORestart();
    });
}

// The scratch page is a child of ground2, so it comes into view together with the open book.
void Level14Controller::OnChangeGround() {
    SetActive(ground1, false);
    SetActive(ground2, true);
}

void Level14Controller::Update() {
    // Strictly more than the threshold: at the default of 80, exactly 80 doesn't turn the page.
    // The flag goes up before the sequence starts, or the next frame would start another.
    if (progress > passPerCent && !isTurning) {
        isTurning = true;
        StartSequence(TurnPage());
    }
}

engine::Sequence Level14Controller::TurnPage() {
    if (engine::ScratchSurface* surface = scratchCard.Get()) surface->Disable();
    const bool lastPage = currentPage == kLastPage;
    co_await FadeCover(0);
    // On the last page isTurning is left set, so the still high progress can't run the ending
    // again.
    if (lastPage) {
        Ending();
        co_return;
    }
    // Reset while the cover is faded out, before the fade-in shows it again.
    if (engine::ScratchSurface* surface = scratchCard.Get()) surface->Reset();
    co_await engine::Wait(kPagePause);
    engine::Audio::Play("U1_FlipBook");
    // The old cover is back at full alpha before NewPage swaps the art, so the change happens
    // behind it. With the default fade of 1.5 s a turn takes 1.5 + 2 + 1.5 = 5 s.
    co_await FadeCover(1);
    NewPage();
}

// The wait runs even without a renderer, so the timing of the turn stays the same.
engine::Sequence Level14Controller::FadeCover(float alpha) {
    if (engine::SpriteRenderer* cover = scratchSpriteRen.Get()) engine::Tween::Fade(*cover, alpha, cardFadeTime);
    co_await engine::Wait(cardFadeTime);
}

void Level14Controller::NewPage() {
    // The old page's listener and object must go first: MakeScratchPage overwrites the reporter,
    // the token and the page handle.
    if (engine::ScratchSurface* reporter = eraseProgress.Get()) reporter->onEraseProgress.RemoveListener(progressToken_);
    if (engine::GameObject* old = tempScratchCard.Get()) engine::World::Instance().Destroy(old);
    MakeScratchPage();
    if (size_t(currentPage) < Page.size()) SetActive(Page[size_t(currentPage)], false);
    ++currentPage;
    if (size_t(currentPage) < Page.size()) SetActive(Page[size_t(currentPage)], true);
    // Cleared before isTurning; otherwise Update would see the old page's percentage and turn the
    // new page at once.
    progress = 0;
    isTurning = false;
}

void Level14Controller::Ending() {
    SetActive(dontTouchWall, true);
    if (engine::Animator* anim = page4Anim.Get()) anim->SetTrigger(K_ON_START);
    OnLevelPass(kPassDelay);
}

void Level14Controller::OnPass() { OnLevelPass(kPassDelay); }

}  // namespace Amberlane::Level
