#pragma once

#include <vector>

#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The centre line of a track scene's road, on the object "Road": world points in driving order and the
// road's width in metres. Every start point and finish line lies on it; a level's route is the stretch
// from its start point to its finish. Distances below are metres along the line from its first point.
class RoadPath : public engine::Component {
  public:
    static void reflect(engine::TypeBuilder<RoadPath>& t);

    std::vector<engine::Vector3> points;
    float width = 8.0f;

    float length() const;
    // Distance along the line of the point on it nearest to `position` (compared on the ground plane,
    // so a truck above the road finds the road under it).
    float distanceAlong(const engine::Vector3& position) const;
    // The point on the line at a distance along it, clamped to its ends.
    engine::Vector3 pointAt(float distance) const;
    // Unit direction of the line at a distance along it (of the segment there).
    engine::Vector3 directionAt(float distance) const;
    // Horizontal distance from `position` to the line.
    float offsetFrom(const engine::Vector3& position) const;
};

}  // namespace game
