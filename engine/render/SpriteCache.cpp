#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace {
constexpr int kMinBucket = 4;
constexpr int kMaxBucket = 4096;
constexpr int kStepsPerOctave = 4;
constexpr int kMaxEffectVariants = 8;       // per renderer and bucket; sliders move through many
constexpr long long kTrimEvery = 120;       // frames
constexpr long long kKeepUnused = 600;      // frames

bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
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
    for (auto& r : rasters_) SDL_FreeSurface(r.surface);
}

void SpriteSource::Load() {
    auto& cache = SpriteCache::Instance();
    const std::string file = AssetPath(path_);
    vector_ = EndsWith(path_, ".svg");
    if (vector_ && !ReadTextFile(file, svg_)) {
        LogError("[Sprite] Can't read \"" + path_ + "\"");
        return;
    }
    SDL_Surface* native = nullptr;
    if (vector_) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
        native = rw ? ToArgb(IMG_LoadSVG_RW(rw)) : nullptr;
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
    nativeW_ = native->w;
    nativeH_ = native->h;
    rasters_.push_back({native->h, native, cache.frame_});
    ok_ = true;
}

int SpriteSource::BucketFor(float pixelHeight) const {
    if (!vector_ || nativeH_ <= 0) return nativeH_;
    const float h = std::clamp(pixelHeight, float(kMinBucket), float(kMaxBucket));
    const float step = std::ceil(std::log2(h) * kStepsPerOctave - 1e-4f);
    return std::clamp(int(std::ceil(std::exp2(step / kStepsPerOctave) - 1e-3f)), kMinBucket, kMaxBucket);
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
    rasters_.push_back({bucketHeight, s, cache.frame_});
    return s;
}

SDL_Texture* SpriteSource::Texture(SDL_Renderer* renderer, int bucketHeight, const SpriteEffect& effect) {
    if (!ok_ || !renderer) return nullptr;
    auto& cache = SpriteCache::Instance();
    if (!vector_) bucketHeight = nativeH_;
    // Entries whose renderer was released read empty; drop them first.
    std::erase_if(textures_, [](const TextureEntry& e) { return !e.texture->get(); });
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
        const TextureEntry* victim = oldest;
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
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    textures_.push_back({renderer, bucketHeight, effect, std::make_unique<TrackedTexture>(renderer, tex), cache.frame_});
    return tex;
}

void SpriteSource::Trim(long long olderThan) {
    std::erase_if(textures_, [&](const TextureEntry& e) { return e.used < olderThan || !e.texture->get(); });
    std::erase_if(rasters_, [&](const RasterEntry& r) {
        if (r.used >= olderThan) return false;
        SDL_FreeSurface(r.surface);
        return true;
    });
}

// ---- cache ----

SpriteCache& SpriteCache::Instance() {
    static auto* cache = new SpriteCache;  // never destroyed: textures may outlive SDL at exit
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
    return true;
}

void SpriteCache::BeginFrame() {
    ++frame_;
    if (frame_ % kTrimEvery != 0) return;
    for (auto& [_, source] : sources_) source->Trim(frame_ - kKeepUnused);
}

void SpriteCache::Clear() { sources_.clear(); }

}  // namespace engine
