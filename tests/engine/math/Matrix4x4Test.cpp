/*
 * Checks how matrices are stored, composed, inverted and used to project points. World transforms
 * are built from translation, rotation and scale, and the camera test inverts such a transform to
 * get the view matrix that the projection is multiplied with. Results are compared element by
 * element or through the points they move.
 */
#include "engine/math/Matrix4x4.hpp"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.hpp"

namespace engine {
namespace {

void expectIdentity(const Matrix4x4& m, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tolerance) << r << "," << c;
}

// Element (row, column) sits at m[column * 4 + row], so the x translation at (0, 3) is m[12].
// Transposing moves z from (2, 3) to (3, 2).
TEST(Matrix4x4, LayoutIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t(1, 3), 2.0f);
    EXPECT_EQ(t.getPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.transpose()(3, 2), 3.0f);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    Matrix4x4 m = Matrix4x4::trs({10, 0, 0}, Quaternion::euler(0, 90, 0), {2, 1, 1});
    // (1,0,0) -> scaled (2,0,0) -> turned to (0,0,-2) -> moved to (10,0,-2).
    expectNear(m.multiplyPoint3x4({1, 0, 0}), {10, 0, -2});
    expectNear(m.multiplyPoint({1, 0, 0}), {10, 0, -2});
    // A vector takes the scale and rotation but not the translation, so the 10 is missing here.
    expectNear(m.multiplyVector({1, 0, 0}), {0, 0, -2});
    expectNear(m.lossyScale(), {2, 1, 1});
    expectSameRotation(m.rotation(), Quaternion::euler(0, 90, 0));
    // The rightmost factor acts first, so scale must stand last in the product.
    Matrix4x4 same = Matrix4x4::translate({10, 0, 0}) * Matrix4x4::rotate(Quaternion::euler(0, 90, 0)) *
                     Matrix4x4::scale({2, 1, 1});
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(same.m[i], m.m[i], 1e-6f) << i;
}

TEST(Matrix4x4, InverseOfTrsTimesItselfIsIdentity) {
    // The uneven scale keeps the upper 3x3 part from being a pure rotation, so transposing it
    // would not invert it.
    Matrix4x4 m = Matrix4x4::trs({3, -7, 120}, Quaternion::euler(30, -60, 15), {0.5f, 2, 4});
    expectIdentity(m.inverse() * m, 1e-5f);
    expectIdentity(m * m.inverse(), 1e-4f);
}

TEST(Matrix4x4, InverseOfProjectiveMatrixAndSingular) {
    // A projection's bottom row is not (0, 0, 0, 1), so a shortcut meant for affine matrices would
    // fail here.
    Matrix4x4 p = Matrix4x4::perspective(60, 16.0f / 9.0f, 0.3f, 1000) * Matrix4x4::translate({1, 2, 3});
    expectIdentity(p.inverse() * p, 1e-4f);
    // A scale of 0 on one axis makes the determinant 0; the result is the zero matrix, not
    // infinities.
    EXPECT_EQ(Matrix4x4::scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_NEAR(Matrix4x4::scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4, PerspectiveMapsStraightAheadToScreenCentre) {
    Matrix4x4 proj = Matrix4x4::perspective(60, 4.0f / 3.0f, 0.3f, 1000);
    // Camera at (5,1,-10) turned to face +X; the view matrix is the inverse of its world TRS.
    Matrix4x4 camera = Matrix4x4::trs({5, 1, -10}, Quaternion::euler(0, 90, 0), Vector3::one());
    Matrix4x4 viewProj = proj * camera.inverse();
    // The camera faces +X, so adding to x moves the point straight ahead. The distances run from
    // the near plane at 0.3 to just short of the far plane at 1000.
    for (float distance : {0.3f, 1.0f, 50.0f, 999.0f}) {
        Vector3 ndc = viewProj.multiplyPoint({5 + distance, 1, -10});
        EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
        EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
        EXPECT_GE(ndc.z, -1.0f - 1e-4f);
        EXPECT_LE(ndc.z, 1.0f + 1e-4f);
    }
    // Depth grows along +Z, with the near plane at -1 and the far plane at +1.
    EXPECT_NEAR(proj.multiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(proj.multiplyPoint({0, 0, 1000}).z, 1.0f, 1e-5f);
    // Right of the camera is right on screen, up is up, and the top edge of the view is y = 1.
    EXPECT_GT(proj.multiplyPoint({1, 0, 10}).x, 0.0f);
    // Half of the 60 degree vertical field is 30 degrees, so at depth 10 the top edge is about
    // 5.77 up.
    EXPECT_NEAR(proj.multiplyPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}).y, 1.0f, 1e-5f);
    // Behind the camera: w < 0, so the point is clipped.
    EXPECT_LT((proj * Vector4(0, 0, -5, 1)).w, 0.0f);
}

// Opposite corners of the box go to opposite corners of the clip cube, and z keeps its direction:
// -1 stays -1.
TEST(Matrix4x4, OrthoMapsTheBoxToClipSpace) {
    Matrix4x4 o = Matrix4x4::ortho(0, 800, 0, 600, -1, 1);
    expectNear(o.multiplyPoint({0, 0, -1}), {-1, -1, -1});
    expectNear(o.multiplyPoint({800, 600, 1}), {1, 1, 1});
    expectNear(o.multiplyPoint({400, 300, 0}), {0, 0, 0});
}

}  // namespace
}  // namespace engine
