/*
 * Checks vectors, colours and rectangles on small values that can be worked out by hand. The
 * stress is on the edges: zero-length vectors, clamped factors, malformed colour text and the
 * borders of a rectangle.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector4.hpp"
#include "tests/engine/math/MathTestUtil.hpp"

namespace engine {
namespace {

TEST(Vector3, AnglesAndProjections) {
    EXPECT_NEAR(Vector3::angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Positive about up is the way angleAxis turns: forward to right.
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    // The axis need not be unit length: the dot product 8 over the squared length 4 gives 2, and
    // twice (0, 2, 0) is (0, 4, 0). Projecting on the plane leaves the rest, (3, 0, 5).
    expectNear(Vector3::project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    expectNear(Vector3::projectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    EXPECT_EQ(Vector3::project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    expectNear(Vector3::clampMagnitude({0, 0, 10}, 2), {0, 0, 2});
    EXPECT_EQ(Vector3::clampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
}

TEST(Vector3, NormalizeMoveAndConvert) {
    // Vectors this short normalise to zero, so callers can get a result that is not unit length.
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero());
    expectNear(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f});
    EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 4), Vector3(0, 0, 4));
    // The step of 4 is longer than the way to go, so the move ends on the target.
    EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {0, 0, 1}, 4), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::lerp({0, 0, 0}, {2, 4, 6}, 2), Vector3(2, 4, 6));
    // A Vector2 converts implicitly, with z set to 0.
    Vector3 fromPlane = Vector2(1, 2);
    EXPECT_EQ(fromPlane, Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).toVector2(), Vector2(1, 2));
    EXPECT_EQ(2.0f * Vector2(1, -1) - Vector2::one(), Vector2(1, -3));
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).w, 1.0f);
    EXPECT_EQ(Vector4::dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}

TEST(Color, FromHexParsesBothForms) {
    std::optional<Color> c = Color::fromHex("#FF8000");
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, Color(1, 128.0f / 255.0f, 0, 1));
    c = Color::fromHex("#00ff0080");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->g, 1.0f);
    // The fourth pair is alpha, hex 80 being 128; with six digits alpha is 1.
    EXPECT_EQ(c->a, 128.0f / 255.0f);
}

// The last text has the right length but a blank among its digits, so checking the length alone is
// not enough.
TEST(Color, FromHexRejectsMalformedText) {
    for (const char* bad :
         {"", "#", "FF8000", "#FF800", "#FF80000", "#GG8000", "#FF8000FF0", " #FF8000", "#ff80 0"})
        EXPECT_FALSE(Color::fromHex(bad).has_value()) << '"' << bad << '"';
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The product works on each component, alpha included.
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0, 0, 1));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
}

// The rectangle is given as x, y, width and height. Its minimum edges belong to it and its maximum
// edges do not, so one starting at x = 110 touches it without overlapping.
TEST(Rect, EdgesContainmentAndOverlap) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_EQ(r.center(), Vector2(60, 45));
    EXPECT_EQ(Rect::minMaxRect(10, 20, 110, 70), r);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({110, 30}));
    EXPECT_TRUE(r.overlaps(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(r.overlaps(Rect(110, 20, 10, 10)));
}

}  // namespace
}  // namespace engine
