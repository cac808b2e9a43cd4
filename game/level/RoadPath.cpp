/*
 * Treats the points as a polyline and converts between world positions and distances along it.
 * Nearness is judged on the ground plane, while distances add up full 3D segment lengths, so the
 * results of distanceAlong, pointAt and length share one scale even on slopes. offsetFrom chains
 * distanceAlong and pointAt.
 */
#include "game/level/RoadPath.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
engine::Vector3 flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

void RoadPath::reflect(engine::TypeBuilder<RoadPath>& t) {
    t.field("points", &RoadPath::points).field("width", &RoadPath::width);
}

float RoadPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += (points[i] - points[i - 1]).magnitude();
    return total;
}

float RoadPath::distanceAlong(const engine::Vector3& position) const {
    if (points.size() < 2) return 0.0f;
    float best = std::numeric_limits<float>::max(), bestAlong = 0.0f, start = 0.0f;
    const engine::Vector3 p = flat(position);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vector3 a = flat(points[i - 1]), b = flat(points[i]);
        const engine::Vector3 ab = b - a;
        const float seg = (points[i] - points[i - 1]).magnitude();
        const float len2 = ab.sqrMagnitude();
        // Share of the segment at which p projects, held to its ends: for a (0,0,0), b (10,0,0)
        // and p (4,0,3) it is 0.4, and d becomes 9. A segment with no ground length uses its
        // start, avoiding a division by zero.
        const float f = len2 > 0 ? std::clamp(engine::Vector3::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = (a + ab * f - p).sqrMagnitude();
        // The strict comparison keeps the earlier segment on a tie.
        if (d < best) {
            best = d;
            bestAlong = start + seg * f;
        }
        start += seg;
    }
    return bestAlong;
}

engine::Vector3 RoadPath::pointAt(float distance) const {
    if (points.empty()) return {};
    float left = std::max(0.0f, distance);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float seg = (points[i] - points[i - 1]).magnitude();
        // With segments of 10 and 10, distance 15 leaves 5 for the second, so the share is 0.5.
        if (left <= seg && seg > 0) return engine::Vector3::lerp(points[i - 1], points[i], left / seg);
        left -= seg;
    }
    return points.back();
}

engine::Vector3 RoadPath::directionAt(float distance) const {
    if (points.size() < 2) return engine::Vector3::forward();
    float left = std::max(0.0f, distance);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float seg = (points[i] - points[i - 1]).magnitude();
        // The last segment also answers for distances past the end.
        if ((left <= seg || i + 1 == points.size()) && seg > 0) return (points[i] - points[i - 1]) / seg;
        left -= seg;
    }
    return engine::Vector3::forward();
}

float RoadPath::offsetFrom(const engine::Vector3& position) const {
    return (flat(pointAt(distanceAlong(position))) - flat(position)).magnitude();
}

}  // namespace game
