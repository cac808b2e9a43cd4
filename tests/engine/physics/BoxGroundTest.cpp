/*
 * Tests rays and truck wheels on large box grounds, at the seams between boxes, near their edges
 * and on fine mesh ripples. The ray test compares hits with distances and normals worked out by
 * geometry. The truck tests build on a shared rig: they replace or add ground, let the truck
 * settle, take a baseline pose, then step the scene and keep the worst deviation from it.
 * Parameterised cases run the same drive or rest check on several grounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.hpp"
#include "tests/engine/physics/TruckRig.hpp"

namespace physics_test {
namespace {

// Two 200 m ground boxes meeting along x = 0 (top at y = 0), and a two-box body at x = 300: a flat slab
// (user data 1) and, beside it, a slab tilted 20 degrees about X (user data 2).
struct SeamWorld {
    PhysicsScene scene;
    static constexpr float kTilt = 20.0f;
    static constexpr Vector3 kTiltedCentre{305, -0.5f, 0};

    SeamWorld() {
        // Centres at -100 and 100 with a width of 200 make the boxes share the plane x = 0; a
        // centre at -0.5 with a height of 1 puts the top at 0.
        for (float x : {-100.0f, 100.0f}) {
            BodyDesc d;
            d.type = BodyType::Static;
            d.position = {x, -0.5f, 0};
            d.colliders.push_back(ColliderDesc::box({200, 1, 200}));
            scene.createBody(d);
        }
        BodyDesc d;
        d.type = BodyType::Static;
        // The body is left at its default position, so the child centres serve as world
        // coordinates: the flat slab spans x from 290 to 300 and the tilted one is centred at 305.
        ColliderDesc flat = ColliderDesc::box({10, 1, 10}, {295, -0.5f, 0});
        flat.userData = 1;
        ColliderDesc tilted = ColliderDesc::box({10, 1, 10}, kTiltedCentre);
        tilted.rotation = Quaternion::euler(kTilt, 0, 0);
        tilted.userData = 2;
        d.colliders = {flat, tilted};
        scene.createBody(d);
    }
};

// One 1200 m ground box centred on the origin, top at y = 0.
struct HugeWorld {
    // The box reaches from -600 to 600 in x and z, which is where the edge cases below aim.
    PhysicsScene scene;
    HugeWorld() {
        BodyDesc d;
        d.type = BodyType::Static;
        d.position = {0, -0.5f, 0};
        d.colliders.push_back(ColliderDesc::box({1200, 1, 1200}));
        scene.createBody(d);
    }
};

// Mind the order: the Z angle is the first parameter here but the last argument of euler, and it
// is applied first.
Vector3 tiltedDown(float degreesAboutZ, float degreesAboutX) {
    return Quaternion::euler(degreesAboutX, 0, degreesAboutZ) * Vector3::down();
}

TEST(BoxGroundRays, HitTheFaceTheyMeetAtItsExactDistanceAtSeamsAndEdges) {
    SeamWorld seam;
    HugeWorld huge;
    const Vector3 tiltedUp = Quaternion::euler(SeamWorld::kTilt, 0, 0) * Vector3::up();
    // Distance along a vertical ray from (x, 5, 0) down to the tilted slab's top face.
    const Vector3 tiltedTop = SeamWorld::kTiltedCentre + tiltedUp * 0.5f;
    // The height above the face, measured along its normal, is divided by the normal's y because a
    // vertical ray closes in at that rate. With 20 degrees this is 5.5 - 0.5 / cos 20, about
    // 4.968.
    const float tiltedDistance = Vector3::dot(tiltedUp, Vector3(305, 5, 0) - tiltedTop) / tiltedUp.y;
    // A ray 5 degrees off vertical needs 0.65 / cos 5, about 0.6525, to drop 0.65.
    const float cos5 = std::cos(5 * Mathf::Deg2Rad);

    // Each case casts 31 rays with origins spread evenly from `first` to `last`.
    struct Case {
        const char* name;
        bool huge;
        // The direction need not be unit length; the slanting corner case passes one of length
        // sqrt(1.02).
        Vector3 first, last, direction;
        // Metres along the normalised direction, so a ray from x = -700 meets the side face at
        // -600 after 100. A ray that starts inside reports 0.
        float distance;
        Vector3 normal;
        // Zero means that the collider's user data is not checked.
        std::uint64_t userData = 0;
    } cases[] = {
        // clang-format off
        {"seam, straight down", false, {-0.03f, 0.65f, 12.3f}, {0.03f, 0.65f, 12.3f}, Vector3::down(), 0.65f,
         Vector3::up()},
        {"seam, pitched 5 degrees", false, {-0.03f, 0.65f, -40}, {0.03f, 0.65f, -40}, tiltedDown(0, 5),
         0.65f / cos5, Vector3::up()},
        {"seam, rolled 5 degrees across it", false, {-0.03f, 0.65f, 80}, {0.03f, 0.65f, 80}, tiltedDown(5, 0),
         0.65f / cos5, Vector3::up()},
        {"seam, from 100 m up", false, {-0.03f, 100, 3}, {0.03f, 100, 3}, Vector3::down(), 100, Vector3::up()},
        {"huge, inside its +x edge", true, {599.97f, 0.65f, 0}, {599.999f, 0.65f, 0}, Vector3::down(), 0.65f,
         Vector3::up()},
        {"huge, inside its -z edge", true, {300, 0.65f, -599.97f}, {300, 0.65f, -599.999f}, Vector3::down(),
         0.65f, Vector3::up()},
        {"huge, at its corner, slanting inwards", true, {-599.97f, 0.65f, 599.97f}, {-599.999f, 0.65f, 599.999f},
         {0.1f, -1, -0.1f}, 0.65f * std::sqrt(1.02f), Vector3::up()},
        {"huge, far out on its face", true, {-450, 0.65f, -480}, {450, 0.65f, 480}, Vector3::down(), 0.65f,
         Vector3::up()},
        {"huge, its side face", true, {-700, -0.8f, -20}, {-700, -0.2f, 20}, Vector3::right(), 100,
         Vector3::left()},
        {"huge, starting inside", true, {10, -0.2f, 10}, {10, -0.2f, 10}, Vector3::down(), 0, Vector3::up()},
        {"compound, flat child", false, {291, 5, -3}, {299, 5, 3}, Vector3::down(), 5, Vector3::up(), 1},
        {"compound, tilted child", false, {305, 5, 0}, {305, 5, 0}, Vector3::down(), tiltedDistance, tiltedUp,
         2},
        // clang-format on
    };
    for (const Case& c : cases) {
        const PhysicsScene& scene = c.huge ? huge.scene : seam.scene;
        // Failures are counted over all rays of a case, so a bad case reports totals and its worst
        // error.
        int misses = 0, tilted = 0;
        float worstDistance = 0;
        for (int i = 0; i <= 30; ++i) {
            Vector3 origin = Vector3::lerp(c.first, c.last, i / 30.0f);
            // The reach of 150 exceeds the longest expected distance, 100.
            auto hit = scene.raycast(origin, c.direction, 150);
            if (!hit) {
                ++misses;
                continue;
            }
            // A dot product of 0.999 allows about 2.6 degrees, enough to catch a normal taken from
            // an edge or a neighbouring face.
            if (Vector3::dot(hit->normal, c.normal) < 0.999f) ++tilted;
            worstDistance = std::max(worstDistance, std::fabs(hit->distance - c.distance));
            // The point and the distance must agree. The direction is normalised first because the
            // distance is in metres.
            EXPECT_NEAR(Vector3::distance(hit->point, origin + c.direction.normalized() * hit->distance), 0,
                        1e-4f)
                << c.name;
            if (c.userData) {
                EXPECT_EQ(hit->colliderUserData, c.userData) << c.name;
            }
        }
        EXPECT_EQ(misses, 0) << c.name;
        EXPECT_EQ(tilted, 0) << c.name << ": normals off the face's";
        EXPECT_LT(worstDistance, 1e-4f) << c.name;
    }
}

// A mesh strip 10 m wide from z0 to z1 rippled across Z: every `pitch` metres its height steps between 0
// and `height`, so its facets tilt by atan(height / pitch) while a wheel's travel barely changes.
ColliderDesc ripples(float z0, float z1, float pitch, float height) {
    std::vector<Vector3> v;
    std::vector<std::uint32_t> idx;
    // Rounded, not truncated: the float quotient can fall just short of a whole number, which
    // would drop the last row. 16 m at a pitch of 0.025 gives 640 rows.
    int rows = static_cast<int>(std::lround((z1 - z0) / pitch));
    for (int r = 0; r <= rows; ++r) {
        // Odd rows are raised. A height of 0.005 over a pitch of 0.025 tilts the facets by about
        // 11 degrees.
        float y = (r % 2) * height, z = z0 + r * pitch;
        v.push_back({-5, y, z});
        v.push_back({5, y, z});
    }
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r) {
        // Each row adds two vertices, left then right, so a and a + 1 belong to row r and a + 2
        // and a + 3 to the next. Both triangles are wound so that the cross product of their edges
        // points up; keep that order.
        std::uint32_t a = 2 * r;
        idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return ColliderDesc::triangleMesh(std::move(v), std::move(idx));
}

// The default truck rig driving along +Z towards a feature of the ground 60 m ahead: the seam of two
// 200 m boxes turned by `seamYaw` degrees, or a strip of fine ripples on the flat.
struct Crossing {
    const char* name;
    bool rippled;
    // Not used when rippled is true.
    float seamYaw;
};

struct CrossingRig : TruckRig {
    // World z of the seam; the ripples run from 4 m before it to 12 m after it.
    static constexpr float kFeature = 60.0f;

    explicit CrossingRig(const Crossing& k) {
        // The ripples lie on top of the rig's own ground, which therefore stays.
        if (k.rippled) {
            BodyDesc d;
            d.type = BodyType::Static;
            d.colliders.push_back(ripples(kFeature - 4, kFeature + 12, 0.025f, 0.005f));
            scene.createBody(d);
            return;
        }
        // The rig's ground has to go, or the wheels would rest on it and not on the two boxes.
        scene.destroyBody(ground);
        Quaternion turn = Quaternion::euler(0, k.seamYaw, 0);
        for (float side : {-1.0f, 1.0f}) {
            BodyDesc d;
            d.type = BodyType::Static;
            // The offset is turned along with the box, so the inner faces meet at the feature
            // whatever the yaw. Without yaw the centres are at z = -40 and 160.
            d.position = Vector3(0, -0.5f, kFeature) + turn * Vector3(0, 0, side * 100);
            d.rotation = turn;
            d.colliders.push_back(ColliderDesc::box({200, 1, 200}));
            scene.createBody(d);
        }
    }
};

class AtSeventeenMetresPerSecond : public ::testing::TestWithParam<Crossing> {};

TEST_P(AtSeventeenMetresPerSecond, TheTruckKeepsItsWheelsDownItsHeightItsLoadsAndItsHeading) {
    CrossingRig rig(GetParam());
    rig.run(1);
    rig.setMotor(800);
    // The position bound ends the run-up if 17 m/s is not reached in time; the assertion below
    // then fails.
    while (rig.forwardSpeed() < 17 && rig.position().z < CrossingRig::kFeature)
        rig.scene.step(kStep);
    rig.setMotor(150);
    ASSERT_LT(rig.position().z, CrossingRig::kFeature - 10) << "up to speed 10 m before it";
    // The truck runs on with the smaller motor setting before the baselines are taken, so the
    // change of drive is not measured as part of the crossing.
    while (rig.position().z < CrossingRig::kFeature - 6)
        rig.scene.step(kStep);

    // A quarter of the weight of 1500 kg, about 3679 N, so the limit below is about 5518 N.
    const float restLoad = 1500 * 9.81f / 4;
    const float height = rig.position().y;
    const Vector3 heading = rig.forward();
    float worstHeight = 0, worstLoad = 0;
    int airborne = 0;
    while (rig.position().z < CrossingRig::kFeature + 8) {
        rig.scene.step(kStep);
        worstHeight = std::max(worstHeight, std::fabs(rig.position().y - height));
        for (WheelId w : rig.wheels) {
            // Each wheel counts once per step in the air. The loop moves on before reading
            // groundHit, which is dereferenced without a check.
            if (!rig.scene.isGrounded(w)) {
                ++airborne;
                continue;
            }
            worstLoad = std::max(worstLoad, rig.scene.groundHit(w)->force);
        }
    }
    EXPECT_GT(rig.forwardSpeed(), 16.0f);
    EXPECT_EQ(airborne, 0) << "wheel steps off the ground";
    EXPECT_LT(worstHeight, 0.02f);
    EXPECT_LT(worstLoad, 1.5f * restLoad);
    EXPECT_LT(Vector3::angle(heading, rig.forward()), 0.5f);
}

// The names end up in the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Grounds, AtSeventeenMetresPerSecond,
                         ::testing::Values(Crossing{"SeamSquareOn", false, 0},
                                           Crossing{"SeamAtThirtyDegrees", false, 30},
                                           Crossing{"FineRipples", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// True stands for the corner of the huge box, false for the seam.
class TruckAtRestOn : public ::testing::TestWithParam<bool> {};

TEST_P(TruckAtRestOn, SettlesAtTheTargetAndStaysStill) {
    // Near the corner of a 1200 m box, or astride the seam of two 200 m boxes with its right wheels 5 mm
    // past it.
    const bool huge = GetParam();
    TruckRig rig;
    rig.scene.destroyBody(rig.ground);
    // The corner spot is 3 m and 2.5 m from the edges at 600. On the seam, wheels 0.9 m to the
    // right of the centre land at x = 0.005.
    const Vector3 place = huge ? Vector3(597, 0, -597.5f) : Vector3(-0.895f, 0, 0);
    for (float x : huge ? std::vector<float>{0} : std::vector<float>{-100, 100}) {
        BodyDesc d;
        d.type = BodyType::Static;
        d.position = {x, -0.5f, 0};
        d.colliders.push_back(ColliderDesc::box(huge ? Vector3(1200, 1, 1200) : Vector3(200, 1, 200)));
        rig.scene.createBody(d);
    }
    // Starts 2 cm above ride height, so the suspension has to settle by itself.
    rig.scene.setPose(rig.body, place + Vector3(0, TruckRig::kRideHeight + 0.02f, 0), Quaternion::identity());
    rig.run(3);
    for (WheelId w : rig.wheels) {
        ASSERT_TRUE(rig.scene.isGrounded(w));
        EXPECT_NEAR(rig.scene.compression(w), 0.15f, 0.004f);
        // Allows a tilt of about 0.8 degrees, so a normal from a box edge would fail.
        EXPECT_GT(rig.scene.groundHit(w)->normal.y, 0.9999f);
    }
    // The baseline is taken after settling. Drift is measured against this pose and not step by
    // step, so a slow creep adds up and shows.
    PhysicsPose start = rig.scene.pose(rig.body);
    float worst = 0;
    for (int i = 0; i < 500; ++i) {
        rig.scene.step(kStep);
        worst = std::max(worst, Vector3::distance(start.position, rig.position()));
    }
    EXPECT_LT(worst, 0.001f);
    EXPECT_LT(Quaternion::angle(start.rotation, rig.scene.pose(rig.body).rotation), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, TruckAtRestOn, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AHugeBoxCorner" : "ASeam"; });

TEST(TruckDamper, AJumpOfTheGroundUnderAStillTruckIsNoCompressionSpeed) {
    // Put down on a plateau 0.3 m up, the wheels meet the ground 0.3 m nearer than a step ago; the truck
    // stands still, so the damper must not read that as 15 m/s of compression.
    TruckRig rig;
    BodyDesc d;
    d.type = BodyType::Static;
    // The top is at -0.2 + 0.5 = 0.3, and the box spans x from 40 to 60, well away from where the
    // truck settles first.
    d.position = {50, -0.2f, 0};
    d.colliders.push_back(ColliderDesc::box({20, 1, 20}));
    rig.scene.createBody(d);
    rig.run(2);
    // The truck rises by as much as the ground does, so the springs stay as compressed as before
    // and a jolt can come only from a misread speed: 0.3 m in a 0.02 s step is 15 m/s.
    const Vector3 placed = rig.position() + Vector3(50, 0.3f, 0);
    rig.scene.setPose(rig.body, placed, rig.scene.pose(rig.body).rotation);
    float worst = 0;
    int airborne = 0;
    for (int i = 0; i < 50; ++i) {
        rig.scene.step(kStep);
        worst = std::max(worst, std::fabs(rig.position().y - placed.y));
        for (WheelId w : rig.wheels)
            airborne += rig.scene.isGrounded(w) ? 0 : 1;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(worst, 0.005f);
}

}  // namespace
}  // namespace physics_test
