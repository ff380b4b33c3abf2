#pragma once
// A plain chapter button (no skeletons, no unlock sequence): clickable once the player has
// reached its chapter and it has been marked unlocked, and then it opens that chapter's
// gallery walk.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Amberlane::Level {

class Chapter : public engine::Component {
public:
    int32_t chapter = 1;
    engine::Handle<engine::Button> btnChapter;
    engine::Handle<engine::GameObject> lockObj;
    bool isUnlock = false;

    void OnLoadSceneByChapter();
    void OnUnlockChapterButton();
    void OnOpenChapterButton();

    void Start() override;
};

}  // namespace Amberlane::Level
