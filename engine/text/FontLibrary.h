#pragma once
// Font resources ("Font/HanaMin", ...) mapped to system font files, each with a fallback
// chain of faces. The map is data (assets/fonts/fonts.json); faces are found at load time.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts SDL_ttf unless someone already has. Needs no window and no SDL video.
bool InitTextSystem();

struct FontFace {
    std::string name;    // key in the map, e.g. "NotoSansThai"
    std::string path;    // the file in use; empty when none of the candidates opened
    long index = 0;      // face inside a .ttc collection
    std::string family;  // family name the font reports, e.g. "Noto Serif CJK JP"
    bool available = false;
};

class FontLibrary {
public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // fonts/fonts.json under the asset root.
    static std::string DefaultMapPath();

    // Reads the map and finds every face. A face with no usable file is one error line;
    // its chains move on to the next face. False only when the map itself is unusable.
    bool LoadMap(const std::string& path);
    // The same from JSON text; relative font paths resolve against baseDir.
    bool LoadMapText(std::string_view json, const std::string& baseDir = {});

    bool HasResource(std::string_view resource) const;
    const std::string& DefaultResource() const { return defaultResource_; }
    // Available faces of a resource in fallback order; empty for an unknown resource.
    const std::vector<int>& Chain(std::string_view resource) const;
    const FontFace& Face(int face) const { return faces_[static_cast<size_t>(face)]; }
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    bool AnyAvailable() const;

    bool Provides(int face, char32_t cp);
    // An open font for face at a pixel size (em height), owned here; null if it can't open.
    // Faces open on first use: a chain whose first face has every glyph opens no other.
    TTF_Font* Open(int face, int sizePx);
    // The faces with a font open now, each once.
    std::vector<int> OpenFaces() const;

private:
    struct FaceCandidate {
        std::string path;
        long index = 0;
        std::string family;  // expected family; a mismatch means the wrong face of a .ttc
    };
    void Close();
    bool Resolve(FontFace& face, const std::vector<FaceCandidate>& candidates);

    std::vector<FontFace> faces_;
    std::map<std::string, std::vector<int>, std::less<>> chains_;
    std::string defaultResource_;
    std::map<std::pair<int, int>, TTF_Font*> open_;  // (face, size)
};

}  // namespace engine
