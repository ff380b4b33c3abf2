#pragma once
// A path through points, sampled once into a polyline so a tween moves along it at an even
// speed. Curved paths are Catmull-Rom splines that pass through every point.
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenPathCurve {
public:
    // points[0] is where the path starts; resolution = samples per curved segment (at least 1).
    void Build(const std::vector<Vec3>& points, PathType type, int resolution);
    // The point at a fraction of the path's length (clamped to the ends).
    Vec3 PointAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    const std::vector<Vec3>& samples() const { return samples_; }

private:
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // running length at each sample
};

}  // namespace engine
