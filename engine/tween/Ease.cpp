#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include "engine/core/FieldCodec.h"

namespace engine {

namespace {

const bool kEaseNames = RegisterEnum<Ease>({
    {"Linear", int(Ease::Linear)},
    {"InSine", int(Ease::InSine)}, {"OutSine", int(Ease::OutSine)}, {"InOutSine", int(Ease::InOutSine)},
    {"InQuad", int(Ease::InQuad)}, {"OutQuad", int(Ease::OutQuad)}, {"InOutQuad", int(Ease::InOutQuad)},
    {"InCubic", int(Ease::InCubic)}, {"OutCubic", int(Ease::OutCubic)}, {"InOutCubic", int(Ease::InOutCubic)},
    {"InQuart", int(Ease::InQuart)}, {"OutQuart", int(Ease::OutQuart)}, {"InOutQuart", int(Ease::InOutQuart)},
    {"InQuint", int(Ease::InQuint)}, {"OutQuint", int(Ease::OutQuint)}, {"InOutQuint", int(Ease::InOutQuint)},
    {"InExpo", int(Ease::InExpo)}, {"OutExpo", int(Ease::OutExpo)}, {"InOutExpo", int(Ease::InOutExpo)},
    {"InCirc", int(Ease::InCirc)}, {"OutCirc", int(Ease::OutCirc)}, {"InOutCirc", int(Ease::InOutCirc)},
    {"InBack", int(Ease::InBack)}, {"OutBack", int(Ease::OutBack)}, {"InOutBack", int(Ease::InOutBack)},
    {"InElastic", int(Ease::InElastic)}, {"OutElastic", int(Ease::OutElastic)},
    {"InOutElastic", int(Ease::InOutElastic)},
    {"InBounce", int(Ease::InBounce)}, {"OutBounce", int(Ease::OutBounce)}, {"InOutBounce", int(Ease::InOutBounce)},
});

template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.template run<float>(t, 0.f, 1.f);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // tweeny's exponential curves miss their ends by about 0.001; a tween must not.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InQuart: return Run(E::quarticIn, t);
        case Ease::OutQuart: return Run(E::quarticOut, t);
        case Ease::InOutQuart: return Run(E::quarticInOut, t);
        case Ease::InQuint: return Run(E::quinticIn, t);
        case Ease::OutQuint: return Run(E::quinticOut, t);
        case Ease::InOutQuint: return Run(E::quinticInOut, t);
        case Ease::InExpo: return Run(E::exponentialIn, t);
        case Ease::OutExpo: return Run(E::exponentialOut, t);
        case Ease::InOutExpo: return Run(E::exponentialInOut, t);
        case Ease::InCirc: return Run(E::circularIn, t);
        case Ease::OutCirc: return Run(E::circularOut, t);
        case Ease::InOutCirc: return Run(E::circularInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
    }
    return t;
}

}  // namespace engine
