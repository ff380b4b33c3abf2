#pragma once
// Easing curves for tweens. The curves come from tweeny; the ends are pinned so a tween
// always lands exactly on its start and end values.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a tween uses when nobody picks a curve.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; back and elastic curves overshoot between the ends.
float EaseValue(Ease ease, float t);

}  // namespace engine
