#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/ObjectTags.hpp"

namespace engine::detail {

// Broadphase pair filter: layer masks both ways, never two fixed objects (a static trigger resting in
// static ground must not report), never two objects of the same body.
class LayerOverlapFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return true;
        if (ObjectTags::isFixed(*a) && ObjectTags::isFixed(*b)) return false;
        return !(ObjectTags::body(*a) == ObjectTags::body(*b));
    }
};

}  // namespace engine::detail
