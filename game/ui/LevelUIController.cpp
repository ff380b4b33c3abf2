/*
 * Drives the end of a level, from the pass panel to the choice of the scene that follows. The id
 * must be set before ShowPassUI runs, because the current and the next scene name are both looked
 * up from it. OnContinue then relies on the nextSceneName and isReturnMenu that ShowPassUI left
 * behind, and hands the next level to the main controller. OnLoadScene decides last, from the main
 * controller's state and not from this component's. The back action is a separate path that skips
 * these steps and leaves on a timer.
 */
#include "game/ui/LevelUIController.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/level/Chapters.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace Amberlane::Controller {
namespace {

using Level::LevelManager;

const auto kReg = engine::Register<LevelUIController>("LevelUIController")
                      .Field("animPassUI", &LevelUIController::animPassUI)
                      .Field("animBlackScreen", &LevelUIController::animBlackScreen)
                      .Field("txtContent", &LevelUIController::txtContent)
                      .Field("canvasGroup", &LevelUIController::canvasGroup)
                      .Field("sceneName", &LevelUIController::sceneName)
                      .Field("nextSceneName", &LevelUIController::nextSceneName)
                      .Field("id", &LevelUIController::id)
                      .Field("pictureIndex", &LevelUIController::pictureIndex)
                      .Field("isBackTrigger", &LevelUIController::isBackTrigger)
                      .Field("isReturnMenu", &LevelUIController::isReturnMenu)
                      .Handler("ShowPassUI", &LevelUIController::ShowPassUI)
                      .Handler("OnContinue", &LevelUIController::OnContinue)
                      .Handler("OnBackButtonClick", &LevelUIController::OnBackButtonClick)
                      .Handler("OnLoadScene", &LevelUIController::OnLoadScene)
                      .Handler("OnCloseUIBlackScreen", &LevelUIController::OnCloseUIBlackScreen)
                      .Handler("OnQuickCloseUIBlackScreen", &LevelUIController::OnQuickCloseUIBlackScreen)
                      .Handler("SetPictureIndex", &LevelUIController::SetPictureIndex);

constexpr const char* kFinishSound = "U2_Finish";
constexpr float kMusicFade = 2.5f;  // seconds
constexpr int kLastPainting = Level::Chapters::kLastPainting;


}  // namespace

// The id is stored even when there is no text to fill, since the next level is worked out from it
// as id + 1.
void LevelUIController::SetLevelInformation(int levelId, const std::string& content) {
    id = levelId;
    if (engine::Text* text = txtContent.Get()) text->SetText(content);
}

void LevelUIController::ShowPassUI() {
    if (engine::Animator* anim = animPassUI.Get()) anim->SetBool(kIsOpen, true);
    sceneName = LevelManager::GetSceneName(id);
    nextSceneName = LevelManager::GetSceneName(id + 1);
    engine::Audio::Play(kFinishSound);
    // There are two ways to be at the end: id + 1 has no scene name, or this is the last painting,
    // which ends here even if a later id has a scene. Either way isReturnMenu makes OnContinue
    // return at once.
    if (nextSceneName.empty() || id == kLastPainting) {
        SceneController::Get().ForceBackToGallery(pictureIndex);
        isReturnMenu = true;
        nextSceneName = "Menu";
    }
}

void LevelUIController::OnContinue() {
    if (isReturnMenu) return;
    // The next level's own music plays on; any other is faded out here.
    if (engine::Audio::IsMusicPlaying() &&
        engine::Audio::CurrentMusicId() != LevelManager::GetBackgroundMusicId(id + 1))
        engine::Audio::PauseMusic(kMusicFade);
    // Locked before the overlay starts to close, so a second press can't start the change again
    // while it animates.
    LockInput();
    if (engine::Animator* anim = animBlackScreen.Get()) anim->SetTrigger(kClose);
    else engine::LogError("[LevelUIController] No black screen to close; opening the next scene at once");
    // Written before OnLoadScene can run, because that reads currentLevelId. Continuing from level
    // 7 stores 8.
    MainController& main = MainController::Get();
    main.currentSceneName = nextSceneName;
    main.currentLevelId = id + 1;
    // Without an overlay nothing would ever call OnLoadScene: the player would be stuck.
    if (!animBlackScreen) OnLoadScene();
}

// The order of the tests is their priority: a comic wins over a chapter to unlock, which wins over
// running out of levels. After OnContinue, currentLevelId is already the next level, so with 40
// levels a value of 40 still goes to "Transitions" and 41 goes to "Menu".
void LevelUIController::OnLoadScene() {
    const MainController& main = MainController::Get();
    std::string next = "Transitions";
    if (main.isPlayComic) next = "Comic";
    else if (main.isNeedUnlockChapter()) next = "Menu";
    else if (main.currentLevelId > LevelManager::AllLevelCount()) next = "Menu";
    SceneController::Get().LoadScene(next);
}

void LevelUIController::OnBackButtonClick() {
    if (isBackTrigger) return;
    if (UI::UIManager::Get().IsShowingUI()) return;
    // Set only after the panel check, so a press refused because a panel was open can be repeated
    // once it has closed.
    isBackTrigger = true;
    LockInput();
    AnalyticsController::Get().LogLevelQuit(LevelManager::GetSceneName(id));
    SceneController::Get().ForceBackToGallery(pictureIndex);
    // This path loads its scene from the timer below, kBackDelay later, so it doesn't use the
    // "Close" trigger that leads to OnLoadScene.
    OnQuickCloseUIBlackScreen();
    // Kept on the main controller: the wait must not depend on anything in this scene.
    MainController::Get().Timer([] { SceneController::Get().LoadScene("ChooseLevel"); }, kBackDelay);
}

void LevelUIController::OnCloseUIBlackScreen() {
    if (engine::Animator* anim = animBlackScreen.Get()) anim->SetTrigger(kClose);
}

void LevelUIController::OnQuickCloseUIBlackScreen() {
    if (engine::Animator* anim = animBlackScreen.Get()) anim->SetTrigger(kQuickClose);
}

// Nothing in this class undoes the lock; both callers are on their way out of the scene.
void LevelUIController::LockInput() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

}  // namespace Amberlane::Controller
