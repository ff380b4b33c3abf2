/*
 * Drives a particle emitter frame by frame through the shared world and checks how many particles
 * are alive, where they fly, what colour they carry and how they reach the screen. A test
 * configures an emitter through Make, advances time with Step and then reads the emitter's counts
 * and flags. Counts can be stated exactly because the time step is fixed, and random velocities
 * can be repeated because the generator is seeded. The last test goes further and renders into a
 * memory surface to read single pixels back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "engine/tween/Particles.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary floating point, so four steps make exactly 0.5 s and
// bursts, cycle ends and lifetimes fall on known frames.
constexpr float kStep = 0.125f;

// The world is one instance shared by the tests, so it is emptied both before and after each of
// them. Reseeding gives each test the same random sequence whatever ran earlier.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Reset();
        Random::Seed(7);
    }
    void TearDown() override { world.Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }
    // An emitter set up before it is switched on (and so before it plays).
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
        GameObject* o = world.CreateObject("Smoke");
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        setup(*p);
        // Switching the object on is what starts the first cycle; the tests step straight after
        // Make without calling Play.
        o->SetActive(true);
        return p;
    }
    World& world = World::Instance();
};

// One row of the table below. Rate is in particles per second, lifetime, duration and burst times
// are in seconds, and frames counts steps of kStep.
struct CountCase {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    float lifetime;
    float duration;
    bool looping;
    int maxParticles;
    int frames;
    int expected;
};

TEST_F(ParticleTest, CountsFollowRateBurstsLifetimeAndCapacity) {
    // With looping on, 16 frames are 2 s, or four cycles of 0.5 s, so a burst of 3 gives 12. The
    // lifetime of 10 s in that row keeps the earlier bursts alive to be counted. At rate 10, four
    // frames give 0.5 x 10 = 5 particles, and after 1 s births and deaths balance at 10.
    const CountCase cases[] = {
        {"rate builds up", 10, {}, 1, 1, true, 100, 4, 5},
        {"rate settles at rate x lifetime", 10, {}, 1, 1, true, 100, 16, 10},
        {"burst at the start", 0, {{0, 20}}, 1, 1, false, 100, 1, 20},
        {"burst dies after its lifetime", 0, {{0, 20}}, 0.5f, 1, false, 100, 5, 0},
        {"bursts repeat each cycle", 0, {{0.25f, 3}}, 10, 0.5f, true, 100, 16, 12},
        {"one cycle without looping", 0, {{0.25f, 3}}, 10, 0.5f, false, 100, 16, 3},
        {"capacity caps a burst", 0, {{0, 20}}, 1, 1, false, 8, 1, 8},
    };
    for (const auto& c : cases) {
        // The rows share one fixture, so the emitter of the previous row has to go before the next
        // one is made.
        world.Reset();
        ParticleSystem* p = Make([&](ParticleSystem& s) {
            s.rateOverTime = c.rate;
            s.bursts = c.bursts;
            // The lifetime is a range; equal ends take the randomness out, which the exact counts
            // depend on.
            s.startLifetime = {c.lifetime, c.lifetime};
            s.duration = c.duration;
            s.looping = c.looping;
            s.maxParticles = c.maxParticles;
        });
        Step(c.frames);
        EXPECT_EQ(p->particleCount(), c.expected) << c.name;
    }
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutUnlessCleared) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        // Two particles are born per frame and each lives four frames, so some are due to die in
        // any frame once the emitter has run for a while.
        s.rateOverTime = 16;
        s.startLifetime = {0.5f, 0.5f};
    });
    Step(4);
    EXPECT_TRUE(p->isPlaying());
    const int alive = p->particleCount();
    ASSERT_GT(alive, 0);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    // One frame after Stop some particles must remain and some must be gone. The four further
    // frames bring the time since Stop to 0.625 s, past the 0.5 s lifetime of even the youngest.
    Step();
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_LT(p->particleCount(), alive);  // no new ones, old ones dying
    Step(4);
    EXPECT_EQ(p->particleCount(), 0);

    p->Play();
    Step(4);
    EXPECT_GT(p->particleCount(), 0);
    // Passing true removes the living particles within the call, so the count is checked before
    // any step. The step that follows shows that emission has ended as well.
    p->Stop(true);
    EXPECT_EQ(p->particleCount(), 0);
    Step();
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, ClearKeepsEmittingAndAFinishedSystemStopsPlaying) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        // Rate 8 gives one particle per frame of 1/8 s, so a count of 1 after a single step means
        // exactly that step's particle.
        s.rateOverTime = 8;
        s.duration = 0.5f;
        s.looping = false;
        s.startLifetime = {0.25f, 0.25f};
    });
    Step(2);
    // Clear drops the particles but leaves the cycle running: the third frame, still inside the
    // 0.5 s of emission, adds its particle as usual.
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    Step();
    EXPECT_EQ(p->particleCount(), 1);
    Step(6);  // emission ended at 0.5 s, the last particle is gone
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->Play();  // plays a new cycle
    Step();
    EXPECT_EQ(p->particleCount(), 1);
}

TEST_F(ParticleTest, ASecondPlayDoesNotRestartTheCycle) {
    // Both steps lie inside the first cycle of 1 s, so looping cannot add a burst. If Play
    // restarted a running cycle, the burst at time 0 would fire again and, with lifetimes of 5 s,
    // the count would be 10.
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.rateOverTime = 0;
        s.bursts = {{0, 5}};
        s.duration = 1;
        s.startLifetime = {5, 5};
    });
    Step();
    p->Play();
    Step();
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleTest, ParticlesFlyInTheConeWithTheirStartColourAndRepeatWithTheSeed) {
    // Each run rebuilds the world and seeds the generator itself, so both start from the same
    // state. The velocities are copied out because the next run's Reset ends the emitter they came
    // from.
    auto run = [&](std::vector<Vec2>& out) {
        world.Reset();
        Random::Seed(99);
        ParticleSystem* p = Make([](ParticleSystem& s) {
            s.rateOverTime = 0;
            s.bursts = {{0, 30}};
            s.startSpeed = {1, 2};
            s.direction = 90;
            s.spreadAngle = 40;
            s.startColor = {1, 0, 0, 1};
        });
        Step();
        p->SetStartColor({0, 0, 1, 1});
        // Emit adds its particle at once, without a step, and it lands behind the 30 of the burst.
        // Index 30 therefore has the new colour while 0 to 29 keep the colour they were born with.
        p->Emit(1);
        out.clear();
        for (int i = 0; i < p->particleCount(); ++i) out.push_back(p->particles()[i].velocity);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(p->particles()[i].color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(p->particles()[30].color, (Color{0, 0, 1, 1}));
    };
    std::vector<Vec2> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), 31u);
    EXPECT_EQ(first, second);
    for (const Vec2& v : first) {
        // The spread is the full width of the cone: 40 degrees around 90 leaves 20 on either side,
        // so angles run from 70 to 110. The small margins absorb rounding in the trigonometry.
        const float angle = std::atan2(v.y, v.x) * kRadToDeg;
        EXPECT_GE(angle, 70 - 1e-3f);
        EXPECT_LE(angle, 110 + 1e-3f);
        EXPECT_GE(v.Length(), 1 - 1e-4f);
        EXPECT_LE(v.Length(), 2 + 1e-4f);
    }
}

TEST_F(ParticleTest, SwitchingTheObjectOffClearsAndOnPlaysAgain) {
    ParticleSystem* p = Make([](ParticleSystem& s) { s.rateOverTime = 8; });
    Step(4);
    ASSERT_GT(p->particleCount(), 0);
    // Switching off both empties and stops the emitter immediately. Switching on plays again
    // without a call to Play.
    p->gameObject().SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    Step(2);
    EXPECT_EQ(p->particleCount(), 0);
    p->gameObject().SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, ParticlesDrawInTheWorldPassAsTintedDots) {
    GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    // The size is half the visible height, so 64 pixels cover 2 units.
    camera->orthographicSize = 1;  // 32 pixels per unit on a 64 pixel screen
    camera->backgroundColor = Color::Black();
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.rateOverTime = 0;
        s.bursts = {{0, 1}};
        s.startSpeed = {0, 0};
        s.startSize = {1, 1};
        s.startColor = {1, 0, 0, 1};
    });
    Step();
    ASSERT_EQ(p->particleCount(), 1);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    DrawFrame(renderer);
    SDL_RenderPresent(renderer);
    // The pitch is in bytes and a pixel takes four of them, hence the division. The tests mask off
    // the top byte, which is alpha in this format, and compare only red, green and blue.
    auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; };
    EXPECT_EQ(pixel(32, 32) & 0xFFFFFF, 0xFF0000u);  // the dot's middle
    EXPECT_EQ(pixel(2, 2) & 0xFFFFFF, 0u);           // outside its 32 pixel disc
    // This pixel is 22 above the centre, and the dot, one unit wide, has a radius of 16 pixels.
    EXPECT_EQ(pixel(32, 10) & 0xFFFFFF, 0u);

    p->Stop(true);
    DrawFrame(renderer);
    SDL_RenderPresent(renderer);
    EXPECT_EQ(pixel(32, 32) & 0xFFFFFF, 0u);
    // The renderer draws into the surface, so it must be destroyed before the surface is freed,
    // and ReleaseRenderer needs it while it still exists.
    world.Reset();
    ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
