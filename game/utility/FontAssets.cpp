/*
 * Hands out two font resource names, each checked against the shared font map by Load on its first
 * request.
 */
#include "game/utility/FontAssets.h"

#include "engine/base/Log.h"
#include "engine/text/TextRenderer.h"

namespace Amberlane::Utility {
namespace {

std::string Load(const char* resource) {
    auto& fonts = engine::TextRenderer::Shared().Fonts();
    // A resource that is present but has an empty chain counts as missing too; the name is
    // returned either way.
    if (!fonts.HasResource(resource) || fonts.Chain(resource).empty())
        engine::LogError(std::string("[FontAssets] Font not found: ") + resource);
    return resource;
}

}  // namespace

const std::string& FontAssets::HanaMin() {
    // The local static runs Load once, and the returned reference stays valid afterwards.
    static const std::string font = Load(kHanaMinPath);
    return font;
}

const std::string& FontAssets::TaipeiSansTC() {
    static const std::string font = Load(kTaipeiSansTCPath);
    return font;
}

}  // namespace Amberlane::Utility
