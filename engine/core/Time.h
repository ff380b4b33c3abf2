#pragma once
// Frame time. Game seconds are scaled by timeScale; the fixed step is 1/50 s.
namespace engine {

struct Time {
    static inline float deltaTime = 0;          // game seconds of this frame
    static inline float unscaledDeltaTime = 0;  // real seconds of this frame
    static inline double time = 0;              // game seconds since start
    static inline double unscaledTime = 0;
    static inline double levelLoadTime = 0;     // `time` when the last single-mode load finished
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;

    static float timeSinceLevelLoad() { return float(time - levelLoadTime); }
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = levelLoadTime = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

}  // namespace engine
