#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PhysicsPose.hpp"

namespace engine::detail {

// Bullet's algebra is handedness-agnostic, so vectors and (x, y, z, w) quaternions pass through as they are.
struct BulletConvert {
    static btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    static btTransform toBt(const PhysicsPose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
    static Vector3 toEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static Quaternion toEngine(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
    static PhysicsPose toEngine(const btTransform& t) {
        return {toEngine(t.getOrigin()), toEngine(t.getRotation())};
    }
};

}  // namespace engine::detail
