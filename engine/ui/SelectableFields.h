#pragma once
// The fields every control registers (internal to the UI module). Each control lists them
// itself: registrations in different files run in no fixed order, so copying from a
// registered base could find it not yet there.
#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
Register<T>& SelectableFields(Register<T>& r) {
    return r.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("fadeDuration", &Selectable::fadeDuration)
        .Handler("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
