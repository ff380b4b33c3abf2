/*
 * Names event kinds, giving "Unknown" for a value outside the enum.
 */
#include "game/eventargs/GameEventType.h"

namespace Amberlane {

const char* GameEventTypeName(GameEventType type) {
    switch (type) {
        case GameEventType::LevelPass: return "LevelPass";
    }
    return "Unknown";
}

}  // namespace Amberlane
