/*
 * Shared comparisons for vectors and rotations that report which component or quaternion was off.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

inline void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Same rotation, q or -q.
inline void expectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1e-5
    // lets through about half a degree.
    EXPECT_NEAR(std::fabs(Quaternion::dot(a, b)), 1.0f, tolerance)
        << "(" << a.x << " " << a.y << " " << a.z << " " << a.w << ") vs (" << b.x << " " << b.y << " " << b.z
        << " " << b.w << ")";
}

}  // namespace engine
