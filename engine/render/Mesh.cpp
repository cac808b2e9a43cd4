/*
 * Builds, merges and repairs triangle meshes held as parallel vertex arrays plus an index list
 * read in threes. Normals, uvs and colours are each either empty or as long as the positions, and
 * append pads them to keep it so. Indices are range-checked only in validate; recalculateNormals
 * uses them unchecked, so indices from outside should pass validate first.
 */
#include "engine/render/Mesh.hpp"

namespace engine {

Bounds Mesh::bounds() const {
    Bounds b;
    for (const Vector3& p : positions)
        b.encapsulate(p);
    return b;
}

// Grows all four arrays by one, so they must already be equally long or the new entries land at
// the wrong vertex.
std::uint32_t Mesh::addVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Corners go round the edge in order: 0, 1, 2, 3 gives 0-1-2 and 0-2-3, split along a-c.
void Mesh::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void Mesh::append(const Mesh& other, const Matrix4x4& transform) {
    // Taken before positions grow: it is both the shift for the new indices and the length to
    // which missing entries are padded.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // Keeps normals perpendicular under uneven scale: with scale (2, 1, 1), normal (1, 1, 0) turns
    // into (0.5, 1, 0) before normalising.
    const Matrix4x4 normalMatrix = transform.inverse().transpose();
    const std::size_t n = other.positions.size();
    // Keep the optional arrays aligned when only one side has them.
    auto pad = [&](auto& dst, const auto& src, auto fallback) {
        // An array absent on both sides stays absent. Otherwise four uncoloured vertices plus
        // three coloured ones give four whites, then the three colours.
        if (dst.empty() && src.empty()) return;
        dst.resize(base, fallback);
        for (std::size_t i = 0; i < n; ++i)
            dst.push_back(i < src.size() ? src[i] : fallback);
    };
    for (std::size_t i = 0; i < n; ++i)
        positions.push_back(transform.multiplyPoint3x4(other.positions[i]));
    if (!normals.empty() || !other.normals.empty()) {
        normals.resize(base, Vector3::up());
        for (std::size_t i = 0; i < n; ++i)
            normals.push_back(i < other.normals.size()
                                  ? normalMatrix.multiplyVector(other.normals[i]).normalized()
                                  : Vector3::up());
    }
    pad(uvs, other.uvs, Vector2::zero());
    pad(colors, other.colors, Color::white());
    // A mirroring matrix turns the winding inside out; swap two corners to keep faces outward.
    const Vector3 ax = transform.multiplyVector(Vector3::right());
    const Vector3 ay = transform.multiplyVector(Vector3::up());
    const Vector3 az = transform.multiplyVector(Vector3::forward());
    // The triple product has the sign of the matrix's determinant: 1 for identity, -1 for scale
    // (-1, 1, 1).
    const bool mirrored = Vector3::dot(Vector3::cross(ax, ay), az) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                            c = other.indices[i + 2] + base;
        if (mirrored)
            addTriangle(a, c, b);
        else
            addTriangle(a, b, c);
    }
}

void Mesh::setColor(Color color) {
    colors.assign(positions.size(), color);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        const Vector3& b = positions[indices[i + 1]];
        const Vector3& c = positions[indices[i + 2]];
        // Clockwise winding seen from outside: cross(b - a, c - a) points out in a left-handed frame.
        const Vector3 n = Vector3::cross(b - a, c - a);
        // The cross product is twice the triangle's area long, so adding it unnormalised gives
        // larger triangles more weight. Vertices that are duplicated at an edge are summed
        // separately and keep it sharp.
        for (int k = 0; k < 3; ++k)
            normals[indices[i + k]] += n;
    }
    for (Vector3& n : normals) {
        n = n.normalized();
        // Catches a sum without direction, as at a vertex no triangle uses.
        if (n == Vector3::zero()) n = Vector3::up();
    }
}

void Mesh::flip() {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    for (Vector3& n : normals)
        n = -n;
}

std::string Mesh::validate() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n)
        return "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " positions";
    if (!uvs.empty() && uvs.size() != n)
        return "uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " positions";
    if (!colors.empty() && colors.size() != n)
        return "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " positions";
    if (indices.size() % 3 != 0)
        return "indices: " + std::to_string(indices.size()) + " is not a multiple of 3";
    // Runs last; with 4 vertices, index 4 is the first one reported.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past " +
                   std::to_string(n) + " vertices";
    return {};
}

}  // namespace engine
