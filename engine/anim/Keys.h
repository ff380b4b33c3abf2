#pragma once
// Keyed values over time, shared by clips and skeletons: one key type and one sampler.
#include <algorithm>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

template <class T>
struct Keyed {
    float time = 0;  // seconds
    T value{};
};

inline float Interpolate(float a, float b, float t) { return Lerp(a, b, t); }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }

// Keys sorted by time: the first one after `time`.
template <class T>
auto KeyAfter(const std::vector<Keyed<T>>& keys, float time) {
    return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyed<T>& k) { return t < k.time; });
}

// The value at `time`: held before the first key and after the last, stepped or blended between.
template <class T>
T SampleKeys(const std::vector<Keyed<T>>& keys, float time, bool step) {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = KeyAfter(keys, time);  // there is always a key before it here
    const auto prev = next - 1;
    if (step) return prev->value;
    return Interpolate(prev->value, next->value, (time - prev->time) / (next->time - prev->time));
}

// The last key at or before `time`, null before the first: for values that don't blend.
template <class T>
const T* KeyAt(const std::vector<Keyed<T>>& keys, float time) {
    const auto next = KeyAfter(keys, time);
    return next == keys.begin() ? nullptr : &(next - 1)->value;
}

template <class T>
void SortKeys(std::vector<Keyed<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed<T>& a, const Keyed<T>& b) { return a.time < b.time; });
}

}  // namespace engine
