#pragma once
// Sprite images from assets/<path>. SVG is rasterised once per pixel-size bucket (steps of
// about 19 %), PNG is loaded once at its own size; each raster gets one texture per
// (renderer, effect). Entries unused for ten seconds of drawing are dropped.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/ImageEffects.h"
#include "engine/render/TrackedTexture.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Asset kind of sprite fields: AssetRef<SpriteAsset>.
struct SpriteAsset {
    static constexpr const char* kKind = "sprite";
};

// The largest canvas side an SVG may ask for: the largest screen the game opens. Past it a
// raster would stall the start or not fit in memory, so the sprite is skipped.
constexpr int kMaxRasterSide = 8192;

class SpriteSource {
public:
    ~SpriteSource();
    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }
    bool isVector() const { return vector_; }
    int nativeWidth() const { return nativeW_; }   // pixels; the SVG's own size
    int nativeHeight() const { return nativeH_; }

    // Raster height for drawing `pixelHeight` tall: a bucket for SVG, the native size for PNG.
    int BucketFor(float pixelHeight) const;
    // The raster at a bucket (ARGB8888), made on first use; null when it can't be made.
    SDL_Surface* Raster(int bucketHeight);
    // The raster with `effect` applied, as a texture of `renderer`.
    SDL_Texture* Texture(SDL_Renderer* renderer, int bucketHeight, const SpriteEffect& effect);

private:
    friend class SpriteCache;
    struct RasterEntry {
        int height;
        SDL_Surface* surface;
        long long used;
    };
    struct TextureEntry {
        SDL_Renderer* renderer;
        int height;
        SpriteEffect effect;
        std::unique_ptr<TrackedTexture> texture;
        long long used;
    };
    void Load();
    void Trim(long long olderThan);

    std::string path_;
    std::string svg_;  // the document, kept for rasterising other sizes
    bool ok_ = false, vector_ = false;
    int nativeW_ = 0, nativeH_ = 0;
    std::vector<RasterEntry> rasters_;
    std::vector<TextureEntry> textures_;
};

class SpriteCache {
public:
    static SpriteCache& Instance();
    // Never null; ok() is false (and one error is logged) when the file can't be used.
    std::shared_ptr<SpriteSource> Get(const std::string& path);
    // The scene checker for "sprite" fields: the file exists and is SVG or PNG.
    static bool Check(std::string_view path, std::string& why);

    long long rasterisations() const { return rasterisations_; }  // SVG rasters made and PNGs read
    long long frame() const { return frame_; }
    void BeginFrame();  // once per drawn frame: ages entries, drops old ones
    void Clear();       // forgets every source (tests)

private:
    friend class SpriteSource;
    std::unordered_map<std::string, std::shared_ptr<SpriteSource>> sources_;
    long long rasterisations_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
