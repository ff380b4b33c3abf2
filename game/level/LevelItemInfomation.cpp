/*
 * Fills the gallery's information panel for the focused painting and starts its level when the
 * button is pressed. The strip controller calls PrepareLevels once its chapter is known, then
 * UpdateLevelInformation whenever the focus moves; that call sets levelId and sceneName, which the
 * lock, the start button and Update all read. Update notices a changed scene name to play the
 * slide sound, and copies the strip's fade to the panel.
 */
#include "game/level/LevelItemInfomation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/LanguageManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"
#include "game/level/LevelItemController.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace Amberlane::Level {
namespace {

using Controller::DeveloperManager;
using Controller::LanguageManager;
using Controller::SaveController;

const auto kReg = engine::Register<LevelItemInfomation>("LevelItemInfomation")
                      .Field("lvItemCtrl", &LevelItemInfomation::lvItemCtrl)
                      .Field("canvasGroup", &LevelItemInfomation::canvasGroup)
                      .Field("txtLevelName", &LevelItemInfomation::txtLevelName)
                      .Field("txtLevelContent", &LevelItemInfomation::txtLevelContent)
                      .Field("blackScreenAnim", &LevelItemInfomation::blackScreenAnim)
                      .Field("startButton", &LevelItemInfomation::startButton)
                      .Field("startLock", &LevelItemInfomation::startLock)
                      .Field("lockedSound", &LevelItemInfomation::lockedSound)
                      .Field("sceneName", &LevelItemInfomation::sceneName)
                      .Field("levelId", &LevelItemInfomation::levelId)
                      .Handler("UpdateLevelInformation", &LevelItemInfomation::UpdateLevelInformation)
                      .Handler("OnStartButtonClick", &LevelItemInfomation::OnStartButtonClick);

constexpr const char* kTransitionsScene = "Transitions";
constexpr const char* kClose = "Close";
constexpr int kFirstPainting = 1;
constexpr engine::Color kDimmed{0.55f, 0.52f, 0.5f, 0.55f};

// A level not yet passed has an empty narrative, so its story stays hidden until then.
std::string Narrative(int id) {
    return SaveController::instance().GetPassState(id)
               ? LanguageManager::GetTranslation(LanguageManager::LevelNarrativeKey(id))
               : std::string();
}

}  // namespace

// Looks up every text of the chapter once. The narratives are fixed at this moment: a pass state
// or language that changes later shows only after another call.
void LevelItemInfomation::PrepareLevels(int firstId, int lastId) {
    prepared_.clear();
    preparedFirst_ = firstId;
    // An empty range leaves no entries, and lookups then go to the tables directly. Without this
    // check, a range such as 3 to 1 would turn a count of -1 into a huge size_t.
    if (lastId < firstId) return;
    prepared_.reserve(size_t(lastId - firstId + 1));
    size_t longestTitle = 0, longestNarrative = 0;
    for (int id = firstId; id <= lastId; ++id) {
        Entry e{LevelManager::GetSceneName(id), LanguageManager::GetTranslation(LanguageManager::LevelTitleKey(id)),
                Narrative(id)};
        longestTitle = std::max(longestTitle, e.title.size());
        longestNarrative = std::max(longestNarrative, e.narrative.size());
        prepared_.push_back(std::move(e));
    }
    // Room for the longest texts, so the walk only copies.
    sceneName.reserve(16);
    recordName.reserve(16);
    if (engine::Text* title = txtLevelName.Get()) title->text.reserve(longestTitle);
    if (engine::Text* content = txtLevelContent.Get()) content->text.reserve(longestNarrative);
}

// Entries lie in id order, so the position is the distance from the first id: with ids 5 to 9
// prepared, id 7 is entry 2 and id 10 gives null. The pointer is good only until the next
// PrepareLevels, which clears the list.
const LevelItemInfomation::Entry* LevelItemInfomation::Prepared(int id) const {
    const int index = id - preparedFirst_;
    return index >= 0 && index < int(prepared_.size()) ? &prepared_[size_t(index)] : nullptr;
}

void LevelItemInfomation::UpdateLevelInformation(int id) {
    // Set first because CanPlayLevel tests levelId, not the argument; the other way round, the
    // lock would show the previous painting's state.
    levelId = id;
    ShowLock(!CanPlayLevel());
    if (const Entry* e = Prepared(id)) {
        sceneName = e->sceneName;
        if (engine::Text* title = txtLevelName.Get()) title->text = e->title;
        if (engine::Text* content = txtLevelContent.Get()) content->text = e->narrative;
        return;
    }
    // An id outside the prepared range still gets its texts, looked up on the spot.
    sceneName = LevelManager::GetSceneName(id);
    if (engine::Text* title = txtLevelName.Get())
        title->text = LanguageManager::GetTranslation(LanguageManager::LevelTitleKey(id));
    if (engine::Text* content = txtLevelContent.Get()) content->text = Narrative(id);
}

// The first painting needs no spotlight in the save, and developer mode opens every level.
bool LevelItemInfomation::CanPlayLevel() const {
    return SaveController::instance().GetSpotLightState(levelId) || levelId == kFirstPainting ||
           DeveloperManager::IsEnable();
}

void LevelItemInfomation::OnStartButtonClick() {
    // While another panel is showing, the press does nothing at all, not even shake the lock.
    if (UI::UIManager::Get().IsShowingUI()) return;
    if (!CanPlayLevel()) {
        ShakeLock();
        return;
    }
    Controller::MainController& main = Controller::MainController::Get();
    // The scene loaded below is the transition, not the level, so the chosen level's scene name
    // and id are left in the main controller first.
    main.currentSceneName = sceneName;
    main.currentLevelId = levelId;
    Controller::SceneController& scenes = Controller::SceneController::Get();
    scenes.LoadScene(kTransitionsScene);
    Controller::AnalyticsController::Get().LogSceneStay(scenes.GetActiveSceneName(),
                                                        float(engine::Time::timeSinceLevelLoad()));
    if (engine::Animator* anim = blackScreenAnim.Get()) anim->SetTrigger(kClose);
}

void LevelItemInfomation::ShowLock(bool locked) {
    lockShown_ = locked;
    if (engine::Graphic* button = startButton.Get()) button->color = locked ? kDimmed : engine::Color::White();
    if (engine::GameObject* lock = startLock.Get()) lock->SetActive(locked);
}

void LevelItemInfomation::ShakeLock() {
    if (!lockedSound.empty()) engine::Audio::Play(lockedSound);
    engine::GameObject* lock = startLock.Get();
    // The sound plays on every refused press, but a shake already under way is left to finish,
    // since starting again would throw the lock back to its left end.
    if (!lock || lockShake_.IsActive()) return;
    // Side to side about where it rests, then home.
    engine::Transform& t = lock->transform();
    t.SetLocalPosition({-kLockShake / 2, t.localPosition().y, t.localPosition().z});
    // Six yoyo legs are an even number, so the tween ends where it began, at the left end;
    // OnComplete then puts x back to 0. The lock is therefore expected to rest at x = 0, while its
    // y and z are kept.
    lockShake_ = engine::Tween::LocalMoveX(t, kLockShake / 2, kLockShakeTime)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(6, engine::LoopType::Yoyo)
                     .OnComplete([&t] { t.SetLocalPosition({0, t.localPosition().y, t.localPosition().z}); });
}

void LevelItemInfomation::Update() {
    // While isStart is set, a change of scene name is taken in silence and clears it, so opening
    // the gallery makes no slide sound. Comparing names rather than hooking the update call also
    // means a refresh of the same level stays quiet.
    if (sceneName != recordName) {
        if (!isStart) engine::Audio::Play(kSlideSound);
        isStart = false;
        recordName = sceneName;
    }
    // As the strip scrolls, this opacity reaches 0 halfway between two paintings, the same point
    // where the focus changes, so the texts swap while the panel can't be seen.
    if (engine::CanvasGroup* group = canvasGroup.Get())
        if (const Controller::LevelItemController* strip = lvItemCtrl.Get()) group->alpha = strip->alphaValue;
}

}  // namespace Amberlane::Level
