#pragma once
// How a colour or fade tween placed in a scene finds the colour on its target object.
// Sprite renderers are known here; other modules (the interface's graphics and groups) add
// their own sources with Register.
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;

struct ColorChannel {
    Object* owner = nullptr;  // the component holding the colour; the tween dies with it
    std::function<Color()> get;
    std::function<void(Color)> set;
    explicit operator bool() const { return owner && get && set; }
};

class TweenColorSources {
public:
    // A source returns an empty channel for objects it does not know.
    using Source = std::function<ColorChannel(GameObject&)>;
    static void Register(Source source);
    // The first source, in registration order, that knows the object.
    static ColorChannel Find(GameObject& object);
};

}  // namespace engine
