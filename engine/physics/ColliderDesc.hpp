#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, HeightField };

// One collider of a body, placed in the body's local space. Only the fields of its shape are read.
// Triangle meshes and height fields suit static (or kinematic) bodies only.
struct ColliderDesc {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;       // local position of the shape's centre (for height fields: of the grid corner), m
    Quaternion rotation;  // local rotation of the shape

    Vector3 size{1, 1, 1};  // Box: full edge lengths, m
    float radius = 0.5f;    // Sphere, Capsule, m
    float height = 2.0f;    // Capsule: total height including both caps, m
    int direction = 1;      // Capsule: its axis, 0 = X, 1 = Y, 2 = Z

    std::vector<Vector3> vertices;       // ConvexMesh (the hull of these points), TriangleMesh
    std::vector<std::uint32_t> indices;  // TriangleMesh: three vertex indices per triangle

    // HeightField: heights[row * columns + column] in metres; column runs along +X, row along +Z, from
    // the grid corner at `center`, cellSize.x and cellSize.z apart (cellSize.y is unused).
    int columns = 0;
    int rows = 0;
    Vector3 cellSize{1, 1, 1};
    std::vector<float> heights;

    bool isTrigger = false;      // reports overlaps (TriggerEvent) instead of pushing back
    std::uint64_t userData = 0;  // handed back in hits and trigger events

    static ColliderDesc box(Vector3 size, Vector3 center = {});
    static ColliderDesc sphere(float radius, Vector3 center = {});
    static ColliderDesc capsule(float radius, float height, int direction = 1, Vector3 center = {});
    static ColliderDesc convexMesh(std::vector<Vector3> points);
    static ColliderDesc triangleMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    static ColliderDesc heightField(int columns, int rows, Vector3 cellSize, std::vector<float> heights,
                                    Vector3 corner = {});
};

}  // namespace engine
