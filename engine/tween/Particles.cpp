/*
 * Simulates and draws particle effects from a fixed-size pool. Enabling a system adds it to a
 * shared runner, which calls Simulate on each animation step; that ages and moves the living
 * particles, then spawns new ones, and Draw later turns each visible one into a tinted quad. The
 * first count_ slots of pool_ are the living particles, in no lasting order, and everything past
 * them is free. emitting_ says whether new ones are being made, while playing_ can stay set until
 * the last one is gone.
 */
#include "engine/tween/Particles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Enough cycle ends in one step for any real frame; stops a runaway on tiny durations.
constexpr int kMaxCyclesPerStep = 64;
// Lower limit for a cycle, so a zero duration still moves time forward. At this limit 64 cycles
// cover 0.064 s of a step, and the rest of that step emits nothing.
constexpr float kShortestCycle = 1e-3f;
constexpr int kDotPixels = 32;

// Holds plain pointers it doesn't own, so a system has to take itself out before it goes away;
// OnDisable and OnDestroy both do.
class ParticleRunner : public EngineSystem {
public:
    static ParticleRunner& Instance() {
        static ParticleRunner runner;
        return runner;
    }
    void Add(ParticleSystem* p) {
        // A system listed twice would be simulated twice per step.
        if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
    }
    void Remove(ParticleSystem* p) { std::erase(systems_, p); }
    void OnAnimate(float dt) override {
        // Each system picks its own clock, so one using unscaled time keeps its pace when game
        // time is slowed.
        for (auto* p : systems_) p->Simulate(p->useUnscaledTime ? Time::unscaledDeltaTime : dt);
    }

private:
    std::vector<ParticleSystem*> systems_;
};

// Registration is the side effect of initialising this constant; its value isn't read here.
const auto kReg = Register<ParticleSystem>("ParticleSystem")
                      .Field("duration", &ParticleSystem::duration)
                      .Field("looping", &ParticleSystem::looping)
                      .Field("playOnAwake", &ParticleSystem::playOnAwake)
                      .Field("rateOverTime", &ParticleSystem::rateOverTime)
                      .Field("bursts", &ParticleSystem::bursts)
                      .Field("maxParticles", &ParticleSystem::maxParticles)
                      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
                      .Field("startLifetime", &ParticleSystem::startLifetime)
                      .Field("startSpeed", &ParticleSystem::startSpeed)
                      .Field("startSize", &ParticleSystem::startSize)
                      .Field("startColor", &ParticleSystem::startColor)
                      .Field("direction", &ParticleSystem::direction)
                      .Field("spreadAngle", &ParticleSystem::spreadAngle)
                      .Field("shapeRadius", &ParticleSystem::shapeRadius)
                      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
                      .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
                      .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
                      .Field("gravity", &ParticleSystem::gravity)
                      .Field("worldSpace", &ParticleSystem::worldSpace)
                      .Field("sprite", &ParticleSystem::sprite)
                      .Field("sortingLayer", &ParticleSystem::sortingLayer)
                      .Field("sortingOrder", &ParticleSystem::sortingOrder)
                      .Handler("Play", &ParticleSystem::Play)
                      .Handler("Stop", &ParticleSystem::Stop)
                      .Handler("StopAndClear", &ParticleSystem::StopAndClear)
                      .Handler("Clear", &ParticleSystem::Clear)
                      .Handler("Emit", &ParticleSystem::Emit);

// The two ends may come in either order, so a range of (5, 2) works like (2, 5).
float RandomIn(Vec2 range) { return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y)); }

// A white disc with a soft rim, tinted per particle.
// A soft white disc, the particle when no sprite is given.
SDL_Surface* MakeDotSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotPixels, kDotPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float r = kDotPixels * 0.5f;
    for (int y = 0; y < kDotPixels; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDotPixels; ++x) {
            // Measured from the pixel's centre, which keeps the disc symmetric in an even-sized
            // image.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Alpha fades over the last pixel of the radius: at x 0, y 16 the distance is about
            // 15.51, which leaves 0.49 and gives alpha 125. Pixels further in are opaque and the
            // corners clear.
            const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, Uint8(edge * 255.f + 0.5f));
        }
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

// The dot's pixels, made once and shared (drawing in software).
SDL_Surface* DotPixels() {
    // A failed attempt is kept as null too and isn't repeated.
    static SDL_Surface* dot = MakeDotSurface();  // kept to the end: the same for every system
    return dot;
}

// The caller owns the texture; TextureFor wraps it in a TrackedTexture.
SDL_Texture* MakeDot(SDL_Renderer* renderer) {
    SDL_Texture* t = DotPixels() ? SDL_CreateTextureFromSurface(renderer, DotPixels()) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// The runner's type is local to this code, so others reach it through its base class.
EngineSystem& ParticleSystemRunner() { return ParticleRunner::Instance(); }

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& v, LoadContext& ctx,
                                     std::string_view key) {
    if (!j.is_object()) return detail::Fail(ctx, key, "expected { \"time\": seconds, \"count\": n }");
    const std::string k(key);
    bool ok = true;
    // The read stands before "&& ok" so that it runs even after an earlier failure, and one load
    // reports every bad key. A key that is absent leaves the value v already had.
    if (j.contains("time")) ok = FieldCodec<float>::Read(j["time"], v.time, ctx, k + ".time") && ok;
    if (j.contains("count")) ok = FieldCodec<int>::Read(j["count"], v.count, ctx, k + ".count") && ok;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "time" && it.key() != "count") ok = detail::Fail(ctx, k + "." + it.key(), "unknown key");
    return ok;
}

void ParticleSystem::Awake() { EnsurePool(); }

// Registers before playing; from then on particles age and are drawn even if Play is never called,
// which lets Emit work alone.
void ParticleSystem::OnEnable() {
    ParticleRunner::Instance().Add(this);
    AddRenderable(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    ParticleRunner::Instance().Remove(this);
    RemoveRenderable(this);
    // Clearing here means a system enabled again starts empty instead of showing old particles
    // where they stopped.
    Stop(true);
}

// Taking it out of the runner a second time does nothing if OnDisable already did.
void ParticleSystem::OnDestroy() {
    ParticleRunner::Instance().Remove(this);
    RemoveRenderable(this);
}

// Matches the pool to maxParticles, which may have changed since the last call. Shrinking drops
// the living particles past the new end, and a negative limit counts as 0. Resizing can move the
// pool, so no reference to a particle may be held across this call.
void ParticleSystem::EnsurePool() {
    const size_t want = size_t(std::max(0, maxParticles));
    if (pool_.size() == want) return;
    pool_.resize(want);
    pool_.shrink_to_fit();
    count_ = std::min(count_, int(want));
}

void ParticleSystem::Play() {
    EnsurePool();
    playing_ = true;
    if (emitting_) return;  // already running: a second Play does not restart the cycle
    emitting_ = true;
    // A fresh start begins a new cycle but leaves particles from an earlier run alive.
    time_ = 0;
    accumulator_ = 0;
}

// Without clear the living particles finish their lives, since Simulate goes on ageing them.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) count_ = 0;
}

void ParticleSystem::Clear() { count_ = 0; }

// Works whether or not the system is playing. When the pool is full the rest of the request is
// dropped, and a count of 0 or less does nothing.
void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && count_ < int(pool_.size()); ++i) Spawn();
}

// Takes the first free slot and sets all of the state that Simulate and Draw use, as the slot may
// hold a dead particle's values. There must be a free slot; Emit checks that.
void ParticleSystem::Spawn() {
    Particle& p = pool_[size_t(count_++)];
    // The spread is centred on the direction: direction 90 with a spread of 30 gives angles from
    // 75 to 105.
    const float angle = direction + Random::Range(-0.5f, 0.5f) * spreadAngle;
    const Vec2 heading = Rotate(Vec2{1, 0}, angle);
    Vec2 offset{};
    // The square root keeps the points from crowding the middle: a random value of 0.25 gives half
    // the radius, and a quarter of the disc's area lies within that.
    if (shapeRadius > 0) {
        // Uniform over the disc.
        const float r = shapeRadius * std::sqrt(Random::Value());
        offset = Rotate(Vec2{r, 0}, Random::Range(0.f, 360.f));
    }
    // In world space the particle stays behind when the object moves. Otherwise the position is
    // local and Draw applies the transform as it is at that moment.
    p.position = worldSpace ? transform().position().xy() + offset : offset;
    p.velocity = heading * RandomIn(startSpeed);
    p.age = 0;
    // Draw divides by the lifetime, so it must not be 0.
    p.lifetime = std::max(1e-3f, RandomIn(startLifetime));
    p.size = RandomIn(startSize);
    p.color = startColor;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living ones; the dead are swapped out from the end.
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap and i stays put, so that one is aged in this
            // same step and none is skipped.
            p = pool_[size_t(--count_)];
            continue;
        }
        // Velocity changes before position: from rest, with gravity -10 and a step of 0.1,
        // velocity becomes -1 and the particle moves -0.1 at once.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Runs after the ageing pass, so a new particle is first drawn at age 0 in its starting place.
    if (emitting_) {
        const float cycle = std::max(duration, kShortestCycle);
        float remaining = dt;
        for (int n = 0; n < kMaxCyclesPerStep && emitting_ && remaining > 0; ++n) {
            // A step is split where a cycle ends: with a duration of 1, time 0.9 and dt 0.3, it
            // runs 0.1 and then, if looping, 0.2 of the next cycle.
            const float step = std::min(remaining, cycle - time_);
            // The window includes its start but not its end, so a burst on the border between two
            // steps fires once, and one at time 0 fires as each cycle begins.
            for (const ParticleBurst& b : bursts)
                if (b.time >= time_ && b.time < time_ + step) Emit(b.count);
            // Fractions carry over between steps: at 10 per second and 0.016 s a step adds 0.16,
            // so the seventh reaches 1.12, emits one and keeps 0.12.
            accumulator_ += std::max(0.f, rateOverTime) * step;
            const int due = int(accumulator_);
            accumulator_ -= float(due);
            Emit(due);
            time_ += step;
            remaining -= step;
            if (time_ >= cycle) {
                time_ = 0;
                if (!looping) emitting_ = false;
            }
        }
    }
    // A one-shot effect counts as playing until its last particle has died.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

RenderOrder ParticleSystem::renderOrder() const {
    return {sortingLayer, sortingOrder, 0, transform().position().z};
}

int ParticleSystem::renderLayer() const { return gameObject().layer(); }

// Null means the dot is to be used, with an aspect of 1. The source is looked up again only when
// the sprite's path changes.
SpriteSource* ParticleSystem::Source(float& aspect) {
    aspect = 1;
    if (sprite.empty()) return nullptr;
    if (!source_ || source_->path() != sprite.path) source_ = SpriteCache::Instance().Get(sprite.path);
    // A sprite that can't be read was logged by the cache; the dots stand in for it.
    if (!source_->ok()) return nullptr;
    if (source_->nativeHeight() > 0) aspect = float(source_->nativeWidth()) / float(source_->nativeHeight());
    return source_.get();
}

SDL_Surface* ParticleSystem::PixelsFor(float pixelHeight, float& aspect) {
    if (SpriteSource* s = Source(aspect)) return s->Pixels(s->BucketFor(pixelHeight), SpriteEffect{});
    return DotPixels();
}

SDL_Texture* ParticleSystem::TextureFor(RenderContext& ctx, float pixelHeight, float& aspect) {
    if (SpriteSource* s = Source(aspect)) return s->Texture(ctx.renderer, s->BucketFor(pixelHeight), SpriteEffect{});
    // A texture belongs to the renderer that made it, so the dot is made anew when the renderer
    // differs or the wrapped texture is gone. If that fails dot_ stays empty and the next call
    // tries again.
    if (!dot_ || dot_->renderer() != ctx.renderer || !dot_->get()) {
        dot_.reset();
        if (SDL_Texture* t = MakeDot(ctx.renderer)) dot_ = std::make_unique<TrackedTexture>(ctx.renderer, t);
    }
    return dot_ ? dot_->get() : nullptr;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (count_ == 0 || !ctx.renderer) return;
    // One raster size for the whole system: the biggest a particle can get.
    const float biggest = std::max(startSize.x, startSize.y) * std::max(sizeOverLifetime.x, sizeOverLifetime.y);
    float aspect = 1;
    // In software the particles are blended from pixels: their tints change draw by draw.
    const bool pixels = DrawsPixels(ctx, SpriteQuad{});
    // Start sizes up to 0.5 growing to twice that give 1 unit, or 100 px at 100 pixels per unit.
    // The lower limit of 1 keeps tiny particles from asking for an empty image.
    SDL_Surface* image = pixels ? PixelsFor(std::max(1.f, biggest * ctx.pixelsPerUnit), aspect) : nullptr;
    SDL_Texture* texture = pixels ? nullptr : TextureFor(ctx, std::max(1.f, biggest * ctx.pixelsPerUnit), aspect);
    if (!image && !texture) return;
    const Transform& t = transform();
    const float z = t.position().z;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[size_t(i)];
        // Runs from 0 up to but not including 1, because Simulate removes a particle once its age
        // reaches its lifetime.
        const float life = p.age / p.lifetime;
        const float size = p.size * Lerp(sizeOverLifetime.x, sizeOverLifetime.y, life);
        SpriteQuad quad;
        quad.position = worldSpace ? Vec3{p.position, z} : t.TransformPoint(Vec3{p.position, 0});
        // Size is the height; the width follows from the sprite's proportions.
        quad.size = {size * aspect, size};
        quad.tint = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        if (quad.tint.a <= 0) continue;
        if (image)
            DrawQuadPixels(ctx, image, quad);
        else
            DrawQuad(ctx, texture, quad);
    }
}

}  // namespace engine
