/*
 * Factories that each start from a default ColliderDesc, set the shape tag and fill in the fields
 * that shape uses. Nothing is validated here, and rotation, isTrigger and userData keep their
 * defaults for the caller to set afterwards.
 */
#include "engine/physics/ColliderDesc.hpp"

#include <utility>

namespace engine {

ColliderDesc ColliderDesc::box(Vector3 size, Vector3 center) {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.center = center;
    return d;
}

ColliderDesc ColliderDesc::sphere(float radius, Vector3 center) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    d.center = center;
    return d;
}

ColliderDesc ColliderDesc::capsule(float radius, float height, int direction, Vector3 center) {
    ColliderDesc d;
    d.shape = ColliderShape::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.center = center;
    return d;
}

ColliderDesc ColliderDesc::convexMesh(std::vector<Vector3> points) {
    ColliderDesc d;
    d.shape = ColliderShape::ConvexMesh;
    // Taken by value and moved, so a caller that passes a temporary or moves its vector in avoids
    // copying the points.
    d.vertices = std::move(points);
    return d;
}

ColliderDesc ColliderDesc::triangleMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    ColliderDesc d;
    d.shape = ColliderShape::TriangleMesh;
    d.vertices = std::move(vertices);
    d.indices = std::move(indices);
    return d;
}

ColliderDesc ColliderDesc::heightField(int columns, int rows, Vector3 cellSize, std::vector<float> heights,
                                       Vector3 corner) {
    ColliderDesc d;
    d.shape = ColliderShape::HeightField;
    d.columns = columns;
    d.rows = rows;
    d.cellSize = cellSize;
    d.heights = std::move(heights);
    // For this shape center means the grid corner, from which the columns and rows run.
    d.center = corner;
    return d;
}

}  // namespace engine
