#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/BodyId.hpp"

namespace engine::detail {

// Every Bullet object of a body carries the body's handle (user index 1 and 2) and, for separate trigger
// objects, the collider index (user index 3; -1 on the body's main object).
struct ObjectTags {
    static void tag(btCollisionObject& o, BodyId id, int collider) {
        o.setUserIndex(static_cast<int>(id.slot));
        o.setUserIndex2(static_cast<int>(id.generation));
        o.setUserIndex3(collider);
    }
    static BodyId body(const btCollisionObject& o) {
        return {static_cast<std::uint32_t>(o.getUserIndex()), static_cast<std::uint32_t>(o.getUserIndex2())};
    }
    static int collider(const btCollisionObject& o) { return o.getUserIndex3(); }
    // Kinematic bodies carry Bullet's static flag too; only truly fixed ones count here.
    static bool isFixed(const btCollisionObject& o) { return o.isStaticObject() && !o.isKinematicObject(); }
    static bool isTrigger(const btCollisionObject& o) {
        return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }
    static std::uint32_t group(const btCollisionObject& o) {
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        return proxy ? static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) : 0u;
    }
    static bool passes(const btCollisionObject& o, BodyId ignore, std::uint32_t layerMask, bool hitTriggers) {
        if (ignore.valid() && body(o) == ignore) return false;
        if (!hitTriggers && isTrigger(o)) return false;
        return (group(o) & layerMask) != 0;
    }
};

}  // namespace engine::detail
