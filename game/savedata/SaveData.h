#pragma once
// One level's progress record.
#include <cstdint>

namespace Amberlane::Controller {

struct SaveData {
    int32_t id = 0;
    bool spotLightState = false;  // the painting is lit: the level may be played
    bool passState = false;       // passed at least once
    int32_t levelSchedule = 0;    // always 0 here; the overall mark is the "levelSchedule" preference
};

// Which flag of a record a save changes.
enum class SaveOption : int32_t {
    spotLightState = 0,
    passState = 1,
};

}  // namespace Amberlane::Controller
