#pragma once
// The card shown before a level: the chapter card for the first level of a chapter not yet
// passed, otherwise the level's title. Starts the level's music; when the card's animation
// ends (OnOver) the level opens.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Amberlane::UI {

class UI_Transitions : public engine::Component {
public:
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_1 = "Chapter/Label_1";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_2 = "Chapter/Label_2";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_3 = "Chapter/Label_3";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_4 = "Chapter/Label_4";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_NAME_1 = "Chapter/Name_1";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_NAME_2 = "Chapter/Name_2";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_NAME_3 = "Chapter/Name_3";
    static constexpr const char* LOC_KEY_CHAPTER_LABEL_NAME_4 = "Chapter/Name_4";

    static constexpr float kMusicDelay = 1.5f;  // seconds

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Text> chapter;
    engine::Handle<engine::Text> chapterName;
    engine::Handle<engine::Text> levelName;
    int32_t currentId = 0;

    void OnChapterOpen();
    void OnLevelOpen();
    void OnOver();
    void SetMusic();

    void Start() override;

private:
    bool over_ = false;
};

}  // namespace Amberlane::UI
