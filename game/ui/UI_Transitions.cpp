/*
 * Shows the card before a level and opens the level when the card is over. Start picks the chapter
 * or level card, fills its texts, fires the matching animator trigger and starts the music. From
 * there the animation leads: its end reaches OnOver, which loads the scene. The text and music
 * methods are registered as handlers too, so they can also be called by name.
 */
#include "game/ui/UI_Transitions.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/controller/LanguageManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"
#include "game/level/Chapters.h"
#include "game/level/LevelManager.h"

namespace Amberlane::UI {
namespace {

const auto kReg = engine::Register<UI_Transitions>("UI_Transitions")
                      .Field("anim", &UI_Transitions::anim)
                      .Field("chapter", &UI_Transitions::chapter)
                      .Field("chapterName", &UI_Transitions::chapterName)
                      .Field("levelName", &UI_Transitions::levelName)
                      .Handler("OnChapterOpen", &UI_Transitions::OnChapterOpen)
                      .Handler("OnLevelOpen", &UI_Transitions::OnLevelOpen)
                      .Handler("OnOver", &UI_Transitions::OnOver)
                      .Handler("SetMusic", &UI_Transitions::SetMusic);

bool IsChapterOpener(int id) { return Level::Chapters::IsChapterOpener(id); }

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void UI_Transitions::Start() {
    // Must come first: the card choice, OnLevelOpen and SetMusic all read currentId.
    currentId = Controller::MainController::Get().currentLevelId;
    // A chapter opener that was already passed gets the plain level card when played again.
    const bool chapterCard = IsChapterOpener(currentId) && !Controller::SaveController::instance().GetPassState(currentId);
    if (chapterCard) OnChapterOpen();
    else OnLevelOpen();
    // The trigger must agree with the texts filled above, or the animation would show a card whose
    // texts were not set.
    if (engine::Animator* a = anim.Get()) a->SetTrigger(chapterCard ? "OnChapterOpen" : "OnLevelOpen");
    SetMusic();
}

void UI_Transitions::OnChapterOpen() {
    static constexpr const char* kLabels[] = {LOC_KEY_CHAPTER_LABEL_1, LOC_KEY_CHAPTER_LABEL_2,
                                              LOC_KEY_CHAPTER_LABEL_3, LOC_KEY_CHAPTER_LABEL_4};
    static constexpr const char* kNames[] = {LOC_KEY_CHAPTER_LABEL_NAME_1, LOC_KEY_CHAPTER_LABEL_NAME_2,
                                             LOC_KEY_CHAPTER_LABEL_NAME_3, LOC_KEY_CHAPTER_LABEL_NAME_4};
    // Chapters count from 1 and the arrays from 0: chapter 2 reads index 1, giving Chapter/Label_2
    // and Chapter/Name_2. Numbers such as 0 or 5 must not reach the arrays. A fifth chapter needs
    // a new entry in both arrays and a higher limit here.
    const int number = Controller::MainController::Get().CurrentChapter;
    const bool known = number >= 1 && number <= 4;
    SetText(chapter, Controller::LanguageManager::GetTranslation(known ? kLabels[number - 1] : ""));
    SetText(chapterName, Controller::LanguageManager::GetTranslation(known ? kNames[number - 1] : ""));
}

// The key is the title prefix followed by the id in decimal, so level 12 looks up the prefix plus
// "12".
void UI_Transitions::OnLevelOpen() {
    SetText(levelName, Controller::LanguageManager::GetTranslation(Level::LevelManager::LOC_KEY_TITLE_PREFIX +
                                                                   std::to_string(currentId)));
}

void UI_Transitions::SetMusic() {
    const std::string music = Level::LevelManager::GetBackgroundMusicId(currentId);
    // A level without a music id starts no music here, but the title sound below plays either way.
    if (!music.empty()) engine::Audio::PlayMusic(music, 1, kMusicDelay, 0);
    engine::Audio::Play("S3_Title");
}

void UI_Transitions::OnOver() {
    // The card's animation may end more than once (a replayed state); the level opens once.
    if (over_) return;
    // Set before the load is requested, so another end event arriving meanwhile stops at the test
    // above.
    over_ = true;
    // The scene name is read now, not in Start, so the value current at the card's end decides
    // which scene opens.
    Controller::SceneController::Get().LoadScene(Controller::MainController::Get().currentSceneName);
}

}  // namespace Amberlane::UI
