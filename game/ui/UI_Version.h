#pragma once
// The version line: "ver. " and the build's version, set on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace Amberlane::UI {

class UI_Version : public engine::Component {
public:
    static constexpr const char* kPrefix = "ver. ";

    engine::Handle<engine::Text> text;  // the text on this object

    void Awake() override;
    void Start() override;
};

}  // namespace Amberlane::UI
