#pragma once
// One card of the chapter panel ("Chapter1" to "Chapter4"). States: locked (grey, lock shown,
// not clickable) -> unlocking (the timed sequence; the panel can't close) -> open (coloured,
// clickable) -> entering (clicked once; not clickable again). A card whose chapter has just
// been earned plays the unlock sequence each time the menu opens, until the sequence ends and
// clears the pending unlock.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class SkeletonComponent;
}  // namespace engine

namespace Amberlane::Utility {
class ChapterLockArmatureGraphicAnimation;
class ChapterPaintingGraphicAnimation;
}  // namespace Amberlane::Utility

namespace Amberlane::UI {

class ChapterUI : public engine::Component {
public:
    // Times of the unlock sequence, in seconds from its start.
    static constexpr float kLockBreaksAt = 1.0f;
    static constexpr float kPaintingStartsAt = 3.0f;
    static constexpr float kColourDelay = 1.0f;   // after the painting part starts
    static constexpr float kColourTweenDelay = 0.5f;
    static constexpr float kColourSeconds = 1.5f;
    static constexpr float kSettleSeconds = 2.0f;  // after the colour has come back
    static constexpr const char* kEnterSound = "U2_EnterChapter";

    int32_t chapter = 1;
    engine::Handle<engine::SkeletonComponent> paintingArmature;
    engine::Handle<engine::Image> imgPaintingFrame;
    engine::Handle<Utility::ChapterPaintingGraphicAnimation> paintingAnim;
    engine::Handle<Utility::ChapterLockArmatureGraphicAnimation> lockAnim;
    engine::Color enableColor{1, 1, 1, 1};
    engine::Color disableColor{0.2924528f, 0.2924528f, 0.2924528f, 1};
    bool isChapterUnlocked = false;
    bool isChapterOpened = false;
    engine::Handle<engine::Button> btnChapter;

    // An unlock sequence is playing on some card.
    static inline bool isUnlocking = false;

    void OnChapterButtonClick();
    void CheckChapterUnlockStatus();
    void SetChapterUnlocked();
    void SetChapterOpened();
    void PlayPaintingUnlockAnimation();
    void PlayLockUnlockAnimation();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenCard();
    void ShowLocked();
    void SetTint(engine::Color color);
    engine::Color Tint() const;
    void SetLockShown(bool shown);
    engine::Sequence UnlockSequence();
    engine::Sequence PaintingPart();
    void StopUnlocking();

    bool unlockingHere_ = false;  // this card owns isUnlocking
    bool colourDone_ = false;
    engine::Tween colourTween_;
};

}  // namespace Amberlane::UI
