#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fmt/format.h>

#include "engine/base/Assets.h"
#include "engine/base/DataCheck.h"
#include "engine/base/Log.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/RenderPass.h"

namespace engine {

namespace {
constexpr int kMinBucket = 4;
constexpr int kProbeHeight = 64;  // the raster a document is first read at, to see if it is one colour
constexpr int kMaxBucket = 4096;
constexpr int kMaxEffectVariants = 8;       // per renderer and bucket; sliders move through many
constexpr long long kTrimEvery = 120;       // frames
constexpr long long kKeepUnused = 600;      // frames
constexpr long long kSettlePixelsPerFrame = 1 << 19;  // about a quarter of a 1080p screen

long long PixelBytes(const SDL_Surface* s) { return s ? (long long)(s->pitch) * s->h : 0; }

long long TextureBytes(SDL_Texture* t) {
    int w = 0, h = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? 4ll * w * h : 0;
}

// True (and the colour) when every pixel of `s` is the same.
bool OneColour(SDL_Surface* s, Color& colour) {
    if (!s || s->w <= 0 || s->h <= 0) return false;
    SDL_LockSurface(s);
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    const uint32_t first = px[0];
    bool same = true;
    for (int y = 0; y < s->h && same; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(s->pitch / 4);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) {
                same = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    if (same)
        colour = {float((first >> 16) & 0xFF) / 255.f, float((first >> 8) & 0xFF) / 255.f, float(first & 0xFF) / 255.f,
                  float(first >> 24) / 255.f};
    return same;
}

// Value of attribute `name` in the tag, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(i + 1, end - i - 1);
    }
    return {};
}

// A length as the rasteriser reads it, in pixels at 96 per inch; 0 when not a plain length.
double Length(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v)) return 0;
    const std::string_view unit = std::string_view(end);
    if (unit.starts_with("in")) return v * 96;
    if (unit.starts_with("cm")) return v * 96 / 2.54;
    if (unit.starts_with("mm")) return v * 96 / 25.4;
    if (unit.starts_with("pt")) return v * 96 / 72;
    if (unit.starts_with("pc")) return v * 16;
    if (unit.starts_with("%")) return 0;
    return v;
}

// What the root element says of the canvas: its width and height (pixels, 0 when not a plain
// length) and its view box's size, each with whether it is there at all.
struct SvgRoot {
    bool found = false, hasWidth = false, hasHeight = false, hasBox = false;
    double width = 0, height = 0, boxWidth = 0, boxHeight = 0;
};

SvgRoot ReadSvgRoot(std::string_view svg) {
    SvgRoot root;
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return root;
    const size_t close = svg.find('>', open);
    const std::string_view tag = svg.substr(open, close == std::string_view::npos ? svg.size() - open : close - open);
    root.found = true;
    root.hasWidth = !Attribute(tag, "width").empty();
    root.hasHeight = !Attribute(tag, "height").empty();
    root.width = Length(Attribute(tag, "width"));
    root.height = Length(Attribute(tag, "height"));
    const std::string box(Attribute(tag, "viewBox"));
    double v[4] = {0, 0, 0, 0};
    root.hasBox = std::sscanf(box.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &v[0], &v[1], &v[2], &v[3]) == 4;
    root.boxWidth = v[2];
    root.boxHeight = v[3];
    return root;
}

// The largest side of the canvas an SVG asks for (width, height or its view box), in pixels;
// 0 when the root element says nothing we can read.
double SvgCanvasSide(const SvgRoot& root) {
    double side = std::max(std::fabs(root.width), std::fabs(root.height));
    if (root.hasBox && (!root.hasWidth || !root.hasHeight))
        side = std::max({side, std::fabs(root.boxWidth), std::fabs(root.boxHeight)});
    return std::isfinite(side) ? side : kMaxRasterSide + 1.0;
}

// The document's own size as the rasteriser reads it: width and height, else the view box's;
// false when the root element doesn't say.
bool SvgSize(const SvgRoot& root, double& w, double& h) {
    w = root.width > 0 ? root.width : root.hasBox ? root.boxWidth : 0;
    h = root.height > 0 ? root.height : root.hasBox ? root.boxHeight : 0;
    return w >= 1 && h >= 1 && std::isfinite(w) && std::isfinite(h);
}

bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// True when every pixel of an ARGB8888 surface is opaque.
bool Opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        if (all != 0xFF000000u) return false;
    }
    return true;
}

SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (out != s) SDL_FreeSurface(s);
    if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}
}  // namespace

// ---- source ----

SpriteSource::~SpriteSource() {
    for (auto& r : rasters_) DropRaster(r);
    for (auto& t : textures_) DropTexture(t);
    for (auto& p : pixels_) DropPixels(p);
}

void SpriteSource::DropRaster(RasterEntry& r) {
    SpriteCache::Instance().bytes_ -= PixelBytes(r.surface);
    SDL_FreeSurface(r.surface);
    r.surface = nullptr;
}

void SpriteSource::DropTexture(TextureEntry& t) {
    SpriteCache::Instance().bytes_ -= t.bytes;
    t.bytes = 0;
    t.texture.reset();
}

void SpriteSource::DropPixels(PixelsEntry& p) {
    SpriteCache::Instance().bytes_ -= PixelBytes(p.surface);
    SDL_FreeSurface(p.surface);
    p.surface = nullptr;
}

void SpriteSource::Load() {
    auto& cache = SpriteCache::Instance();
    const std::string file = AssetPath(path_);
    vector_ = EndsWith(path_, ".svg");
    if (vector_ && !ReadTextFile(file, svg_)) {
        LogError("[Sprite] Can't read \"" + path_ + "\"");
        return;
    }
    const SvgRoot root = vector_ ? ReadSvgRoot(svg_) : SvgRoot{};
    if (vector_) {
        if (const double side = SvgCanvasSide(root); side > kMaxRasterSide) {
            LogError(fmt::format("[Sprite] \"{}\" asks for a {:.0f} px canvas, larger than the {} px a screen can "
                                 "show; skipped",
                                 path_, side, kMaxRasterSide));
            svg_.clear();
            return;
        }
    }
    SDL_Surface* native = nullptr;
    double svgW = 0, svgH = 0;
    const bool sized = vector_ && SvgSize(root, svgW, svgH);
    if (vector_) {
        // Its size is read from the document; a small raster is enough to see whether it is
        // one flat colour (the full size would cost a whole screen's worth for a background).
        SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
        const int probe = sized ? std::min(int(std::ceil(svgH)), kProbeHeight) : 0;
        native = rw ? ToArgb(probe ? IMG_LoadSizedSVG_RW(rw, 0, probe) : IMG_LoadSVG_RW(rw)) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        native = ToArgb(IMG_Load(file.c_str()));
    }
    if (!native) {
        LogError("[Sprite] Can't load \"" + path_ + "\": " + SDL_GetError());
        svg_.clear();
        return;
    }
    ++cache.rasterisations_;
    nativeW_ = sized ? int(std::ceil(svgW)) : native->w;
    nativeH_ = sized ? int(std::ceil(svgH)) : native->h;
    solid_ = vector_ && OneColour(native, solidColor_);
    solidHeight_ = native->h;
    ok_ = true;
    if (vector_ && !solid_) {
        SDL_FreeSurface(native);  // it gave the size; rasters are made at the size drawn
        return;
    }
    cache.bytes_ += PixelBytes(native);
    rasters_.push_back({native->h, native, cache.frame_});
}

int SpriteSource::BucketFor(float pixelHeight) const {
    if (!vector_ || nativeH_ <= 0) return nativeH_;
    // A flat colour is filled, never rasterised large; its small raster serves any size.
    if (solid_) return solidHeight_;
    if (!std::isfinite(pixelHeight)) return kMinBucket;
    return std::clamp(int(std::lround(pixelHeight)), kMinBucket, kMaxBucket);
}

long long SpriteSource::RasterPixels(int height) const {
    return nativeH_ > 0 ? (long long)(height) * height * std::max(nativeW_, 1) / nativeH_ : 0;
}

SDL_Surface* SpriteSource::Raster(int bucketHeight) {
    if (!ok_) return nullptr;
    auto& cache = SpriteCache::Instance();
    if (!vector_) bucketHeight = nativeH_;
    for (auto& r : rasters_)
        if (r.height == bucketHeight) {
            r.used = cache.frame_;
            return r.surface;
        }
    SDL_Surface* s = nullptr;
    if (vector_ && double(nativeW_) * bucketHeight > double(kMaxRasterSide) * std::max(nativeH_, 1)) {
        LogError(fmt::format("[Sprite] \"{}\" at {} px high would be wider than {} px; not drawn at that size",
                             path_, bucketHeight, kMaxRasterSide));
        return nullptr;
    }
    if (vector_) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
        s = rw ? ToArgb(IMG_LoadSizedSVG_RW(rw, 0, bucketHeight)) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        s = ToArgb(IMG_Load(AssetPath(path_).c_str()));  // dropped while unused; read again
    }
    if (!s) {
        LogError("[Sprite] Can't rasterise \"" + path_ + "\" at " + std::to_string(bucketHeight) + " px: " + SDL_GetError());
        return nullptr;
    }
    ++cache.rasterisations_;
    cache.bytes_ += PixelBytes(s);
    rasters_.push_back({bucketHeight, s, cache.frame_});
    cache.Budget();
    return s;
}

SDL_Texture* SpriteSource::Texture(SDL_Renderer* renderer, int bucketHeight, const SpriteEffect& effect) {
    if (!ok_ || !renderer) return nullptr;
    auto& cache = SpriteCache::Instance();
    if (!vector_) bucketHeight = nativeH_;
    // Entries whose renderer was released read empty; drop them first.
    std::erase_if(textures_, [this](TextureEntry& e) {
        if (e.texture && e.texture->get()) return false;
        DropTexture(e);
        return true;
    });
    int variants = 0;
    TextureEntry* oldest = nullptr;
    for (auto& t : textures_) {
        if (t.renderer != renderer || t.height != bucketHeight) continue;
        if (t.effect == effect) {
            t.used = cache.frame_;
            return t.texture->get();
        }
        if (!t.effect.none()) {
            ++variants;
            if (!oldest || t.used < oldest->used) oldest = &t;
        }
    }
    if (!effect.none() && variants >= kMaxEffectVariants && oldest) {
        TextureEntry* victim = oldest;
        DropTexture(*victim);
        std::erase_if(textures_, [victim](const TextureEntry& e) { return &e == victim; });
    }
    SDL_Surface* raster = Raster(bucketHeight);
    if (!raster) return nullptr;
    SDL_Surface* shaded = effect.none() ? nullptr : ApplyEffect(raster, effect);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, shaded ? shaded : raster);
    if (shaded) SDL_FreeSurface(shaded);
    if (!tex) {
        LogError("[Sprite] Can't make a texture for \"" + path_ + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Rasters are made at the drawn size: a scaled draw is a passing change of size, and in
    // software a filtered scale with blending builds temporary copies on every draw.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    const long long bytes = TextureBytes(tex);
    cache.bytes_ += bytes;
    textures_.push_back({renderer, bucketHeight, effect, std::make_unique<TrackedTexture>(renderer, tex), cache.frame_, bytes});
    cache.Budget();
    return tex;
}

SDL_Surface* SpriteSource::Pixels(int bucketHeight, const SpriteEffect& effect) {
    if (!ok_) return nullptr;
    auto& cache = SpriteCache::Instance();
    if (!vector_) bucketHeight = nativeH_;
    int variants = 0;
    PixelsEntry* oldest = nullptr;
    for (auto& p : pixels_) {
        if (p.height != bucketHeight) continue;
        if (p.effect == effect) {
            p.used = cache.frame_;
            return p.surface;
        }
        ++variants;
        if (!oldest || p.used < oldest->used) oldest = &p;
    }
    if (variants >= kMaxEffectVariants && oldest) {
        PixelsEntry* victim = oldest;
        DropPixels(*victim);
        std::erase_if(pixels_, [victim](const PixelsEntry& e) { return &e == victim; });
    }
    // A variant is made from pixels already kept where it can be, not from the document again:
    // a tint is multiplied in last, so a baked tint starts from the same effect untinted, and
    // any other effect from the plain pixels (the raster itself).
    SpriteEffect untinted = effect, step = effect;
    untinted.tint = 0xFFFFFFFFu;
    SDL_Surface* kept = nullptr;
    for (auto& p : pixels_) {
        if (p.height != bucketHeight || effect.none()) continue;
        if (effect.tint != 0xFFFFFFFFu && p.effect == untinted) {
            kept = p.surface;
            step = SpriteEffect{};
            step.tint = effect.tint;
            break;
        }
        if (p.effect.none() && !kept) kept = p.surface;
    }
    SDL_Surface* raster = kept ? kept : Raster(bucketHeight);
    if (!raster) return nullptr;
    SDL_Surface* surface = nullptr;
    if (effect.none()) {
        // The raster itself moves here: rasters are dropped once their textures are made.
        surface = raster;
        std::erase_if(rasters_, [raster](const RasterEntry& r) { return r.surface == raster; });
        cache.bytes_ -= PixelBytes(raster);
    } else {
        surface = ApplyEffect(raster, kept ? step : effect);
    }
    if (!surface) {
        LogError("[Sprite] Can't keep the pixels of \"" + path_ + "\": " + SDL_GetError());
        return nullptr;
    }
    // An opaque raster is copied, not blended, wherever it is drawn unfaded.
    SDL_SetSurfaceBlendMode(surface, Opaque(surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Numbered, so a drawer that keeps something made from it knows it for the same raster.
    static uintptr_t serial = 0;
    surface->userdata = reinterpret_cast<void*>(++serial);
    cache.bytes_ += PixelBytes(surface);
    pixels_.push_back({bucketHeight, effect, surface, cache.frame_});
    cache.Budget();
    return surface;
}

bool DrawSprite(const RenderContext& ctx, SpriteSource& source, int bucketHeight, const SpriteEffect& effect,
                const SpriteQuad& quad, TurnedCopy* turned) {
    if (DrawsPixels(ctx, quad))
        if (SDL_Surface* pixels = source.Pixels(bucketHeight, effect))
            return (turned && turned->Draw(ctx, pixels, quad)) || DrawQuadPixels(ctx, pixels, quad);
    return DrawQuad(ctx, source.Texture(ctx.renderer, bucketHeight, effect), quad);
}

void SpriteSource::Trim(long long olderThan) {
    std::erase_if(textures_, [&](TextureEntry& e) {
        if (e.used >= olderThan && e.texture && e.texture->get()) return false;
        DropTexture(e);
        return true;
    });
    std::erase_if(rasters_, [&](RasterEntry& r) {
        if (r.used >= olderThan) return false;
        DropRaster(r);
        return true;
    });
    std::erase_if(pixels_, [&](PixelsEntry& p) {
        if (p.used >= olderThan) return false;
        DropPixels(p);
        return true;
    });
}

// ---- cache ----

SpriteCache& SpriteCache::Instance() {
    static auto* cache = [] {
#ifdef __GLIBC__
        // Rasters are large and come and go with scenes: a fixed threshold keeps every one of
        // them in its own mapping, returned to the system when freed, where the C library's
        // rising default would leave them in a heap that only grows across scene switches.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
        return new SpriteCache;  // never destroyed: textures may outlive SDL at exit
    }();
    return *cache;
}

std::shared_ptr<SpriteSource> SpriteCache::Get(const std::string& path) {
    auto it = sources_.find(path);
    if (it != sources_.end()) return it->second;
    auto source = std::make_shared<SpriteSource>();
    source->path_ = path;
    source->Load();
    sources_.emplace(path, source);
    return source;
}

bool SpriteCache::Check(std::string_view path, std::string& why) {
    if (!EndsWith(path, ".svg") && !EndsWith(path, ".png")) {
        why = "a sprite must be an .svg or .png file";
        return false;
    }
    if (!AssetExists(path)) {
        why = "no file assets/" + std::string(path);
        return false;
    }
    if (ThoroughAssetChecks() && !Instance().Get(std::string(path))->ok()) {
        why = "the file cannot be drawn";
        return false;
    }
    return true;
}

void SpriteCache::BeginFrame() {
    ++frame_;
    settleLeft_ = kSettlePixelsPerFrame;
    if (frame_ % kTrimEvery != 0) return;
    for (auto& [_, source] : sources_) source->Trim(frame_ - kKeepUnused);
}

void SpriteCache::Clear() { sources_.clear(); }

void SpriteCache::DropAllButThisFrame() {
    for (auto& entry : sources_) {
        auto& source = entry.second;
        source->Trim(frame_);
        // The textures are made: their CPU rasters are only wanted again for a new effect.
        std::erase_if(source->rasters_, [&](SpriteSource::RasterEntry& r) {
            if (source->solid_) return false;
            source->DropRaster(r);
            return true;
        });
    }
    std::erase_if(sources_, [](const auto& entry) {
        const auto& source = entry.second;
        return source.use_count() == 1 && source->rasters_.empty() && source->textures_.empty() &&
               source->pixels_.empty();
    });
}

bool SpriteCache::TakeSettleAllowance(long long pixels) {
    if (pixels > settleLeft_) return false;
    settleLeft_ -= pixels;
    return true;
}

namespace {
// Where the least recently used entry of one kind (used before `frame`) is, over every source.
template <class Entries>
std::pair<SpriteSource*, size_t> Oldest(std::unordered_map<std::string, std::shared_ptr<SpriteSource>>& sources,
                                        long long frame, Entries SpriteSource::*list) {
    SpriteSource* owner = nullptr;
    size_t at = 0;
    for (auto& entry : sources) {
        const auto& entries = entry.second.get()->*list;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].used < frame) frame = entries[i].used, owner = entry.second.get(), at = i;
    }
    return {owner, at};
}
}  // namespace

// Over budget: drops the least recently used entries not drawn this frame, CPU rasters first
// (a texture that is drawn needs no raster, and a raster is cheaper to lose than a texture).
void SpriteCache::Budget() {
    auto drop = [this](auto list, auto dropOne) {
        while (bytes_ > byteBudget_) {
            const auto [owner, at] = Oldest(sources_, frame_, list);
            if (!owner) return;
            auto& entries = owner->*list;
            (owner->*dropOne)(entries[at]);
            entries.erase(entries.begin() + long(at));
        }
    };
    drop(&SpriteSource::rasters_, &SpriteSource::DropRaster);
    drop(&SpriteSource::pixels_, &SpriteSource::DropPixels);
    drop(&SpriteSource::textures_, &SpriteSource::DropTexture);
}

// ---- raster size ----

int RasterSize::AtOnce(const SpriteSource& source, float pixelHeight, float growingTo) const {
    const int want = source.BucketFor(pixelHeight);
    if (height_ == 0 || want == height_ || !source.isVector()) return want;
    // Growing past a zoom step it is made again at once (a raster drawn larger blurs); a
    // shrinking one is drawn from the larger raster until it settles (a pop-in from nothing
    // would otherwise rasterise every few frames on its way up).
    if (float(want) / float(height_) > 1 + kZoomStep)
        return std::max(want, growingTo > pixelHeight ? source.BucketFor(growingTo) : 0);
    return 0;
}

int RasterSize::Pick(const SpriteSource& source, float pixelHeight, float growingTo) {
    const int want = source.BucketFor(pixelHeight);
    auto& cache = SpriteCache::Instance();
    if (want != lastWant_) {
        if (cache.frame() - changedAt_ >= kCalmFrames) backoff_ = 0;  // it had held still
        lastWant_ = want;
        changedAt_ = cache.frame();
    }
    if (const int now = AtOnce(source, pixelHeight, growingTo)) {
        height_ = now;
        held_ = 0;
        return height_;
    }
    if (want != pending_) {
        pending_ = want;
        held_ = 0;
    } else if (++held_ >= kSettleFrames << backoff_) {
        if (cache.TakeSettleAllowance(source.RasterPixels(want))) {
            height_ = want;
            held_ = 0;
            backoff_ = std::min(backoff_ + 1, kMaxBackoff);
        }
    }
    return height_;
}

}  // namespace engine
