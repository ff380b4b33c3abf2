#pragma once
// The kinds of game event the bus carries.
#include <cstdint>

namespace Amberlane {

enum class GameEventType : int32_t {
    LevelPass = 0,  // payload: LevelPassEventArgs
};

// The kind's name as the log shows it ("LevelPass").
const char* GameEventTypeName(GameEventType type);

}  // namespace Amberlane
