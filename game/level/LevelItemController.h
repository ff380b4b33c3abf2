#pragma once
// The gallery walk of "ChooseLevel": a strip of paintings that the player drags or flicks,
// the focused painting (the one nearest the middle of the screen), the information panel's
// fade between paintings, and a small pool of painting objects moved from one end of the
// strip to the other as the player walks. Positions are world units along x; D is the
// spacing between paintings; m is how far the strip has scrolled (|x| of moveTransform).
//
// The strip must be this object or a child of it at its origin: the starting walk moves
// this object and the snap moves moveTransform to absolute positions.
#include <cstdint>
#include <list>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace Amberlane::Function {
class DragBase;
}

namespace Amberlane::Level {
class LevelItem;
class LevelItemInfomation;
}  // namespace Amberlane::Level

namespace Amberlane::Controller {

class LevelItemController : public engine::Component {
public:
    static constexpr float kFlickRange = 50;   // pixels
    static constexpr float kDragOffPress = 15;  // pixels: a press that moves this far is a drag
    static constexpr float kStartWalkSeconds = 1.0f;
    static constexpr float kSnapSeconds = 0.55f;

    // Scene settings.
    engine::Handle<engine::GameObject> levelItem;  // template of one painting (with a LevelItem)
    engine::Handle<engine::GameObject> moveTransform;
    engine::Handle<engine::Collider2D> clickCollider;  // taps on the focused painting
    engine::Handle<Level::LevelItemInfomation> levelItemInfo;
    engine::Handle<Function::DragBase> drag;
    int32_t startInsCount = 5;
    engine::Vec3 startPos;
    float distance = 8;  // D

    // Run-time state.
    int32_t currentChapter = 0;
    int32_t minDisplayLevelId = 0;
    int32_t maxDisplayLevelId = 0;
    int32_t displayCount = 0;
    int32_t levelIndex = 1;  // 1-based position of the focused painting
    int32_t currentDisplayId = 0;
    int32_t currentLevelIndex = 0;  // levelIndex at the last snap
    float rightIndexDistance = 0;
    float leftIndexDistance = 0;
    float rightAlphaDistance = 0;
    float leftAlphaDistance = 0;
    float middleAlphaDistance = 0;
    int32_t alphaIndex = 1;
    float alphaValue = 1;  // the information panel's opacity
    std::list<engine::Handle<Level::LevelItem>> levelItemList;  // the pool, in strip order
    int32_t currentCount = 0;
    int32_t nextRightId = 0;
    int32_t nextLeftId = 0;
    float rightDistance = 0;
    float leftDistance = 0;
    float rightBorder = 0;
    engine::Vec2 directStartPos;  // pixels
    engine::Vec2 directEndPos;
    engine::Vec2 itemStartPos;
    engine::Handle<Level::LevelItem> lvItem;  // the painting being pressed

    // Bound to the strip's drag component: press and release.
    void OnClickDown();
    void OnClickUp();
    void StopMove();
    // Bound to the gallery's back button: the menu shows the chapter panel again.
    void OnBackButtonClick();

    // How far the strip has scrolled.
    float ScrollAmount() const;
    // Painting objects made since the scene opened (the pool never grows).
    int createdItemCount() const { return createdItems_; }

    void Start() override;
    void Update() override;

private:
    void SetUp();
    void CreatePool();
    void WalkToStartingPainting();
    int StartingIndex();
    void StepRight();
    void StepLeft();
    void UpdatePressFeedback();
    void UpdateFocus(float m);
    void UpdateFade(float m);
    void UpdatePool(float m);
    void ShowFocus();
    void MakeSnapTween();
    engine::GameObject* Strip() const;

    // One snap tween, made with the strip and restarted on every release, so walking the
    // gallery makes no tweens: it eases its progress from 0 to 1 between these two points.
    engine::Tween snap_;
    engine::Tween startWalk_;
    engine::Vec3 snapFrom_;
    engine::Vec3 snapTo_;
    float snapProgress_ = 0;
    int poolCount_ = 0;  // startInsCount, or fewer for a chapter with fewer paintings
    int createdItems_ = 0;
    bool built_ = false;
};

}  // namespace Amberlane::Controller
