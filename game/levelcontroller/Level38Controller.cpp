/*
 * Clones bigSeed bigSeedCount times at random points of the box given by rangeX and rangeY, then
 * passes the level. OnInstantiateBigSeed starts the sound and the MakeBigSeeds sequence, and
 * bigSeedsStarted_ lets that happen once.
 */
#include "game/levelcontroller/Level38Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level38Controller> Registration() {
    engine::Register<Level38Controller> r("Level38Controller");
    LevelInfomationFields(r)
        .Field("OnSeedOutComplete", &Level38Controller::OnSeedOutComplete)
        .Field("rangeX", &Level38Controller::rangeX)
        .Field("rangeY", &Level38Controller::rangeY)
        .Field("bigSeed", &Level38Controller::bigSeed)
        .Field("bigSeedCount", &Level38Controller::bigSeedCount)
        .Field("handCollider", &Level38Controller::handCollider)
        .Handler("OnInstantiateBigSeed", &Level38Controller::OnInstantiateBigSeed);
    return r;
}
const auto kReg = Registration();

constexpr float kSorusDelay = 1;      // seconds
constexpr float kMaxSpawnGap = 0.05f;  // seconds between two big spores, at most

}  // namespace

void Level38Controller::OnInstantiateBigSeed() {
    // A second call would start another cloud and pass the level a second time.
    if (bigSeedsStarted_) return;
    bigSeedsStarted_ = true;
    engine::Audio::Play("L38_Sorus", 1, kSorusDelay);
    StartSequence(MakeBigSeeds());
}

engine::Sequence Level38Controller::MakeBigSeeds() {
    for (int32_t k = 0; k < bigSeedCount; ++k) {
        if (engine::GameObject* original = bigSeed.Get()) {
            if (engine::GameObject* made = engine::World::Instance().Instantiate(*original)) {
                made->transform().SetPosition({engine::Random::Range(rangeX.x, rangeX.y),
                                               engine::Random::Range(rangeY.x, rangeY.y), 0});
                made->SetActive(true);
            }
        }
        // The waits average 0.025 seconds, so 100 spores add up to about 2.5 seconds, before any
        // rounding to frames.
        co_await engine::Wait(engine::Random::Range(0.f, kMaxSpawnGap));
    }
    // Reached even with a count of zero or an empty template, so the level does not hang on
    // either.
    OnLevelPass();
}

}  // namespace Amberlane::Level
