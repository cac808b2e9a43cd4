/*
 * Narrows a Bullet convex sweep to objects that pass the body, layer and trigger filter, and notes
 * the compound child behind the nearest hit.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/BodyId.hpp"
#include "engine/physics/detail/ObjectTags.hpp"

namespace engine::detail {

// Nearest convex-sweep hit that passes a query filter; also keeps which compound child was hit.
class FilteredSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    FilteredSweepCallback(const btVector3& from, const btVector3& to, BodyId ignore, std::uint32_t layerMask,
                          bool hitTriggers)
        : ClosestConvexResultCallback(from, to),
          ignore_(ignore),
          layerMask_(layerMask),
          hitTriggers_(hitTriggers) {}

    // Decides on the broadphase proxy, so rejected objects cost no exact sweep. The base class's
    // own group and mask test is not consulted.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && ObjectTags::passes(*object, ignore_, layerMask_, hitTriggers_);
    }

    // The index is read before the base class stores the hit, so both describe the same result.
    // Part -1 means m_triangleIndex is a child index, not a triangle.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        childIndex = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart == -1
                         ? result.m_localShapeInfo->m_triangleIndex
                         : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int childIndex = -1;

  private:
    BodyId ignore_;
    std::uint32_t layerMask_;
    bool hitTriggers_;
};

}  // namespace engine::detail
