/*
 * Works out whether a chapter card is locked, open or due to play its unlock, and enters the
 * chapter on a click. Start leads to CheckChapterUnlockStatus, which draws the card locked or
 * passes it to OpenCard; that opens it at once or starts UnlockSequence. The sequence and the
 * colour tween meet through colourDone_. The static isUnlocking holds back clicks on the other
 * cards as well, while unlockingHere_ tells which card has to clear it.
 */
#include "game/ui/ChapterUI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/ui/UIManager.h"
#include "game/utility/ChapterLockArmatureGraphicAnimation.h"
#include "game/utility/ChapterPaintingGraphicAnimation.h"

namespace Amberlane::UI {
namespace {

using Controller::MainController;

const auto kReg = engine::Register<ChapterUI>("ChapterUI")
                      .Field("chapter", &ChapterUI::chapter)
                      .Field("paintingArmature", &ChapterUI::paintingArmature)
                      .Field("imgPaintingFrame", &ChapterUI::imgPaintingFrame)
                      .Field("paintingAnim", &ChapterUI::paintingAnim)
                      .Field("lockAnim", &ChapterUI::lockAnim)
                      .Field("enableColor", &ChapterUI::enableColor)
                      .Field("disableColor", &ChapterUI::disableColor)
                      .Field("isChapterUnlocked", &ChapterUI::isChapterUnlocked)
                      .Field("isChapterOpened", &ChapterUI::isChapterOpened)
                      .Handler("OnChapterButtonClick", &ChapterUI::OnChapterButtonClick)
                      .Handler("CheckChapterUnlockStatus", &ChapterUI::CheckChapterUnlockStatus)
                      .Handler("SetChapterUnlocked", &ChapterUI::SetChapterUnlocked)
                      .Handler("SetChapterOpened", &ChapterUI::SetChapterOpened)
                      .Handler("PlayPaintingUnlockAnimation", &ChapterUI::PlayPaintingUnlockAnimation)
                      .Handler("PlayLockUnlockAnimation", &ChapterUI::PlayLockUnlockAnimation);

constexpr const char* kGalleryScene = "ChooseLevel";

}  // namespace

void ChapterUI::Start() {
    btnChapter = GetComponent<engine::Button>();
    if (engine::Button* button = btnChapter.Get()) {
        // Off until SetChapterOpened turns it on, so this must come before the status check below,
        // which may open the card at once.
        button->SetInteractable(false);
        button->onClick.AddListener(*this, [this] { OnChapterButtonClick(); });
    } else {
        engine::LogError("[ChapterUI] Can't not get button. " + gameObject().Path());
    }
    // Needs btnChapter to be set already, since opening the card makes that button clickable.
    CheckChapterUnlockStatus();
}

void ChapterUI::OnDisable() { StopUnlocking(); }
void ChapterUI::OnDestroy() { StopUnlocking(); }

// Runs on disable and again on destroy. The second call changes no shared state, because
// unlockingHere_ is already false, so it can't clear a flag that another card has set since.
void ChapterUI::StopUnlocking() {
    // A card leaving mid-sequence must not leave the panel unable to close; the unlock is
    // still pending, so it plays again next time.
    if (unlockingHere_) isUnlocking = false;
    unlockingHere_ = false;
    // The tween's callbacks use this card, so it must not outlive it.
    colourTween_.Kill();
}

void ChapterUI::CheckChapterUnlockStatus() {
    // Chapter 1 needs no progress, and developer mode unlocks every card. Otherwise, with
    // Chapter() at 2, card 2 is unlocked (2 >= 2) and card 3 stays locked.
    isChapterUnlocked = chapter == 1 || Controller::DeveloperManager::IsDeveloperMode() ||
                        MainController::Get().Chapter() >= chapter;
    if (isChapterUnlocked) OpenCard();
    else ShowLocked();
}

void ChapterUI::OpenCard() {
    const MainController& main = MainController::Get();
    // Only the card of the newest chapter plays the sequence. With Chapter() at 3 and an unlock
    // pending, cards 1 and 2 open at once and card 3 plays.
    if (main.isNeedUnlockChapter() && main.Chapter() == chapter) {
        engine::LogInfo("[Chapter] Chapter will be opened, Chapter: " + std::to_string(chapter));
        // The sequence starts from the locked look: the lock has to be visible to break, and the
        // tween fades from the grey tint set here.
        ShowLocked();
        // A repeated status check restarts the sequence instead of running two side by side.
        StopAllSequences();
        StartSequence(UnlockSequence());
        return;
    }
    if (Utility::ChapterPaintingGraphicAnimation* painting = paintingAnim.Get()) painting->Open();
    SetLockShown(false);
    SetTint(enableColor);
    SetChapterOpened();
}

void ChapterUI::ShowLocked() {
    SetLockShown(true);
    SetTint(disableColor);
}

// Sets the flag only; the card's look and its button stay as they are.
void ChapterUI::SetChapterUnlocked() { isChapterUnlocked = true; }

// The flag and the button change together, because the click handler tests the flag on its own.
void ChapterUI::SetChapterOpened() {
    isChapterOpened = true;
    if (engine::Button* button = btnChapter.Get()) button->SetInteractable(true);
}

void ChapterUI::PlayLockUnlockAnimation() {
    if (Utility::ChapterLockArmatureGraphicAnimation* lock = lockAnim.Get()) lock->Play();
}

void ChapterUI::PlayPaintingUnlockAnimation() {
    // Cleared before the new tween starts, or PaintingPart would see the result of an earlier run
    // and stop waiting at once.
    colourDone_ = false;
    colourTween_.Kill();
    // Starts from the tint the card has now. The 0.5 s delay and 1.5 s fade put the completion
    // about 2 s after this call.
    colourTween_ = engine::Tween::To(
                       this, [this] { return Tint(); }, [this](engine::Color c) { SetTint(c); },
                       engine::Color{1, 1, 1, 1}, kColourSeconds)
                       .SetDelay(kColourTweenDelay)
                       .SetEase(engine::Ease::InOutQuad)
                       .OnComplete([this] {
                           SetLockShown(false);
                           if (Utility::ChapterPaintingGraphicAnimation* painting = paintingAnim.Get())
                               painting->Unlock();
                           colourDone_ = true;
                       });
}

// Timeline in seconds from the start: the lock breaks at 1, the painting part begins at 3, the
// tween is created at 4, fades from 4.5 to 6, and the card opens at about 8. Waits end on frames,
// so real times run slightly later.
engine::Sequence ChapterUI::UnlockSequence() {
    isUnlocking = true;
    unlockingHere_ = true;
    co_await engine::Wait(kLockBreaksAt);
    PlayLockUnlockAnimation();
    // Both constants count from the start of the sequence, so the wait is their difference: 3 - 1
    // = 2 s.
    co_await engine::Wait(kPaintingStartsAt - kLockBreaksAt);
    co_await PaintingPart();
    co_await engine::Wait(kSettleSeconds);
    // The pending unlock is cleared only here, at the very end. No wait follows, so the flags and
    // the button change in the same step.
    MainController::Get().SetUnlockChapter(0);
    isUnlocking = false;
    unlockingHere_ = false;
    SetChapterOpened();
}

engine::Sequence ChapterUI::PaintingPart() {
    co_await engine::Wait(kColourDelay);
    PlayPaintingUnlockAnimation();
    co_await engine::WaitUntil([this] { return colourDone_; });
}

void ChapterUI::OnChapterButtonClick() {
    // isUnlocking is shared, so while one card plays its sequence, clicks on the open cards are
    // refused too.
    if (!isChapterOpened || !isChapterUnlocked || isUnlocking) return;
    isChapterOpened = false;  // one click enters; a second one finds the card closed
    MainController::Get().CurrentChapter = chapter;
    Controller::AnalyticsController::Get().LogChapterButtonClick(std::to_string(chapter));
    engine::Audio::Play(kEnterSound);
    if (engine::GameObject* black = engine::World::Instance().Find("BlackScreen"))
        if (auto* anim = black->GetComponent<engine::Animator>()) anim->SetTrigger("Close");
    UIManager::Get().ClearUI();
    Controller::SceneController::Get().LoadScene(kGalleryScene);
}

void ChapterUI::SetTint(engine::Color color) {
    if (engine::SkeletonComponent* figure = paintingArmature.Get()) figure->SetColor(color);
    if (engine::Image* frame = imgPaintingFrame.Get()) frame->SetColor(color);
}

// Gives the tween its start colour. SetTint writes one colour to frame and figure, so either can
// answer for both; with neither present it is white.
engine::Color ChapterUI::Tint() const {
    if (const engine::Image* frame = imgPaintingFrame.Get()) return frame->color;
    if (engine::SkeletonComponent* figure = paintingArmature.Get()) return figure->skeleton().color();
    return engine::Color::White();
}

// Switches the lock's whole game object, not just its animation component.
void ChapterUI::SetLockShown(bool shown) {
    if (Utility::ChapterLockArmatureGraphicAnimation* lock = lockAnim.Get()) lock->gameObject().SetActive(shown);
}

}  // namespace Amberlane::UI
