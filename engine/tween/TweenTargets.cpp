/*
 * Keeps an ordered list of functions that look for a colour on an object, and returns the first
 * usable channel.
 */
#include "engine/tween/TweenTargets.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
ColorChannel SpriteColor(GameObject& object) {
    auto* r = object.GetComponent<SpriteRenderer>();
    if (!r) return {};
    // Both functions hold a raw pointer, so they may be called only while r lives; owner names the
    // object to watch for that.
    return {r, [r] { return r->color; }, [r](Color c) { r->color = c; }};
}

// Sprites come first; other modules append theirs.
std::vector<TweenColorSources::Source>& Sources() {
    static std::vector<TweenColorSources::Source> sources{SpriteColor};
    return sources;
}
}  // namespace

void TweenColorSources::Register(Source source) {
    if (source) Sources().push_back(std::move(source));
}

ColorChannel TweenColorSources::Find(GameObject& object) {
    for (const auto& source : Sources())
        if (ColorChannel channel = source(object)) return channel;
    return {};
}

}  // namespace engine
