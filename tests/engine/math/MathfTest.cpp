/*
 * Pins down the scalar maths helpers with worked values: angle wrapping, rounding, interpolation
 * and spring-like damping. The damping tests feed each result and its velocity back into the next
 * call, since the velocity passed by reference is the state that links one frame to the next.
 */
#include "engine/math/Mathf.hpp"

#include <gtest/gtest.h>

#include "engine/math/Vector3.hpp"

namespace engine {
namespace {

// The range is (-180, 180]: half a turn comes out as +180 from either side, and 181 becomes -179.
TEST(Mathf, DeltaAngleWrapsIntoHalfOpenRange) {
    const struct {
        float current, target, expected;
    } cases[] = {
        {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},  {180, 0, 180},
        {0, -180, 180}, {720, 45, 45}, {0, 540, 180}, {-90, 90, 180}, {0, 181, -179}, {30, 30, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::deltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

// From 350 to 10 the gap is +20, so half way is 360, which is not wrapped back to 0. A step of 25
// exceeds the gap and returns the target itself, 10 and not 370.
TEST(Mathf, AngleHelpersTakeTheShortWay) {
    EXPECT_NEAR(Mathf::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::moveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_EQ(Mathf::moveTowardsAngle(350, 10, 25), 10.0f);
}

// Ties go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2; rounding half away from zero
// would fail on 0.5 and 2.5.
TEST(Mathf, RoundToIntTiesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},  {3.5f, 4},  {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.6f, -3}};
    for (auto [in, out] : cases)
        EXPECT_EQ(Mathf::roundToInt(in), out) << in;
    EXPECT_EQ(Mathf::floorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::ceilToInt(-0.5f), 0);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndKeepsVelocity) {
    for (float target : {10.0f, -10.0f}) {
        float current = 0, velocity = 0, previous = 0;
        // 300 frames of 0.02 s make 6 s, twenty smooth times, which leaves ample time to settle.
        for (int frame = 0; frame < 300; ++frame) {
            current = Mathf::smoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
            // Monotone towards the target and never past it.
            EXPECT_LE(std::fabs(target - current), std::fabs(target - previous) + 1e-6f);
            // Multiplying by the sign lets one bound serve both the +10 and the -10 target.
            EXPECT_LE(current * Mathf::sign(target), std::fabs(target));
            previous = current;
        }
        EXPECT_NEAR(current, target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampVelocityCarriesBetweenCalls) {
    // Moving fast towards a target right behind: the carried velocity pushes the value past where a
    // spring from rest would be, and the clamp stops it exactly on the target.
    float velocity = 0;
    float a = Mathf::smoothDamp(0, 1, velocity, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_GT(velocity, 0.0f);
    // Both calls start from the same value and differ just in the velocity handed in, so the gap
    // between the results comes from the velocity alone.
    float carried = velocity, rest = 0;
    float withVelocity = Mathf::smoothDamp(a, 1, carried, 0.5f, Mathf::Infinity, 0.1f);
    float fromRest = Mathf::smoothDamp(a, 1, rest, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_GT(withVelocity, fromRest);

    // At 100 units per second a 0.1 s step would fly far past the 0.01 that is left; the clamp has
    // to return the target and also zero the velocity.
    float v = 100;
    EXPECT_EQ(Mathf::smoothDamp(0.99f, 1, v, 0.5f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(Mathf, SmoothDampCapsSpeed) {
    float current = 0, velocity = 0;
    for (int frame = 0; frame < 50; ++frame) {
        float next = Mathf::smoothDamp(current, 1000, velocity, 0.1f, 5, 0.02f);
        // A cap of 5 units per second allows 0.1 per step.
        EXPECT_LE((next - current) / 0.02f, 5.0f + 1e-3f);
        current = next;
    }
    // A zero smooth time is floored, not divided by.
    float v = 0;
    EXPECT_TRUE(std::isfinite(Mathf::smoothDamp(0, 1, v, 0, Mathf::Infinity, 0.02f)));
    EXPECT_TRUE(std::isfinite(v));
    // With a zero time step at the target, a division by the step would give NaN, which fails both
    // equality checks.
    float still = 0;
    EXPECT_EQ(Mathf::smoothDamp(1, 1, still, 0.3f, Mathf::Infinity, 0), 1.0f);
    EXPECT_EQ(still, 0.0f);
}

TEST(Mathf, VectorSmoothDampConverges) {
    Vector3 current, velocity, target(3, -4, 12);
    for (int frame = 0; frame < 300; ++frame) {
        current = Vector3::smoothDamp(current, target, velocity, 0.25f, Mathf::Infinity, 0.02f);
        // The target (3, -4, 12) is 13 long, so leaving the sphere of that radius would mean
        // overshooting.
        EXPECT_LE(Vector3::distance(current, Vector3::zero()), 13.0f + 1e-4f);
    }
    EXPECT_LT(Vector3::distance(current, target), 1e-3f);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::lerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::inverseLerp(10, 20, 15), 0.5f);
    // Equal ends leave no range to divide by; the result is 0.
    EXPECT_EQ(Mathf::inverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::moveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::moveTowards(0, -1, 3), -1.0f);
    EXPECT_NEAR(Mathf::repeat(-1, 360), 359.0f, 1e-4f);
    EXPECT_NEAR(Mathf::repeat(725, 360), 5.0f, 1e-4f);
    // 3.5 runs up to 2 and then 1.5 back down, ending at 0.5.
    EXPECT_NEAR(Mathf::pingPong(3.5f, 2), 0.5f, 1e-5f);
    EXPECT_EQ(Mathf::smoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::clamp(15, 0, 10), 10);
    EXPECT_EQ(Mathf::clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_TRUE(Mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::approximately(1.0f, 1.001f));
}

}  // namespace
}  // namespace engine
