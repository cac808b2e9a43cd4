#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Bounds.hpp"

namespace engine {

// Triangle geometry on the CPU side, in metres, ready for upload. Triangles are wound clockwise seen
// from outside (the left-handed convention); every vertex array has one entry per position, except that
// normals, uvs and colours may be left empty (then filled with up, 0 and white at upload).
class Mesh {
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    // Box around every position; empty for an empty mesh.
    Bounds bounds() const;

    // Adds a vertex and returns its index.
    std::uint32_t addVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color = Color::white());
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c, a-c-d (clockwise seen from the side the face shows).
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Appends another mesh carried by a matrix (normals by its inverse transpose).
    void append(const Mesh& other, const Matrix4x4& transform = Matrix4x4::identity());
    // Every vertex colour set to one colour (arrays filled when they were empty).
    void setColor(Color color);

    // Smooth normals from the triangles, area weighted.
    void recalculateNormals();
    // Flips the winding of every triangle and the normals with it.
    void flip();

    // Empty when the arrays agree and every index is in range; otherwise the first fault, in words.
    std::string validate() const;
};

}  // namespace engine
