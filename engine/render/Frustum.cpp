/*
 * Cuts a view volume out of a combined projection and view matrix and tests boxes and points
 * against its six planes; both tests end at the first plane that has the box or point wholly
 * behind it.
 */
#include "engine/render/Frustum.hpp"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    const Vector4 r0 = m.getRow(0), r1 = m.getRow(1), r2 = m.getRow(2), r3 = m.getRow(3);
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (Vector4& p : planes_) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Dividing by the normal's length turns plane values into true distances; a plane with no
        // normal stays as it is, which avoids a division by zero.
        if (len > 0.0f) p = p * (1.0f / len);
    }
}

bool Frustum::intersects(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Vector4& p : planes_) {
        // The box corner farthest along the plane's normal.
        const float x = p.x >= 0 ? b.max.x : b.min.x;
        const float y = p.y >= 0 ? b.max.y : b.min.y;
        const float z = p.z >= 0 ? b.max.z : b.min.z;
        if (p.x * x + p.y * y + p.z * z + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::contains(Vector3 q) const {
    for (const Vector4& p : planes_)
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0.0f) return false;
    return true;
}

bool Frustum::isVisible(const Bounds& localBounds, const Matrix4x4& world, const Matrix4x4& viewProjection) {
    return Frustum(viewProjection).intersects(localBounds.transformed(world));
}

}  // namespace engine
