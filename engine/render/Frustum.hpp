#pragma once

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Vector4.hpp"
#include "engine/render/Bounds.hpp"

namespace engine {

// A camera's view volume as six inward-facing planes (a, b, c, d: inside when a x + b y + c z + d >= 0),
// taken from projection * view in OpenGL clip space.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside a plane, so a box near a corner may pass.
    bool intersects(const Bounds& worldBounds) const;
    bool contains(Vector3 point) const;
    const Vector4& plane(int i) const { return planes_[i]; }

    // Whether a mesh with local bounds, carried by `world`, may be seen by the camera.
    static bool isVisible(const Bounds& localBounds, const Matrix4x4& world, const Matrix4x4& viewProjection);

private:
    Vector4 planes_[6];
};

}  // namespace engine
