#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/FilteredCallback.hpp"

namespace engine::detail {

// Nearest ray hit in a world, as btCollisionWorld::rayTest would report it into `result`, except that
// boxes (whole bodies or compound children) are hit analytically: Bullet's convex ray tests tilt the
// normal near box edges and miss parts of boxes hundreds of metres wide. A ray that starts inside a box
// hits it at distance 0 with the normal of the nearest face.
class RayCaster {
  public:
    static void cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     FilteredRayCallback& result);
};

}  // namespace engine::detail
