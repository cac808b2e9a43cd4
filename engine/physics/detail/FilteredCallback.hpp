/*
 * Filters Bullet's ray and sweep queries by body, layer and trigger flag before the exact shape
 * test runs, then leaves it to the chosen base class to keep the nearest hit.
 */
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <type_traits>

#include "engine/physics/BodyId.hpp"
#include "engine/physics/detail/ObjectTags.hpp"

namespace engine::detail {

// Nearest hit of a ray (Base = ClosestRayResultCallback) or a convex sweep (ClosestConvexResultCallback)
// that passes a query filter; also keeps which compound child was hit.
template <class Base, class LocalResult>
class FilteredCallback : public Base {
public:
    FilteredCallback(const btVector3& from, const btVector3& to, BodyId ignore, std::uint32_t layerMask,
                     bool hitTriggers)
        : Base(from, to), ignore_(ignore), layerMask_(layerMask), hitTriggers_(hitTriggers) {
        // Only the ray callback has m_flags, so this must be if constexpr for the sweep version to
        // compile.
        if constexpr (std::is_same_v<Base, btCollisionWorld::ClosestRayResultCallback>)
            this->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Replaces the base class's group and mask test instead of adding to it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && ObjectTags::passes(*object, ignore_, layerMask_, hitTriggers_);
    }

    // Shape part -1 marks a compound child, with its index in m_triangleIndex; a mesh hit has a
    // real part number and gives -1. Each accepted hit overwrites the last.
    btScalar addSingleResult(LocalResult& result, bool normalInWorldSpace) override {
        childIndex = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart == -1
                         ? result.m_localShapeInfo->m_triangleIndex
                         : -1;
        return Base::addSingleResult(result, normalInWorldSpace);
    }

    int childIndex = -1;

private:
    BodyId ignore_;
    std::uint32_t layerMask_;
    bool hitTriggers_;
};

using FilteredRayCallback =
    FilteredCallback<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using FilteredSweepCallback =
    FilteredCallback<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

}  // namespace engine::detail
