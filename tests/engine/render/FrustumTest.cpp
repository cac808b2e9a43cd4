/*
 * Checks the culling geometry: a Frustum built from a view-projection matrix is asked about boxes
 * and points, first in world space and then with a view and an item's world matrix. The last test
 * covers the box transform. Tests of visibility use a camera at the origin, so the expected
 * answers follow from its angle and its near and far distances.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.hpp"
#include "engine/render/Frustum.hpp"

using namespace engine;

namespace {

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    // A camera at the origin looking down +Z, 60 degrees tall, square, 0.3 to 100 m.
    const Matrix4x4 vp = Matrix4x4::perspective(60.0f, 1.0f, 0.3f, 100.0f);
    const Frustum f(vp);
    struct Case {
        const char* what;
        Vector3 centre;
        bool visible;
    };
    // The boxes are one unit wide, so they reach 0.5 from the centre. At z = 10 the view reaches
    // 10 * tan(30°) = 5.77 to each side: the box at -5.2 ends at -5.7, just inside, and the one at
    // y = 8 starts at 7.5, outside. The box at z = -0.6 ends at -0.1, before the near plane at
    // 0.3, while the one at 0 reaches 0.5 and crosses it.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far off to the right", {30, 0, 10}, false},
        {"just inside the left edge", {-5.2f, 0, 10}, true},
        {"above the top edge", {0, 8, 10}, false},
        {"past the far plane", {0, 0, 101}, false},
        {"closer than the near plane", {0, 0, -0.6f}, false},
        {"straddling the near plane", {0, 0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.intersects(Bounds::fromCentre(c.centre, Vector3::one())), c.visible) << c.what;
    EXPECT_TRUE(f.contains(Vector3(0, 0, 50)));
    EXPECT_FALSE(f.contains(Vector3(0, 0, -1)));
    // A default Bounds is empty and meets nothing.
    EXPECT_FALSE(f.intersects(Bounds()));
}

TEST(Frustum, FollowsTheViewAndTheItemsWorldMatrix) {
    // Turned to face +X, the camera sees what lies along +X.
    const Matrix4x4 view =
        Matrix4x4::trs(Vector3::zero(), Quaternion::euler(0, 90, 0), Vector3::one()).inverse();
    // The inverse of the camera's pose takes world points into camera space. The view stands on
    // the right because it is applied first.
    const Matrix4x4 vp = Matrix4x4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f) * view;
    // The long item below stretches this box 45 times along z, from 20 - 22.5 = -2.5 to 42.5, so
    // it crosses the camera's axis at z = 0.
    const Bounds unit = Bounds::fromCentre(Vector3::zero(), Vector3::one());
    EXPECT_TRUE(Frustum::isVisible(unit, Matrix4x4::translate(Vector3(10, 0, 0)), vp));
    EXPECT_FALSE(Frustum::isVisible(unit, Matrix4x4::translate(Vector3(0, 0, 10)), vp));
    // A long thin item whose centre is out of view still reaches into it.
    EXPECT_TRUE(Frustum::isVisible(
        unit, Matrix4x4::trs(Vector3(10, 0, 20), Quaternion::identity(), Vector3(1, 1, 45)), vp));
}

TEST(Bounds, TransformedBoxHoldsTheRotatedCorners) {
    const Bounds b = Bounds::fromCentre(Vector3::zero(), Vector3(2, 2, 2));
    const Bounds r =
        b.transformed(Matrix4x4::trs(Vector3(1, 0, 0), Quaternion::euler(0, 45, 0), Vector3::one()));
    // The box reaches 1 from its centre. Turned by 45 degrees about y, its corners reach sqrt(2)
    // along x and z, while y stays at 1; the move then adds 1 to x.
    EXPECT_NEAR(r.max.x, 1.0f + std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(r.min.z, -std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(r.max.y, 1.0f, 1e-5f);
    // An empty box has to stay empty, or the transform would turn nothing into something visible.
    EXPECT_TRUE(Bounds().transformed(Matrix4x4::identity()).empty());
}

}  // namespace
