#include "game/function/CamerAdjust.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<CamerAdjust>("CamerAdjust")
                      .Field("orthographicSize", &CamerAdjust::orthographicSize)
                      .Field("initial_AspectRatio", &CamerAdjust::initial_AspectRatio);

}  // namespace

void CamerAdjust::Awake() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::LogWarning("[CamerAdjust] No camera on \"" + gameObject().name() + "\"");
        return;
    }
    camera->orthographicSize = orthographicSize;
    scrHeight = float(engine::Screen::height);
    scrWidth = float(engine::Screen::width);
    if (scrHeight <= 0) return;  // no screen yet: keep the design size
    fact_AspectRatio = scrWidth / scrHeight;
    if (initial_AspectRatio < fact_AspectRatio) return;
    camera->orthographicSize = initial_AspectRatio * orthographicSize / fact_AspectRatio;
}

}  // namespace Amberlane::Function
