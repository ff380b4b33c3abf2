#pragma once
// Keeps its object through every later scene load (the long-lived managers sit on these).
#include "engine/core/Component.h"

namespace Amberlane::Utility {

class KeepAlive : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Amberlane::Utility
