#pragma once
// Sprite images from assets/<path>. SVG is rasterised at the pixel height it is drawn (see
// RasterSize for how a drawer keeps one size through small changes), PNG is loaded once at its
// own size; each raster gets one texture per (renderer, effect). An image of one flat colour
// is never rasterised past its own size: it is drawn as a filled rectangle. Entries unused
// for ten seconds of drawing are dropped, and the least recently used ones go sooner when the
// cache holds more than its byte budget.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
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
    // One flat colour all over (a plain black card, say): draw it with DrawSolidQuad.
    bool isSolid() const { return solid_; }
    Color solidColor() const { return solidColor_; }

    // Raster height for drawing `pixelHeight` tall: that height for SVG, the native size for PNG.
    int BucketFor(float pixelHeight) const;
    // Pixels of a raster `height` high.
    long long RasterPixels(int height) const;
    // The raster at a bucket (ARGB8888), made on first use; null when it can't be made.
    SDL_Surface* Raster(int bucketHeight);
    // The raster with `effect` applied, as a texture of `renderer`.
    SDL_Texture* Texture(SDL_Renderer* renderer, int bucketHeight, const SpriteEffect& effect);
    // The raster with `effect` applied, kept on the CPU for drawing straight into pixels.
    SDL_Surface* Pixels(int bucketHeight, const SpriteEffect& effect);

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
        long long bytes = 0;
    };
    struct PixelsEntry {
        int height;
        SpriteEffect effect;
        SDL_Surface* surface;
        long long used;
    };
    void Load();
    void Trim(long long olderThan);
    void DropRaster(RasterEntry& r);
    void DropTexture(TextureEntry& t);
    void DropPixels(PixelsEntry& p);

    std::string path_;
    std::string svg_;  // the document, kept for rasterising other sizes
    bool ok_ = false, vector_ = false, solid_ = false;
    Color solidColor_;
    int nativeW_ = 0, nativeH_ = 0;
    int solidHeight_ = 0;  // the raster a flat colour keeps
    std::vector<RasterEntry> rasters_;
    std::vector<TextureEntry> textures_;
    std::vector<PixelsEntry> pixels_;
};

struct RenderContext;
struct SpriteQuad;
class TurnedCopy;
// Draws `source` at raster height `bucketHeight` with `effect` as `quad`: straight into the
// output's pixels where DrawsPixels says so (from the drawer's `turned` copy while its turn
// holds), else as a texture.
bool DrawSprite(const RenderContext& ctx, SpriteSource& source, int bucketHeight, const SpriteEffect& effect,
                const SpriteQuad& quad, TurnedCopy* turned = nullptr);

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
    // Drops every raster and texture the current frame hasn't used, and the sources nothing
    // holds (after a scene's first frame: what the scene before it drew goes with it).
    void DropAllButThisFrame();
    void Clear();       // forgets every source (tests)

    // Bytes of pixels held (rasters and textures) and the most it keeps before dropping the
    // least recently used entries that this frame doesn't draw.
    long long bytes() const { return bytes_; }
    long long byteBudget() const { return byteBudget_; }
    void SetByteBudget(long long bytes) { byteBudget_ = bytes; }

    // Pixels a drawer may rasterise this frame to move to a size it has settled on (a raster
    // it needs to draw at all is always made); false once this frame's allowance is spent.
    bool TakeSettleAllowance(long long pixels);

private:
    friend class SpriteSource;
    void Budget();

    std::unordered_map<std::string, std::shared_ptr<SpriteSource>> sources_;
    long long rasterisations_ = 0;
    long long frame_ = 0;
    long long bytes_ = 0;
    long long byteBudget_ = 40ll << 20;
    long long settleLeft_ = 0;
};

// The raster height one drawer uses. It follows the drawn height, but holds its raster through
// small changes and through shrinking (an animated scale draws that raster scaled) until the
// size grows by a zoom step or settles at a new height for a while, so a breathing sprite isn't
// rasterised every frame.
// Each settle doubles the wait for the next until the drawn height has held still a while, so
// a looping animation that lingers at its ends isn't rasterised there over and over.
class RasterSize {
public:
    static constexpr float kZoomStep = 0.15f;  // growing past this the raster is made again at once
    static constexpr int kSettleFrames = 20;   // a new height held this long gets its raster
    static constexpr int kCalmFrames = 600;    // a drawn height unchanged this long: the wait is reset
    static constexpr int kMaxBackoff = 5;      // the wait grows to at most kSettleFrames << kMaxBackoff

    // `growingTo`: the height the drawer is at its own size; a raster made while it is drawn
    // smaller than that (a pop-in on its way up) is made at that height, once.
    int Pick(const SpriteSource& source, float pixelHeight, float growingTo = 0);
    // The height Pick would make a raster at at once for that draw; 0 when it would keep its
    // raster (or wait for the new height to settle).
    int AtOnce(const SpriteSource& source, float pixelHeight, float growingTo = 0) const;
    int height() const { return height_; }

private:
    int height_ = 0;
    int pending_ = 0;
    int held_ = 0;
    int backoff_ = 0;
    int lastWant_ = 0;
    long long changedAt_ = 0;  // cache frame the drawn height last changed
};

}  // namespace engine
