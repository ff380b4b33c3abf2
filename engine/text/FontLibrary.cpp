/*
 * Turns a JSON font map into numbered faces and, for each named font resource, a fallback chain of
 * those numbers, then opens and caches SDL_ttf fonts for them. Loading drops the state of the
 * former map, resolves a face's candidate files to the first usable one, and builds the chains
 * from the faces that resolved. Face numbers are indices into faces_, shared by chains_ and the
 * keys of open_, so the three are cleared together. After loading, Provides and Open work from a
 * face number, and Open fills open_ on demand.
 */
#include "engine/text/FontLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/Assets.h"
#include "engine/base/DataCheck.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The size faces are opened at to test them and ask about glyphs.
constexpr int kProbeSize = 16;
// Sizes come and go with animations; past this many open fonts we start over.
constexpr size_t kMaxOpenFonts = 48;

// Chain returns a reference, so an unknown resource needs an empty list that outlives the call.
const std::vector<int> kNoChain;

}  // namespace

bool InitTextSystem() {
    // TTF_Init counts its calls, and a second one would need a second TTF_Quit before the library
    // shuts down.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        LogError(std::string("[FontLibrary] Text system failed to start: ") + TTF_GetError());
        return false;
    }
    return true;
}

FontLibrary::~FontLibrary() { Close(); }

void FontLibrary::Close() {
    // After TTF_Quit the fonts died with FreeType; closing them then would crash.
    if (TTF_WasInit() > 0) {
        for (auto& [key, font] : open_)
            if (font) TTF_CloseFont(font);
    }
    open_.clear();
}

namespace {
// Registers the check while static objects are being built. The check loads the map into a
// temporary library, so no other FontLibrary is touched.
const bool kChecked = [] {
    RegisterDataCheck("fonts/fonts.json", [] { return FontLibrary().LoadMap(FontLibrary::DefaultMapPath()); });
    return true;
}();
}  // namespace

std::string FontLibrary::DefaultMapPath() { return AssetPath("fonts/fonts.json"); }

bool FontLibrary::LoadMap(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        LogError("[FontLibrary] Cannot read the font map " + path + "; no text will be drawn");
        Close();
        faces_.clear();
        chains_.clear();
        defaultResource_.clear();
        return false;
    }
    return LoadMapText(text, std::filesystem::path(path).parent_path().string());
}

bool FontLibrary::LoadMapText(std::string_view jsonText, const std::string& baseDir) {
    // Cached fonts are keyed by face number, and the new map gives the same numbers to other
    // faces, so the old fonts must go first. An early return below then leaves the library empty
    // rather than half old.
    Close();
    faces_.clear();
    chains_.clear();
    defaultResource_.clear();
    if (!InitTextSystem()) return false;

    nlohmann::json map;
    if (std::string error; !ParseJson(jsonText, map, error)) {
        LogError("[FontLibrary] The font map cannot be read (" + error + "); no text will be drawn");
        return false;
    }
    if (!map.is_object() || !map.contains("faces") ||
        !map["faces"].is_object() || !map.contains("fonts") || !map["fonts"].is_object()) {
        LogError("[FontLibrary] The font map is not valid JSON with \"faces\" and \"fonts\"; "
                 "no text will be drawn");
        return false;
    }

    std::map<std::string, int, std::less<>> faceIds;
    for (const auto& [name, entry] : map["faces"].items()) {
        std::vector<FaceCandidate> candidates;
        // A face without a file list still reaches Resolve, with no candidates, so it gets its
        // error line and its number.
        const nlohmann::json files = entry.is_object() ? entry.value("files", nlohmann::json::array())
                                                       : nlohmann::json::array();
        for (const auto& file : files) {
            FaceCandidate c;
            if (file.is_string()) {
                c.path = file.get<std::string>();
            } else if (file.is_object() && file.value("path", nlohmann::json()).is_string()) {
                c.path = file["path"].get<std::string>();
                if (file.contains("index") && file["index"].is_number_integer())
                    c.index = file["index"].get<long>();
                if (file.contains("family") && file["family"].is_string())
                    c.family = file["family"].get<std::string>();
            } else {
                continue;
            }
            // With baseDir "assets/fonts", "a.ttf" becomes "assets/fonts/a.ttf"; absolute paths
            // stay as they are.
            if (!c.path.empty() && std::filesystem::path(c.path).is_relative() && !baseDir.empty())
                c.path = (std::filesystem::path(baseDir) / c.path).string();
            candidates.push_back(std::move(c));
        }
        FontFace face;
        face.name = name;
        // The result is read from face.available later. A face that failed still takes its place
        // in faces_, and the chains below leave it out.
        Resolve(face, candidates);
        faceIds[name] = static_cast<int>(faces_.size());
        faces_.push_back(std::move(face));
    }

    for (const auto& [resource, chainJson] : map["fonts"].items()) {
        std::vector<int> chain;
        if (chainJson.is_array()) {
            for (const auto& faceName : chainJson) {
                const auto it = faceName.is_string() ? faceIds.find(faceName.get<std::string>())
                                                     : faceIds.end();
                if (it == faceIds.end()) {
                    LogError("[FontLibrary] Font '" + resource + "' names an unknown face " +
                             faceName.dump());
                    continue;
                }
                if (faces_[static_cast<size_t>(it->second)].available) chain.push_back(it->second);
            }
        }
        if (chain.empty())
            LogError("[FontLibrary] No face of font '" + resource + "' is available; its text "
                     "will not be drawn");
        // An empty chain is stored too, so HasResource stays true for the name and LayoutText
        // reports noFont instead of switching to the default.
        chains_[resource] = std::move(chain);
    }

    if (map.contains("default") && map["default"].is_string())
        defaultResource_ = map["default"].get<std::string>();
    // A default that names no listed font gives way to the first resource in key order, or to an
    // empty name when the map lists none.
    if (!chains_.contains(defaultResource_))
        defaultResource_ = chains_.empty() ? std::string() : chains_.begin()->first;
    return true;
}

// Takes the first candidate that exists, opens at the probe size and, where a family is expected,
// reports exactly that family. On failure the face keeps available false, and the log line lists
// the paths tried.
bool FontLibrary::Resolve(FontFace& face, const std::vector<FaceCandidate>& candidates) {
    std::string tried;
    for (const auto& c : candidates) {
        tried += (tried.empty() ? "" : ", ") + c.path;
        // With an error code, a path that cannot be examined counts as no file instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(c.path, ec)) continue;
        TTF_Font* font = TTF_OpenFontIndex(c.path.c_str(), kProbeSize, c.index);
        if (!font) continue;
        const char* family = TTF_FontFaceFamilyName(font);
        const std::string familyName = family ? family : "";
        if (!c.family.empty() && familyName != c.family) {
            LogWarning("[FontLibrary] " + c.path + " face " + std::to_string(c.index) + " is '" +
                       familyName + "', not '" + c.family + "'; skipped");
            TTF_CloseFont(font);
            continue;
        }
        // Closed again: a CJK face holds megabytes of tables, and most chains never get past
        // their first face. Open brings it back when a glyph question reaches it.
        TTF_CloseFont(font);
        face.path = c.path;
        face.index = c.index;
        face.family = familyName;
        face.available = true;
        return true;
    }
    LogError("[FontLibrary] Font face '" + face.name + "' not found (tried: " +
             (tried.empty() ? std::string("no files listed") : tried) +
             "); using the next face in its chains");
    return false;
}

bool FontLibrary::HasResource(std::string_view resource) const {
    return chains_.find(resource) != chains_.end();
}

const std::vector<int>& FontLibrary::Chain(std::string_view resource) const {
    const auto it = chains_.find(resource);
    return it == chains_.end() ? kNoChain : it->second;
}

bool FontLibrary::AnyAvailable() const {
    for (const auto& face : faces_)
        if (face.available) return true;
    return false;
}

// Keys sort by face and then size, so the sizes of one face are neighbours and comparing with the
// last entry is enough: (0,16), (0,24), (2,16) gives 0, 2.
std::vector<int> FontLibrary::OpenFaces() const {
    std::vector<int> faces;
    for (const auto& [key, font] : open_)
        if (font && (faces.empty() || faces.back() != key.first)) faces.push_back(key.first);
    return faces;
}

// Coverage does not depend on size, so one probe font per face answers for all sizes. A face
// number out of range, such as -1, gives false through Open.
bool FontLibrary::Provides(int face, char32_t cp) {
    TTF_Font* font = Open(face, kProbeSize);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

// The pointer belongs to the cache and may be closed by a later call that opens another font, so
// use it at once instead of storing it.
TTF_Font* FontLibrary::Open(int face, int sizePx) {
    if (face < 0 || face >= FaceCount() || !faces_[static_cast<size_t>(face)].available)
        return nullptr;
    const auto key = std::make_pair(face, sizePx);
    if (const auto it = open_.find(key); it != open_.end()) return it->second;
    // Remembered failures at other sizes are dropped here as well, so those sizes are tried again
    // when next asked for.
    if (open_.size() >= kMaxOpenFonts) {
        // Keep the probe fonts; they answer every glyph question.
        for (auto it = open_.begin(); it != open_.end();) {
            if (it->first.second != kProbeSize) {
                if (it->second) TTF_CloseFont(it->second);
                it = open_.erase(it);
            } else {
                ++it;
            }
        }
    }
    const FontFace& f = faces_[static_cast<size_t>(face)];
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), sizePx, f.index);
    if (!font) {
        // Remembered as null so the error isn't repeated every frame.
        LogError("[FontLibrary] Cannot open " + f.path + " at " + std::to_string(sizePx) +
                 " px: " + TTF_GetError());
        open_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    open_[key] = font;
    return font;
}

}  // namespace engine
