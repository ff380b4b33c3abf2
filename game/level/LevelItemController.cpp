/*
 * Drives the gallery strip from a single number, the scroll amount m. SetUp derives the thresholds
 * from the spacing and the chapter's id range, builds the pool and starts the walk to the first
 * painting to show. From then on Update compares m with three sliding windows: one moves the
 * focus, one fades the information panel, one recycles paintings. Drags and tweens only move the
 * strip, and the windows follow. A release can also step the focus directly, after which the snap
 * tween brings the strip to it.
 */
#include "game/level/LevelItemController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Pick.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/DirectionController.h"
#include "game/controller/InputController.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/function/DragBase.h"
#include "game/level/LevelItem.h"
#include "game/level/LevelItemInfomation.h"
#include "game/level/LevelManager.h"
#include "game/utility/Layers.h"

namespace Amberlane::Controller {
namespace {

using Level::LevelItem;
using Level::LevelManager;

// levelIndex, currentDisplayId, currentCount, nextRightId and nextLeftId are run-time values:
// SetUp overwrites whatever they held.
const auto kReg = engine::Register<LevelItemController>("LevelItemController")
                      .Field("levelItem", &LevelItemController::levelItem)
                      .Field("moveTransform", &LevelItemController::moveTransform)
                      .Field("clickCollider", &LevelItemController::clickCollider)
                      .Field("levelItemInfo", &LevelItemController::levelItemInfo)
                      .Field("drag", &LevelItemController::drag)
                      .Field("startInsCount", &LevelItemController::startInsCount)
                      .Field("startPos", &LevelItemController::startPos)
                      .Field("distance", &LevelItemController::distance)
                      .Field("levelIndex", &LevelItemController::levelIndex)
                      .Field("currentDisplayId", &LevelItemController::currentDisplayId)
                      .Field("currentLevelIndex", &LevelItemController::currentLevelIndex)
                      .Field("alphaValue", &LevelItemController::alphaValue)
                      .Field("currentCount", &LevelItemController::currentCount)
                      .Field("nextRightId", &LevelItemController::nextRightId)
                      .Field("nextLeftId", &LevelItemController::nextLeftId)
                      .Handler("OnClickDown", &LevelItemController::OnClickDown)
                      .Handler("OnClickUp", &LevelItemController::OnClickUp)
                      .Handler("StopMove", &LevelItemController::StopMove)
                      .Handler("OnBackButtonClick", &LevelItemController::OnBackButtonClick);

engine::Vec2 PointerPixels() {
    const engine::Vec3 p = InputController::instance().InputPosition();
    return {p.x, p.y};
}

}  // namespace

// Falls back to this object when no moveTransform is set, so callers never get null.
engine::GameObject* LevelItemController::Strip() const {
    engine::GameObject* strip = moveTransform.Get();
    return strip ? strip : &gameObject();
}

// The strip scrolls towards negative x, and the drag limit set in SetUp keeps x at or below 0, so
// dropping the sign gives a distance that grows to the right: x = -24 gives m = 24.
float LevelItemController::ScrollAmount() const { return std::fabs(Strip()->transform().position().x); }

void LevelItemController::Start() { SetUp(); }

// Each window is placed for a strip at rest on the first painting. With a spacing of 8, the focus
// window is -4 to 4, the fade window -8 to 8 around 0, and the pool window 8 to 16. The steps
// later shift them by whole spacings, so they keep their widths.
void LevelItemController::SetUp() {
    const float d = distance;
    currentChapter = MainController::Get().CurrentChapter;
    minDisplayLevelId = LevelManager::GetMinLevelIdInChapter(currentChapter);
    maxDisplayLevelId = LevelManager::GetMaxLevelIdInChapter(currentChapter);
    displayCount = LevelManager::GetLevelCountInChapter(currentChapter);
    currentDisplayId = minDisplayLevelId;

    rightIndexDistance = 0.5f * d;
    leftIndexDistance = -0.5f * d;
    levelIndex = 1;
    alphaIndex = 1;
    rightAlphaDistance = d;
    leftAlphaDistance = -d;
    middleAlphaDistance = 0;
    rightDistance = 2 * d;
    leftDistance = d;
    nextRightId = nextLeftId = minDisplayLevelId;
    currentCount = 0;

    // Returning here leaves built_ false, which keeps Update from running on a strip with no
    // paintings.
    if (displayCount <= 0) {
        engine::LogWarning("[LevelItemController] Chapter " + std::to_string(currentChapter) +
                           " has no paintings to walk");
        return;
    }
    CreatePool();

    // Ids in a chapter are treated as consecutive: ids 1 to 10 at a spacing of 8 give a border of
    // 72, so the strip may travel from x = -72 to 0 and the last painting can just reach the
    // middle.
    rightBorder = d * float(maxDisplayLevelId - minDisplayLevelId);
    if (Function::DragBase* strip = drag.Get()) {
        strip->SetMoveLimit(true);
        strip->SetMoveLimitValue({-rightBorder, 0}, {0, 0});
    } else {
        engine::LogWarning("[LevelItemController] No drag component: the strip can't be walked by hand");
    }

    if (Level::LevelItemInfomation* info = levelItemInfo.Get()) {
        info->PrepareLevels(minDisplayLevelId, maxDisplayLevelId);
        info->UpdateLevelInformation(currentDisplayId);
    }
    built_ = true;
    MakeSnapTween();
    WalkToStartingPainting();
}

// The setter reads snapFrom_ and snapTo_ on every step, so a release only has to change those two
// and restart. Auto-kill is off because a finished tween must stay usable, and the pause keeps it
// still until the first release.
void LevelItemController::MakeSnapTween() {
    snap_ = engine::Tween::To(
                this, [this] { return snapProgress_; },
                [this](float p) {
                    snapProgress_ = p;
                    Strip()->transform().SetPosition(snapFrom_ + (snapTo_ - snapFrom_) * p);
                },
                1.f, kSnapSeconds)
                .SetEase(engine::Ease::OutSine)
                .SetAutoKill(false)
                .SetLink(*Strip());
    snap_.Pause();
}

void LevelItemController::CreatePool() {
    engine::GameObject* original = levelItem.Get();
    if (!original) {
        engine::LogError("[LevelItemController] No painting template to build the strip from");
        return;
    }
    // A chapter shorter than the pool gets one painting per level, no strays from the next.
    poolCount_ = std::clamp(int(startInsCount), 0, int(displayCount));
    // After the loop currentCount equals poolCount_ and nextRightId is one past the last id shown,
    // while nextLeftId still names the leftmost one; UpdatePool relies on all three. An entry
    // without a LevelItem stays in the list as an empty handle, so the order and the counts still
    // hold.
    for (int i = 0; i < poolCount_; ++i) {
        engine::GameObject* clone = engine::World::Instance().Instantiate(*original, &transform());
        ++createdItems_;
        clone->transform().SetLocalPosition({startPos.x + float(i) * distance, startPos.y, startPos.z});
        clone->SetActive(true);
        LevelItem* item = clone->GetComponent<LevelItem>();
        if (!item) engine::LogError("[LevelItemController] The painting template has no LevelItem");
        else item->UpdateItem(nextRightId);
        levelItemList.emplace_back(item);
        ++currentCount;
        ++nextRightId;
    }
}

int LevelItemController::StartingIndex() {
    // A return to the gallery is a one-time request: the flag is cleared as it is read. backToId
    // is used here as a 0-based position in the chapter, and the caller clamps it.
    if (SceneController& scenes = SceneController::Get(); scenes.isBackToGallery) {
        scenes.isBackToGallery = false;
        return scenes.backToId;
    }
    if (DeveloperManager::IsOpenLevel()) return LevelManager::GetLevelIndexInChapter(maxDisplayLevelId);
    // Zero means nothing in the chapter is passed yet. Otherwise, with position 3 passed last the
    // walk goes to 4, but if 3 is the chapter's last painting it stays at 3.
    const int lastPassed = LevelManager::GetLastPassedLevelIdInChapter(currentChapter);
    if (lastPassed == 0) return 0;
    // Face the first painting not yet played, or the last one once all are.
    return LevelManager::GetLevelIndexInChapter(lastPassed) + (lastPassed == maxDisplayLevelId ? 0 : 1);
}

void LevelItemController::WalkToStartingPainting() {
    const int wanted = StartingIndex();
    // A request from elsewhere may name a painting the chapter doesn't have.
    const int index = std::clamp(wanted, 0, int(displayCount) - 1);
    if (index != wanted)
        engine::LogWarning("[LevelItemController] No painting " + std::to_string(wanted) + " in chapter " +
                           std::to_string(currentChapter) + "; walking to " + std::to_string(index));
    if (index == 0) return;
    // The focus follows by itself as the strip passes the thresholds.
    startWalk_ = engine::Tween::MoveX(transform(), -float(index) * distance, kStartWalkSeconds);
}

void LevelItemController::Update() {
    if (!built_) return;
    UpdatePressFeedback();
    const float m = ScrollAmount();
    // The tap collider stays under the screen centre: on the strip that is an offset of m.
    if (engine::Collider2D* tap = clickCollider.Get()) {
        const engine::Transform& t = tap->transform();
        // The offset is in the collider's own units, so the world distance is divided by the
        // scale: a collider at x = -24 with scale 2 needs an offset of 12. A zero scale gets no
        // offset instead of a division by zero.
        const float scale = t.lossyScale().x;
        tap->offset.x = scale != 0 ? -t.position().x / scale : 0.f;
    }
    // The focus goes first because the fade measures from the index thresholds it moves. At m = 5
    // with a spacing of 8, the step has to shift the window to 4..12 before the fade can read
    // 0.25; unshifted, it would read 0.
    UpdateFocus(m);
    UpdateFade(m);
    UpdatePool(m);
}

void LevelItemController::UpdatePressFeedback() {
    const InputController& input = InputController::instance();
    if (input.LeftDownForAnyDirection()) {
        const engine::Vec2 at = PointerPixels();
        if (engine::GameObject* hit = engine::Pick(at, LayerMask(kItemLayer), kPickDistance))
            if (LevelItem* item = hit->GetComponent<LevelItem>()) {
                itemStartPos = at;
                lvItem = item;
                item->OnClickDown();
            }
    }
    // The release goes to the painting remembered at the press, wherever the pointer is now, and
    // the reset keeps it from being released twice.
    if (input.LeftUpForAnyDirection()) {
        if (LevelItem* item = lvItem.Get()) item->OnClickUp();
        lvItem.Reset();
    }
    // A press that wanders off is a drag, not a press on the painting.
    if (LevelItem* item = lvItem.Get(); item && (PointerPixels() - itemStartPos).Length() > kDragOffPress) {
        item->OnClickUp();
        lvItem.Reset();
    }
}

// Moves at most one painting each way per frame, so after a jump of several spacings the focus
// catches up over the following frames.
void LevelItemController::UpdateFocus(float m) {
    if (m >= rightIndexDistance) StepRight();
    if (m <= leftIndexDistance) StepLeft();
}

// Past the last painting nothing changes, thresholds included, so the windows can't drift away
// from the focus. alphaIndex is raised here at the halfway point and again by UpdateFade at the
// next centre, and its parity tells the fade which half of a gap it is in.
void LevelItemController::StepRight() {
    if (currentDisplayId == maxDisplayLevelId) return;
    ++levelIndex;
    ++alphaIndex;
    ++currentDisplayId;
    rightIndexDistance += distance;
    leftIndexDistance += distance;
    ShowFocus();
}

void LevelItemController::StepLeft() {
    if (currentDisplayId == minDisplayLevelId) return;
    --levelIndex;
    --alphaIndex;
    --currentDisplayId;
    rightIndexDistance -= distance;
    leftIndexDistance -= distance;
    ShowFocus();
}

void LevelItemController::ShowFocus() {
    if (Level::LevelItemInfomation* info = levelItemInfo.Get()) info->UpdateLevelInformation(currentDisplayId);
}

// Opacity is 1 on a painting's centre and 0 halfway to the next. With a spacing of 8, m = 1
// measures 4 - 1 = 3 against half a spacing of 4 and gives 0.75; at m = 5, after the focus step,
// alphaIndex is even and 5 - 4 = 1 gives 0.25. A spacing of 0 gives full opacity rather than a
// division by zero.
void LevelItemController::UpdateFade(float m) {
    if (m >= rightAlphaDistance) {
        ++alphaIndex;
        rightAlphaDistance += distance;
        leftAlphaDistance += distance;
        middleAlphaDistance += distance;
    }
    if (m <= leftAlphaDistance) {
        --alphaIndex;
        rightAlphaDistance -= distance;
        leftAlphaDistance -= distance;
        middleAlphaDistance -= distance;
    }
    const bool odd = (alphaIndex & 1) != 0;
    const bool fromRight = (m > middleAlphaDistance && odd) || (m <= middleAlphaDistance && !odd);
    const float v = fromRight ? rightIndexDistance - m : m - leftIndexDistance;
    alphaValue = distance > 0 ? std::clamp(v / (0.5f * distance), 0.f, 1.f) : 1.f;
}

void LevelItemController::UpdatePool(float m) {
    if (levelItemList.empty()) return;
    // A recycled painting jumps the pool's whole width. With five at a spacing of 8, the one at x
    // = 0 goes to 40, right after the one at 32.
    const float span = distance * float(poolCount_);
    // currentCount is how many of the chapter's paintings lie up to the pool's right end, so
    // reaching displayCount stops the pool there, and falling back to poolCount_ stops it at the
    // left end. For ids 1 to 10 and a pool of five, m = 17 turns painting 1 into painting 6 and
    // moves the window to 16..24.
    if (m > rightDistance && currentCount < displayCount) {
        rightDistance += distance;
        leftDistance += distance;
        // The leftmost painting goes round to the right end.
        levelItemList.splice(levelItemList.end(), levelItemList, levelItemList.begin());
        if (LevelItem* item = levelItemList.back().Get()) {
            engine::Transform& t = item->transform();
            const engine::Vec3 p = t.localPosition();
            t.SetLocalPosition({p.x + span, p.y, p.z});
            item->UpdateItem(nextRightId);
        }
        ++currentCount;
        ++nextRightId;
        ++nextLeftId;
    } else if (m < leftDistance && currentCount != poolCount_) {
        rightDistance -= distance;
        leftDistance -= distance;
        levelItemList.splice(levelItemList.begin(), levelItemList, std::prev(levelItemList.end()));
        // The ids step back before they are used: nextLeftId names the current leftmost painting,
        // so the one to show is one lower.
        --currentCount;
        --nextRightId;
        --nextLeftId;
        if (LevelItem* item = levelItemList.front().Get()) {
            engine::Transform& t = item->transform();
            const engine::Vec3 p = t.localPosition();
            t.SetLocalPosition({p.x - span, p.y, p.z});
            item->UpdateItem(nextLeftId);
        }
    }
}

void LevelItemController::OnClickDown() {
    directStartPos = PointerPixels();
    StopMove();
}

void LevelItemController::StopMove() {
    engine::Tweens::Pause(*Strip());
    // The starting walk moves this object and the snap moves the strip, so when they are different
    // objects both have to be paused.
    if (Strip() != &gameObject()) engine::Tweens::Pause(gameObject());
}

void LevelItemController::OnClickUp() {
    directEndPos = PointerPixels();
    const Direction flick = DirectionController::GetDirection(directStartPos, directEndPos, kFlickRange);
    // A drag that moved the focus by itself has walked already.
    if (levelIndex == currentLevelIndex) {
        // The strip follows the finger: a flick to the right brings in the painting on the left.
        if (flick == Direction::right) StepLeft();
        else if (flick == Direction::left) StepRight();
    }
    // A starting walk the press paused would otherwise wait for ever.
    startWalk_.Kill();
    snapFrom_ = Strip()->transform().position();
    // Fixed at the release, so focus steps made while the strip slides don't change where it
    // lands. The third painting at a spacing of 8 lands at x = -16.
    snapTo_ = {-distance * float(levelIndex - 1), 0, 0};
    snapProgress_ = 0;
    if (!snap_.IsActive()) MakeSnapTween();
    snap_.Restart();
    // Remembered for the next release, which compares it with levelIndex to tell whether the drag
    // in between already moved the focus.
    currentLevelIndex = levelIndex;
}

void LevelItemController::OnBackButtonClick() {
    MainController::Get().OpenChapterUI = true;
}

}  // namespace Amberlane::Controller
