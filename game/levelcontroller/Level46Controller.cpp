/*
 * Judges strokes across two rows of berries on each of three pies, then counts the breaking of the
 * pie. Update and BerryEnter start a stroke, BerryEnter checks the order berry by berry, and
 * ClickUp or OnFail ends it. With both rows done, OpenCream puts up the wall and plays the cream;
 * SetPie slides the next pie in or, after the last, plays the black screen, and SetTransitions
 * shows the second ground. SetPiebreak counts up to the pass.
 */
#include "game/levelcontroller/Level46Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/controller/InputController.h"
#include "game/function/BlackScreen.h"
#include "game/levelitem/Level46Items.h"

namespace Amberlane::Level {
namespace {

using BerrySize = Level46Controller::BerrySize;

const bool kSizeNames = engine::RegisterEnum<BerrySize>({{"none", 0}, {"big", 1}, {"small", 2}});

engine::Register<Level46Controller> Registration() {
    engine::Register<Level46Controller> r("Level46Controller");
    LevelInfomationFields(r)
        .Field("bigBerryCount", &Level46Controller::bigBerryCount)
        .Field("smallBerryCount", &Level46Controller::smallBerryCount)
        .Field("pie", &Level46Controller::pie)
        .Field("ground1", &Level46Controller::ground1)
        .Field("ground2", &Level46Controller::ground2)
        .Field("doanim", &Level46Controller::doanim)
        .Field("dontTouchWall", &Level46Controller::dontTouchWall)
        .Field("currentStatus", &Level46Controller::currentStatus)
        .Handler("ClickDown", &Level46Controller::ClickDown)
        .Handler("SetPie", &Level46Controller::SetPie)
        .Handler("SetTransitions", &Level46Controller::SetTransitions);
    return r;
}
const auto kReg = Registration();

constexpr const char* kCream[Level46Controller::kPies] = {"pie1_cream", "pie2_cream", "pie3_cream"};
constexpr const char* kTransitions = "Transitions";
constexpr float kPieSlideDelay = 1, kPieSlideTime = 2;  // seconds
constexpr float kPieStep = 20;                          // world x from one pie to the next
constexpr float kCreamSoundDelay = 1;
constexpr float kCoveredTime = 1;
constexpr float kPassDelay = 1.5f;

}  // namespace

Level46Controller* Level46Controller::instance = nullptr;

void Level46Controller::Awake() { instance = this; }

void Level46Controller::OnDestroy() {
    // A newer controller may already have taken the pointer in its Awake, so only the current
    // owner clears it.
    if (instance == this) instance = nullptr;
}

// Returns a reference so that BerryEnter can set the flag through it. Whatever is not small, none
// included, means the big row, so ClickUp and OnFail rule out none first.
bool& Level46Controller::RowDone(BerrySize size) { return size == BerrySize::small ? smallBerryStatus : bigBerryStatus; }

int32_t Level46Controller::RowCount(BerrySize size) const {
    return size == BerrySize::small ? smallBerryCount : bigBerryCount;
}

void Level46Controller::Update() {
    const auto& input = Controller::InputController::instance();
    // BerryEnter may have begun this stroke already in the same frame; without the isClick test
    // ClickDown would wipe the first berry.
    if (input.LeftDownForAnyDirection() && !isClick) ClickDown();
    if (input.LeftUpForAnyDirection()) ClickUp();
}

void Level46Controller::ClickDown() {
    currentSize = BerrySize::none;
    currentBerryIndex = 0;
    isClick = true;
}

void Level46Controller::ClickUp() {
    isClick = false;
    isOpening = false;
    // Lifted short of the far end.
    if (currentSize != BerrySize::none && !RowDone(currentSize)) OnFail();
}

void Level46Controller::BerryEnter(Level46Berry* berry) {
    // A stroke that begins on a berry: the berry is entered before the frame's own step sees
    // the touch begin, so the stroke starts here.
    if (!isClick && Controller::InputController::instance().LeftDownForAnyDirection()) ClickDown();
    if (!berry || !isClick) return;
    // The first berry fixes the row and the direction. Index 1 counts up from 0; any other is
    // taken as the far end and counts down from one past it. In a row of five, berry 5 sets
    // currentBerryIndex to 6 and is then the expected one, while starting at 3 fails.
    if (currentSize == BerrySize::none) {
        isOpening = true;
        currentSize = berry->size;
        if (berry->index == 1) {
            isRight = true;
        } else {
            isRight = false;
            currentBerryIndex = RowCount(currentSize) + 1;
        }
    } else if (berry->size != currentSize) {
        OnFail();
        return;
    }
    // Each berry must be the direct neighbour of the last, so a skipped one or a return to the
    // same one fails.
    const int32_t expected = isRight ? currentBerryIndex + 1 : currentBerryIndex - 1;
    if (berry->index != expected) {
        OnFail();
        return;
    }
    berry->SetBerry(true);
    engine::Audio::Play("L46_Berry");
    currentBerryIndex = berry->index;
    // The row is complete at the end opposite the start: its count going up, 1 going down.
    if (berry->index == (isRight ? RowCount(currentSize) : 1)) {
        RowDone(currentSize) = true;
        currentPass = true;
    }
    if (bigBerryStatus && smallBerryStatus) OpenCream();
}

void Level46Controller::OnBerryFail() {
    // Before the stroke has reached a berry there is nothing to fail.
    if (isClick && isOpening) OnFail();
}

void Level46Controller::OnFail() {
    // A row already done stays done and picked; the stroke just ends.
    if (currentSize != BerrySize::none && !RowDone(currentSize))
        for (Level46Berry* b : engine::World::Instance().FindObjectsOfType<Level46Berry>())
            if (b->size == currentSize && b->isActiveAndEnabled()) b->BerryFail();
    // Berries entered after this are ignored until a new press.
    isClick = false;
}

void Level46Controller::OpenCream() {
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    if (currentStatus >= 0 && currentStatus < kPies) engine::Tweens::Play(kCream[currentStatus]);
    engine::Audio::Play("L46_Cream", 1, kCreamSoundDelay);
}

void Level46Controller::SetPie() {
    engine::GameObject* carrier = pie.Get();
    switch (currentStatus) {
        case 0:
        case 1: {
            // Worked out from currentStatus before it is raised: 20 after the first pie, 40 after
            // the second.
            const float x = kPieStep * float(currentStatus + 1);
            if (carrier) {
                engine::Handle<Level46Controller> self(this);
                engine::Tween::MoveX(carrier->transform(), x, kPieSlideTime)
                    .SetDelay(kPieSlideDelay)
                    .SetEase(engine::Ease::InOutQuad)
                    .OnComplete([self] {
                        // The slide ends about three seconds after it is set up, so the handle
                        // checks that the controller still exists.
                        if (Level46Controller* c = self.Get()) c->OnSetPieDone();
                    });
            }
            ++currentStatus;
            break;
        }
        case 2: engine::Tweens::Play(kTransitions); break;
        default: ++currentStatus; break;
    }
}

void Level46Controller::OnSetPieDone() {
    // The flags stay set during the slide and are cleared just before the wall goes, so the new
    // pie starts with both rows open.
    bigBerryStatus = false;
    smallBerryStatus = false;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(false);
}

void Level46Controller::SetTransitions() {
    if (engine::GameObject* g = ground1.Get()) g->SetActive(false);
    if (engine::GameObject* g = ground2.Get()) g->SetActive(true);
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(false);
    StartSequence(Function::LiftBlackScreen(kCoveredTime, kTransitions));
}

void Level46Controller::SetPiebreak() {
    ++piebreakCount;
    // Exact equality asks for the pass once; further slices change only the count.
    if (piebreakCount != kSlices) return;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
