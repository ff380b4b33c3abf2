/*
 * Turns a list of waypoints into a polyline and then finds the point at a given share of its
 * length. Build fills samples_ and lengths_ side by side, one running length per sample, and
 * PointAt relies on that pairing to search one and blend the other. Until Build has been given
 * points, PointAt returns a default Vec3.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

}  // namespace

void TweenPathCurve::Build(const std::vector<Vec3>& points, PathType type, int resolution) {
    samples_.clear();
    lengths_.clear();
    if (points.empty()) return;
    if (type == PathType::Linear || points.size() < 3) {
        samples_ = points;
    } else {
        const int steps = std::max(1, resolution);
        const size_t n = points.size();
        // Each of the n - 1 segments adds steps samples after the shared first one, so 4 points at
        // resolution 10 give 31.
        samples_.reserve((n - 1) * size_t(steps) + 1);
        samples_.push_back(points[0]);
        for (size_t i = 0; i + 1 < n; ++i) {
            // Mirrored end controls keep the first and last segments from bulging.
            const Vec3 p0 = i == 0 ? points[0] * 2.f - points[1] : points[i - 1];
            const Vec3 p3 = i + 2 < n ? points[i + 2] : points[n - 1] * 2.f - points[n - 2];
            for (int s = 1; s < steps; ++s)
                samples_.push_back(CatmullRom(p0, points[i], points[i + 1], p3, float(s) / float(steps)));
            samples_.push_back(points[i + 1]);  // exactly through each waypoint
        }
    }
    lengths_.reserve(samples_.size());
    float total = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) total += Vec3::Distance(samples_[i - 1], samples_[i]);
        lengths_.push_back(total);
    }
}

Vec3 TweenPathCurve::PointAt(float fraction) const {
    if (samples_.empty()) return {};
    const float total = Length();
    if (total <= 0.f || fraction <= 0.f) return fraction >= 1.f ? samples_.back() : samples_.front();
    if (fraction >= 1.f) return samples_.back();
    const float at = fraction * total;
    // With lengths 0, 3, 7 and fraction 0.5, at is 3.5, i is 2 and t is 0.125. Repeated points
    // share a length and upper_bound steps past them, so they do not stall the motion.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), at);
    const size_t i = size_t(it - lengths_.begin());  // first sample beyond `at`, i >= 1
    if (i >= samples_.size()) return samples_.back();
    const float span = lengths_[i] - lengths_[i - 1];
    const float t = span > 0.f ? (at - lengths_[i - 1]) / span : 0.f;
    return Vec3::Lerp(samples_[i - 1], samples_[i], t);
}

}  // namespace engine
