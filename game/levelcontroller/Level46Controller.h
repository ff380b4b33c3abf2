#pragma once
// Level 46, berry rows and pies. Each of three pies has a row of big berries and a row of
// small ones, each picked in one stroke from one end to the other over every berry in turn.
// A stroke that skips a berry, changes row, slides onto the background or stops short undoes
// its row, never a row already done. Both rows done: cream, and the next pie slides in.
// After the third, three slices are dragged onto their plates to pass.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level46Berry;

class Level46Controller : public LevelInfomation {
public:
    enum class BerrySize : int32_t { none = 0, big = 1, small = 2 };

    static constexpr int32_t kPies = 3;
    static constexpr int32_t kSlices = 3;

    static Level46Controller* instance;

    int32_t bigBerryCount = 0;    // berries in a big row
    int32_t smallBerryCount = 0;  // berries in a small row
    engine::Handle<engine::GameObject> pie;  // carries the three pies
    engine::Handle<engine::GameObject> ground1, ground2;
    engine::Handle<engine::TweenAnimation> doanim;
    engine::Handle<engine::GameObject> dontTouchWall;
    BerrySize currentSize = BerrySize::none;  // the row of the stroke under way
    bool isClick = false;                     // a stroke is under way
    bool bigBerryStatus = false;              // the row is done for this pie
    bool smallBerryStatus = false;
    bool currentPass = false;
    bool isRight = false;    // the stroke runs from index 1 upwards
    bool isOpening = false;  // the stroke has touched its first berry
    int32_t currentStatus = 0;     // the pie, 0 to 2
    int32_t currentBerryIndex = 0; // the last berry picked in the stroke
    int32_t piebreakCount = 0;     // slices placed

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Scene handlers.
    void ClickDown();
    void SetPie();
    void SetTransitions();

    // Called by the berries, the background and the slices.
    void BerryEnter(Level46Berry* berry);
    void OnBerryFail();
    void SetPiebreak();

private:
    void ClickUp();
    void OnFail();
    void OpenCream();
    void OnSetPieDone();
    bool& RowDone(BerrySize size);
    int32_t RowCount(BerrySize size) const;
};

}  // namespace Amberlane::Level
