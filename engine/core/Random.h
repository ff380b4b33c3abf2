#pragma once
// Seedable random numbers shared by the whole game, so a seed replays a session.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // The numbers a run starts from when nothing seeds them.
    static constexpr uint32_t kDefaultSeed = 12345u;

    static void Seed(uint32_t seed) { Engine().seed(seed); }
    // Whole numbers in [min, max): max is exclusive.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Engine());
    }
    // Decimals in [min, max]: max is inclusive.
    static float Range(float min, float max) {
        if (max <= min) return min;
        std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.f));
        return std::min(d(Engine()), max);
    }
    static float Value() { return Range(0.f, 1.f); }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine(kDefaultSeed);
        return engine;
    }
};

}  // namespace engine
