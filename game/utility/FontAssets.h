#pragma once
// The two fonts of the interface texts, as font resources of the engine's font map:
// HanaMin for Japanese, TaipeiSansTC for every other language.
#include <string>

namespace Amberlane::Utility {

class FontAssets {
public:
    FontAssets() = delete;

    static constexpr const char* kHanaMinPath = "Font/HanaMin";
    static constexpr const char* kTaipeiSansTCPath = "Font/TaipeiSansTC";

    // Looked up in the font map the first time each is asked for and kept for the run. A
    // resource the map lacks is said once in the log; texts set to it fall back to the
    // map's default font.
    static const std::string& HanaMin();
    static const std::string& TaipeiSansTC();
};

}  // namespace Amberlane::Utility
