#pragma once
// Published when a level has been passed.
#include <cstdint>

#include "game/eventargs/IEventArgs.h"

namespace Amberlane {

class LevelPassEventArgs : public IEventArgs {
public:
    LevelPassEventArgs() = default;
    explicit LevelPassEventArgs(int32_t id) : levelID(id) {}
    GameEventType EventType() const override { return GameEventType::LevelPass; }

    int32_t levelID = 0;  // the level just passed
};

}  // namespace Amberlane
