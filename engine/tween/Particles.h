#pragma once
// ParticleSystem: a small emitter of sprites or round dots. Emission is a rate per second
// plus bursts at set times of each cycle; particles fly out in a cone, fall with gravity,
// and change size and colour over their life. The particles sit in a pool of maxParticles
// made when the system first plays, so a running emitter never allocates. Random draws come
// from engine::Random, so a seeded run repeats exactly.
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TrackedTexture.h"

namespace engine {

// `count` particles at `time` seconds into each cycle (time must be below the duration).
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleSystem : public Component, public Renderable {
public:
    // Emission.
    float duration = 1;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // plays each time the object is switched on
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    bool useUnscaledTime = false;
    // Birth (x..y: a random value between them).
    Vec2 startLifetime{1, 1};  // seconds
    Vec2 startSpeed{1, 1};     // world units per second
    Vec2 startSize{0.2f, 0.2f};  // world units
    Color startColor = Color::White();
    float direction = 90;    // degrees, 90 = up
    float spreadAngle = 30;  // degrees, the whole cone
    float shapeRadius = 0;   // particles start within this distance of the emitter
    // Over life (multipliers from birth to death).
    Vec2 sizeOverLifetime{1, 1};
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    Vec2 gravity{0, 0};     // world units per second squared
    bool worldSpace = true;  // particles stay where they were born when the emitter moves
    // Drawing.
    AssetRef<SpriteAsset> sprite;  // art under assets/; empty = a round dot
    SortingLayer sortingLayer;
    int sortingOrder = 0;

    void Play();
    // Stops emitting; living particles fade out on their own unless clear.
    void Stop(bool clear = false);
    void StopAndClear() { Stop(true); }
    void Clear();
    void Emit(int count);
    void SetStartColor(Color c) { startColor = c; }

    // True from Play until Stop, or until the last particle of a finished cycle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    bool IsAlive() const { return playing_ || count_ > 0; }

    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RenderOrder renderOrder() const override;
    int renderLayer() const override;
    void Draw(RenderContext& ctx) override;

    struct Particle {
        Vec2 position;  // world, or local to the emitter
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    const Particle* particles() const { return pool_.data(); }

private:
    void EnsurePool();
    void Spawn();
    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;         // seconds into the current cycle
    float accumulator_ = 0;  // fractional particles owed by the rate
    SpriteSource* Source(float& aspect);  // the sprite, or null for the dot
    SDL_Texture* TextureFor(RenderContext& ctx, float pixelHeight, float& aspect);
    SDL_Surface* PixelsFor(float pixelHeight, float& aspect);
    std::unique_ptr<TrackedTexture> dot_;
    std::shared_ptr<SpriteSource> source_;
};

// Steps every playing particle system in the animation phase.
class EngineSystem;
EngineSystem& ParticleSystemRunner();

template <>
struct FieldCodec<ParticleBurst> {
    static bool Read(const nlohmann::json& j, ParticleBurst& v, LoadContext& ctx, std::string_view key);
    static nlohmann::json Write(const ParticleBurst& v) { return {{"time", v.time}, {"count", v.count}}; }
    static void Copy(const ParticleBurst& a, ParticleBurst& b, const RemapTable&) { b = a; }
};

}  // namespace engine
