/*
 * Computes the drawn colour on a copy, leaving the stored one alone.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * crossFade_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
