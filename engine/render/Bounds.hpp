/*
 * Grows, tests and transforms axis-aligned boxes, with the empty box as the starting value: take a
 * default Bounds and encapsulate points or boxes into it.
 */
#pragma once

#include <algorithm>

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// An axis-aligned box given by its corners, in metres. An empty box has min > max.
struct Bounds {
    // Inverted so that the first point replaces both corners: encapsulating (2, 0, 5) makes min
    // and max both (2, 0, 5).
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};

    Bounds() = default;
    Bounds(Vector3 lo, Vector3 hi) : min(lo), max(hi) {}
    static Bounds fromCentre(Vector3 centre, Vector3 size) {
        return {centre - size * 0.5f, centre + size * 0.5f};
    }

    // A box of one point has min equal to max and is not empty, though its size is zero too.
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return empty() ? Vector3::zero() : max - min; }
    Vector3 extents() const { return size() * 0.5f; }

    void encapsulate(Vector3 p) {
        min = Vector3::min(min, p);
        max = Vector3::max(max, p);
    }
    void encapsulate(const Bounds& b) {
        // The corners of a default box, taken as points, would stretch this one to 1e30 each way.
        if (b.empty()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    bool contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool intersects(const Bounds& b) const {
        // The comparisons include equality, so boxes that only touch intersect.
        return !empty() && !b.empty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y &&
               max.y >= b.min.y && min.z <= b.max.z && max.z >= b.min.z;
    }
    // The axis-aligned box around this box carried by an affine matrix.
    Bounds transformed(const Matrix4x4& m) const {
        // Without this an empty box would come out as a single point, because size() gives zero
        // for it.
        if (empty()) return {};
        const Vector3 c = m.multiplyPoint3x4(center());
        const Vector3 e = extents();
        Vector3 r;
        for (int row = 0; row < 3; ++row) {
            // Absolute values add up the reach of the three axes whichever way they turn: extents
            // (1, 1, 1) turned 45 degrees about y reach 0.707 + 0.707 = 1.414 along x.
            float s = 0;
            for (int col = 0; col < 3; ++col)
                s += std::abs(m.m[col * 4 + row]) * e[col];
            r[row] = s;
        }
        return {c - r, c + r};
    }
};

}  // namespace engine
