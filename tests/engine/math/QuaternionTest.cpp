/*
 * Fixes the rotation conventions and the edge cases of the quaternion type. Angles are in degrees,
 * and products apply their right operand first. Most checks compare what a rotation does to a
 * vector, or use a comparison that ignores the quaternion's sign, because q and -q turn vectors
 * alike. Exact-looking equality between quaternions here has a tolerance built in, which the last
 * test pins down.
 */
#include "engine/math/Quaternion.hpp"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.hpp"

namespace engine {
namespace {

// Rotating input by the euler angles, given as x, y, z in degrees, must yield expected.
struct AxisCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(Quaternion, EulerFollowsTheAxisConventions) {
    const AxisCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // z first, then x, then y: right -> up (z) -> forward (x) -> right (y).
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        expectNear(Quaternion::euler(c.euler) * c.input, c.expected);
    }
    // The order matters: swapping the operands would give back instead of forward.
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

// The arguments come as x, y, z but the product is y, x, z, so 40 belongs to the up axis and
// stands first.
TEST(Quaternion, EulerIsYTimesXTimesZ) {
    Quaternion expected = Quaternion::angleAxis(40, Vector3::up()) *
                          Quaternion::angleAxis(25, Vector3::right()) *
                          Quaternion::angleAxis(-70, Vector3::forward());
    expectSameRotation(Quaternion::euler(25, 40, -70), expected);
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // The x angles stay strictly between -90 and 90. Beyond that range a different triple
    // describes the same rotation, and comparing component by component would fail.
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30},  {-30, 0, 0},   {0, -45, 0},   {0, 0, -170},
                             {80, 200, 300}, {-89, 359, 1}, {45, 180, 90}, {0, 359.9f, 0}};
    for (Vector3 in : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << in.x << " " << in.y << " " << in.z);
        Vector3 out = Quaternion::euler(in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            // In float, a tiny negative angle plus 360 rounds to 360 itself, which this bound
            // refuses.
            EXPECT_LT(out[i], 360.0f);
            // The comparison is modulo 360: an input of -30 comes back as 330, and the delta
            // between them is 0.
            EXPECT_NEAR(Mathf::deltaAngle(out[i], in[i]), 0.0f, 1e-3f) << "component " << i;
        }
    }
}

// With x at 90 or -90 the y and z turns share one axis, so their split is ambiguous. Only x and
// the rotation as a whole are compared, with wider tolerances.
TEST(Quaternion, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    for (float x : {90.0f, -90.0f}) {
        Quaternion q = Quaternion::euler(x, 30, 20);
        Vector3 e = q.eulerAngles();
        EXPECT_NEAR(Mathf::deltaAngle(e.x, x), 0.0f, 0.05f);
        expectSameRotation(Quaternion::euler(e), q, 1e-4f);
    }
}

TEST(Quaternion, CompositionAppliesTheRightOperandFirst) {
    Quaternion a = Quaternion::euler(0, 90, 0), b = Quaternion::euler(90, 0, 0);
    Vector3 v(0.3f, -1.2f, 2.0f);
    expectNear((a * b) * v, a * (b * v));
    // b turns forward to down; a (about up) leaves down alone.
    expectNear((a * b) * Vector3::forward(), Vector3::down());
    // Here a goes first and turns forward to right; b turns about right and so leaves it there.
    expectNear((b * a) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::euler(12, -70, 33);
    Vector3 v(1, 2, 3);
    expectNear(Quaternion::inverse(q) * (q * v), v);
    // This holds despite rounding because the equality is approximate.
    EXPECT_EQ(q * Quaternion::inverse(q), Quaternion::identity());
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    Vector3 dir = Vector3(1, 0.5f, -2).normalized();
    Quaternion q = Quaternion::lookRotation(dir);
    expectNear(q * Vector3::forward(), dir);
    // The turned right axis stays horizontal and up stays on the upper side.
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
    expectNear(Quaternion::lookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    expectSameRotation(Quaternion::lookRotation(Vector3::back()), Quaternion::euler(0, 180, 0));
}

// A zero direction has nothing to look along and gives the identity. When forward is parallel to
// up their cross product vanishes, so the right axis has to come from somewhere else.
TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    // Forward parallel to up: still points forward where asked.
    expectNear(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    expectNear(Quaternion::lookRotation(Vector3::down(), Vector3::up()) * Vector3::forward(),
               Vector3::down());
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
    // The cases include vectors that are not unit length, and opposite pairs, where the cross
    // product is zero and any perpendicular axis would do. That is why the check looks at where
    // the vector lands and not at the rotation.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::forward(), Vector3::right()},   {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
        {Vector3::up(), Vector3::down()},         {Vector3::right(), Vector3::left()},
        {Vector3::forward(), Vector3::forward()},
    };
    for (auto [from, to] : cases) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << " " << from.y << " " << from.z);
        expectNear(Quaternion::fromToRotation(from, to) * from.normalized(), to.normalized());
    }
}

TEST(Quaternion, SlerpHalfWayAndClamping) {
    Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
    expectSameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0));
    // The clamped form treats 2 as 1 and stops at b, while the unclamped one carries on to 180
    // degrees.
    expectSameRotation(Quaternion::slerp(a, b, 2.0f), b);
    expectSameRotation(Quaternion::slerpUnclamped(a, b, 2.0f), Quaternion::euler(0, 180, 0));
    expectSameRotation(Quaternion::lerp(a, b, 0.5f), Quaternion::euler(0, 45, 0));
    // The shorter arc is taken even when b is given with the opposite sign.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // Going the long way round would end at 225 degrees instead of 45.
    expectSameRotation(Quaternion::slerp(a, negB, 0.5f), Quaternion::euler(0, 45, 0));
}

TEST(Quaternion, AngleAndRotateTowards) {
    Quaternion a = Quaternion::euler(0, 10, 0), b = Quaternion::euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::angle(a, b), 90.0f, 1e-3f);
    // The dot product of these two is only about 1e-7 below 1, near the limit of float, so taking
    // its arccosine would miss the tolerance.
    EXPECT_NEAR(Quaternion::angle(a, Quaternion::euler(0, 10.05f, 0)), 0.05f, 1e-3f);
    // 30 of the 90 degrees lead from 10 to 40; a step of 500 stops at b.
    expectSameRotation(Quaternion::rotateTowards(a, b, 30), Quaternion::euler(0, 40, 0));
    expectSameRotation(Quaternion::rotateTowards(a, b, 500), b);
}

TEST(Quaternion, AngleAxisRoundTrip) {
    float degrees;
    Vector3 axis;
    // The axis has length 2 and comes back normalised.
    Quaternion::angleAxis(120, Vector3(0, 2, 0)).toAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120.0f, 1e-3f);
    expectNear(axis, Vector3::up());
    // The identity has no particular axis, so just the angle is checked.
    Quaternion::identity().toAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(Quaternion::angleAxis(30, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, EqualityIsApproximate) {
    Quaternion q = Quaternion::euler(0, 30, 0);
    EXPECT_EQ(q, Quaternion::euler(0, 30.01f, 0));
    EXPECT_NE(q, Quaternion::euler(0, 31, 0));
}

}  // namespace
}  // namespace engine
