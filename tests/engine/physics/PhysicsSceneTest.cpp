/*
 * Drives PhysicsScene without any scene objects: describe a body, create it, step, then compare
 * poses, velocities, events or query hits with values worked out by hand. Each test builds its own
 * scene, and several build one per case, so bodies of different cases never meet. Most bodies come
 * from two helpers, a ground with its top at y = 0 and a ball of radius 0.3, which makes resting
 * heights easy to derive. Trigger events have to be collected after each step, and a kinematic
 * target has to be set before the step that should reach it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsScene.hpp"

namespace {

using namespace engine;

// Expected values are computed from this step; one simulated second is 50 steps.
constexpr float kStep = 0.02f;

// A box 1 m high centred at y = -0.5, so a body at rest on it has its lowest point at 0.
BodyId addGround(PhysicsScene& scene, int layer = 0) {
    BodyDesc g;
    g.name = "ground";
    g.type = BodyType::Static;
    g.position = {0, -0.5f, 0};
    g.layer = layer;
    g.userData = 100;
    g.colliders.push_back(ColliderDesc::box({100, 1, 100}));
    return scene.createBody(g);
}

// The type is left at its default, a dynamic body. The data belongs to the collider and comes back
// in query hits and trigger events.
BodyId addBall(PhysicsScene& scene, Vector3 at, std::uint64_t colliderData = 0, int layer = 0) {
    BodyDesc b;
    b.name = "ball";
    b.position = at;
    b.layer = layer;
    ColliderDesc c = ColliderDesc::sphere(0.3f);
    c.userData = colliderData;
    b.colliders.push_back(c);
    return scene.createBody(b);
}

void run(PhysicsScene& scene, float seconds) {
    // Rounds because the float quotient may fall just below a whole number, and truncating would
    // then lose a step.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i)
        scene.step(kStep);
}

TEST(PhysicsScene, OneStepIsOneIntegrationOfExactlyDt) {
    PhysicsScene scene;
    EXPECT_EQ(scene.gravity(), Vector3(0, -9.81f, 0));
    BodyId ball = addBall(scene, {0, 10, 0});
    scene.step(kStep);
    // Semi-implicit Euler: v = g dt, then x += v dt; a Bullet substep split would differ.
    EXPECT_NEAR(scene.velocity(ball).y, -9.81f * kStep, 1e-5f);
    // The new velocity of -0.1962 m/s is used for the move, so the ball drops 0.003924 m to
    // 9.996076. Moving with the old velocity would leave it at 10.
    EXPECT_NEAR(scene.pose(ball).position.y, 10 - 9.81f * kStep * kStep, 1e-5f);
    EXPECT_EQ(scene.stepCount(), 1);
    scene.step(0);
    EXPECT_EQ(scene.stepCount(), 1) << "a zero step does nothing";
}

TEST(PhysicsScene, DragSlowsAFreeBodyAsTheFormulaSays) {
    PhysicsScene scene;
    BodyDesc d;
    // Without gravity, and with nothing to touch, drag is the one thing that changes the
    // velocities.
    d.useGravity = false;
    d.drag = 0.5f;
    d.angularDrag = 2.0f;
    d.colliders.push_back(ColliderDesc::box({1, 1, 1}));
    BodyId body = scene.createBody(d);
    scene.setVelocity(body, {10, 0, 0});
    scene.setAngularVelocity(body, {0, 3, 0});
    run(scene, 1);
    // Each step divides the velocity by 1 + drag * dt. For the linear part that is 1.01, and 50
    // steps take 10 m/s to about 6.08; for the angular part it is 1.04, taking 3 to about 0.42.
    EXPECT_NEAR(scene.velocity(body).x, 10 * std::pow(1 / (1 + 0.5f * kStep), 50.0f), 1e-3f);
    EXPECT_NEAR(scene.angularVelocity(body).y, 3 * std::pow(1 / (1 + 2.0f * kStep), 50.0f), 1e-3f);
}

TEST(PhysicsScene, EachShapeComesToRestAtItsOwnHalfHeight) {
    std::vector<Vector3> cube;
    for (float x : {-0.4f, 0.4f})
        for (float y : {-0.4f, 0.4f})
            for (float z : {-0.4f, 0.4f})
                cube.push_back({x, y, z});
    // restHeight is the height of the body's origin, not of the shape's centre. The offset box has
    // its centre 0.5 above the origin and a half height of 0.5, so its origin rests at 0. A
    // capsule's 2 m is its whole length with the caps, so upright it rests at 1.0, and lying along
    // X at its radius of 0.25.
    struct Case {
        const char* name;
        ColliderDesc shape;
        float restHeight;
        Vector3 keptAxis = Vector3::up();  // a lying capsule may roll about its own axis
    } cases[] = {
        {"tall box", ColliderDesc::box({1, 2, 1}), 1.0f},
        {"sphere", ColliderDesc::sphere(0.3f), 0.3f},
        {"capsule along X", ColliderDesc::capsule(0.25f, 2, 0), 0.25f, Vector3::right()},
        {"upright capsule", ColliderDesc::capsule(0.25f, 2, 1), 1.0f},
        {"convex hull", ColliderDesc::convexMesh(cube), 0.41f},
        {"offset box", ColliderDesc::box({1, 1, 1}, {0, 0.5f, 0}), 0.0f},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        addGround(scene);
        BodyDesc d;
        d.position = {0, 3, 0};
        d.colliders.push_back(c.shape);
        BodyId body = scene.createBody(d);
        run(scene, 3);
        EXPECT_NEAR(scene.pose(body).position.y, c.restHeight, 0.02f) << c.name;
        // The dot product of the axis before and after is the cosine of its tilt, so 0.99 allows
        // about 8 degrees. Rolling about the kept axis does not change it.
        EXPECT_GT(Vector3::dot(scene.pose(body).rotation * c.keptAxis, c.keptAxis), 0.99f)
            << c.name << " stays as placed";
    }
}

TEST(PhysicsScene, TriggerReportsOneEnteredEventWithBothUserDataAndOneExited) {
    PhysicsScene scene;
    addGround(scene);
    BodyDesc t;
    t.name = "pickup";
    t.type = BodyType::Static;
    t.position = {0, 1, 0};
    ColliderDesc box = ColliderDesc::box({2, 4, 2});  // reaches into the ground: no event for that
    box.isTrigger = true;
    box.userData = 42;
    t.colliders.push_back(box);
    BodyId trigger = scene.createBody(t);
    BodyId ball = addBall(scene, {0, 5, 0}, 9);

    std::vector<TriggerEvent> seen;
    // The event list holds just the latest step's events, so it is copied after every step.
    // Reading it once at the end would miss an entry that happened midway.
    for (int i = 0; i < 150; ++i) {
        scene.step(kStep);
        seen.insert(seen.end(), scene.triggerEvents().begin(), scene.triggerEvents().end());
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, TriggerEvent::Kind::Entered);
    EXPECT_EQ(seen[0].triggerBody, trigger);
    EXPECT_EQ(seen[0].otherBody, ball);
    EXPECT_EQ(seen[0].triggerUserData, 42u);
    EXPECT_EQ(seen[0].otherUserData, 9u);
    EXPECT_NEAR(scene.pose(ball).position.y, 0.3f, 0.02f) << "a trigger does not hold the ball up";

    // Takes the ball out of the trigger, which reaches 1 m to each side in x, without rolling it
    // there. The exit is reported by a later step, not by setPose itself.
    scene.setPose(ball, {10, 0.3f, 0}, Quaternion::identity());
    seen.clear();
    for (int i = 0; i < 5; ++i) {
        scene.step(kStep);
        seen.insert(seen.end(), scene.triggerEvents().begin(), scene.triggerEvents().end());
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, TriggerEvent::Kind::Exited);
}

TEST(PhysicsScene, TriggerOnAMovingBodyReportsWhatItMeetsButNotItsOwnBody) {
    PhysicsScene scene;
    BodyDesc wall;
    wall.type = BodyType::Static;
    wall.position = {0, 0, 5};
    ColliderDesc w = ColliderDesc::box({4, 4, 1});
    w.userData = 3;
    wall.colliders.push_back(w);
    BodyId wallId = scene.createBody(wall);

    BodyDesc mover;
    mover.useGravity = false;
    mover.colliders.push_back(ColliderDesc::box({1, 1, 1}));
    // The sensor overlaps its own body's box from the start, which must not count. Its front is at
    // z = 2.5 and the wall's face at 4.5, so at 2 m/s they meet after about 1 s, or 50 of the 60
    // steps. The solid box gets no further than z = 2.9 and never touches the wall.
    ColliderDesc sensor = ColliderDesc::sphere(1.5f, {0, 0, 1});
    sensor.isTrigger = true;
    sensor.userData = 77;
    mover.colliders.push_back(sensor);
    BodyId moverId = scene.createBody(mover);
    scene.setVelocity(moverId, {0, 0, 2});

    std::vector<TriggerEvent> seen;
    for (int i = 0; i < 60; ++i) {
        scene.step(kStep);
        seen.insert(seen.end(), scene.triggerEvents().begin(), scene.triggerEvents().end());
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].triggerBody, moverId);
    EXPECT_EQ(seen[0].triggerUserData, 77u);
    EXPECT_EQ(seen[0].otherBody, wallId);
    EXPECT_EQ(seen[0].otherUserData, 3u);
}

// The parameter chooses the kind of cast: false is a ray, true a sphere of radius 0.1.
class CastIgnoresItsOwnBody : public ::testing::TestWithParam<bool> {};

TEST_P(CastIgnoresItsOwnBody, AndHitsWhatLiesBeyond) {
    PhysicsScene scene;
    BodyId ground = addGround(scene);
    BodyId ball = addBall(scene, {0, 2, 0}, 5);
    bool sphere = GetParam();
    // The ray's direction is deliberately 2 long. The distances expected below are still in
    // metres, so the length of the direction must not scale them.
    auto cast = [&](const QueryFilter& f) {
        return sphere ? scene.sphereCast({0, 4, 0}, 0.1f, {0, -1, 0}, 10, f)
                      : scene.raycast({0, 4, 0}, {0, -2, 0}, 10, f);
    };
    auto first = cast({});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, ball);
    EXPECT_EQ(first->colliderUserData, 5u);
    // The ball's top is at 2.3, so the ray travels 4 - 2.3 = 1.7. The sphere's centre stops 0.1
    // earlier, and its distance is measured to that centre.
    EXPECT_NEAR(first->distance, sphere ? 1.6f : 1.7f, 1e-3f);
    EXPECT_NEAR(first->normal.y, 1.0f, 1e-3f);

    QueryFilter f;
    f.ignoreBody = ball;
    auto past = cast(f);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->body, ground);
    EXPECT_NEAR(past->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(past->distance, sphere ? 3.9f : 4.0f, 1e-3f);
    // ~1u clears bit 0 and keeps the other layers. The ball is still ignored and the ground is in
    // layer 0, so nothing is left to hit.
    f.layerMask = ~1u;
    EXPECT_FALSE(cast(f)) << "layer 0 masked out";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CastIgnoresItsOwnBody, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SphereCast" : "Ray"; });

TEST(PhysicsScene, RaycastTellsWhichColliderOfACompoundItHit) {
    PhysicsScene scene;
    BodyDesc d;
    d.type = BodyType::Kinematic;
    for (std::uint64_t i = 1; i <= 3; ++i) {
        // Places the boxes at x = -3, 0 and 3, with 2 m gaps between them. The numbers start at 1,
        // so each differs from the default user data.
        ColliderDesc c = ColliderDesc::box({1, 1, 1}, {static_cast<float>(i) * 3 - 6, 0, 0});
        c.userData = i;
        d.colliders.push_back(c);
    }
    scene.createBody(d);
    for (std::uint64_t i = 1; i <= 3; ++i) {
        auto hit = scene.raycast({static_cast<float>(i) * 3 - 6, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->colliderUserData, i);
        EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    }
}

TEST(PhysicsScene, HeightFieldStandsOnItsCornerWithRowsAlongZ) {
    PhysicsScene scene;
    BodyDesc d;
    d.type = BodyType::Static;
    d.position = {10, 1, 20};
    // 3 columns along X (2 m apart), 2 rows along Z (3 m apart).
    d.colliders.push_back(ColliderDesc::heightField(3, 2, {2, 1, 3}, {0, 1, 2, 3, 4, 5}));
    scene.createBody(d);
    // Heights are stored row by row, at index row * 3 + column, and the body adds 1 in y. The far
    // corner (14, 23) is index 5, so its height is 5 + 1 = 6. The middle (12, 21.5) lies halfway
    // between heights 1 and 4, giving 2.5 + 1 = 3.5. Rays stay 0.01 inside the corners, and the
    // tolerance covers the slope over that distance.
    struct Case {
        float x, z, height;
    } cases[] = {{10.01f, 20.01f, 1},
                 {13.99f, 20.01f, 3},
                 {10.01f, 22.99f, 4},
                 {13.99f, 22.99f, 6},
                 {12, 21.5f, 3.5f}};
    for (const Case& c : cases) {
        auto hit = scene.raycast({c.x, 50, c.z}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit) << c.x << ", " << c.z;
        EXPECT_NEAR(hit->point.y, c.height, 0.03f) << c.x << ", " << c.z;
    }
}

TEST(PhysicsScene, LayersThatDoNotCollideLetBodiesPass) {
    PhysicsScene scene;
    addGround(scene);
    scene.setLayerCollision(0, 5, false);
    // Asked with the layers swapped, because the setting must hold in both orders.
    EXPECT_FALSE(scene.layersCollide(5, 0));
    BodyId passes = addBall(scene, {0, 1, 0}, 0, 5);
    BodyId lands = addBall(scene, {2, 1, 0}, 0, 0);
    run(scene, 1);
    // One second of free fall covers about 4.9 m, which takes the ball through the ground to
    // roughly -3.9.
    EXPECT_LT(scene.pose(passes).position.y, -2.0f);
    EXPECT_NEAR(scene.pose(lands).position.y, 0.3f, 0.02f);
}

TEST(PhysicsScene, CentreOfMassKeepsThePoseAndDecidesWhetherABoxTips) {
    // The box is supported out to 0.5 m from its middle. A centre of mass at x = 0.9 lies beyond
    // that edge, so the box has to tip over.
    struct Case {
        Vector3 com;
        bool tips;
    } cases[] = {{{0, 0, 0}, false}, {{0.9f, 0, 0}, true}};
    for (const Case& c : cases) {
        PhysicsScene scene;
        addGround(scene);
        BodyDesc d;
        d.position = {0, 0.5f, 0};
        d.canSleep = false;
        d.colliders.push_back(ColliderDesc::box({1, 1, 1}));
        BodyId box = scene.createBody(d);
        EXPECT_EQ(scene.centerOfMass(box), Vector3(0, 0, 0)) << "the colliders' centre";
        scene.setCenterOfMass(box, c.com);
        EXPECT_EQ(scene.centerOfMass(box), c.com);
        // Moving the centre of mass must not shift the reported pose, which stays that of the
        // body's origin.
        EXPECT_NEAR(scene.pose(box).position.y, 0.5f, 1e-5f);
        EXPECT_NEAR(scene.worldCenterOfMass(box).x, c.com.x, 1e-5f);
        run(scene, 2);
        float up = (scene.pose(box).rotation * Vector3::up()).y;
        // An up component below 0.5 means a tilt of more than 60 degrees, well past a wobble.
        EXPECT_EQ(up < 0.5f, c.tips) << "centre of mass x " << c.com.x << ", up " << up;
    }
}

TEST(PhysicsScene, KinematicBodyTravelsToItsTargetAndPushes) {
    PhysicsScene scene;
    BodyDesc k;
    k.type = BodyType::Kinematic;
    k.colliders.push_back(ColliderDesc::box({1, 1, 1}));
    BodyId pusher = scene.createBody(k);
    BodyDesc b;
    b.useGravity = false;
    b.position = {1.05f, 0, 0};
    b.colliders.push_back(ColliderDesc::box({1, 1, 1}));
    BodyId pushed = scene.createBody(b);
    for (int i = 1; i <= 25; ++i) {
        // Each target is 0.04 m further on, so 25 steps end at x = 1.0, and the body's speed is
        // 0.04 / 0.02 = 2 m/s. The faces start 0.05 m apart, so contact comes in the second step.
        scene.movePose(pusher, {0.04f * i, 0, 0}, Quaternion::identity());
        scene.step(kStep);
    }
    EXPECT_NEAR(scene.pose(pusher).position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(scene.velocity(pusher).x, 2.0f, 1e-3f);
    EXPECT_GT(scene.pose(pushed).position.x, 1.5f);
    EXPECT_NEAR(scene.pose(pusher).position.y, 0.0f, 1e-6f) << "gravity does not move a kinematic body";
}

TEST(PhysicsScene, InterpolatedPoseBlendsThePreviousAndCurrentStep) {
    PhysicsScene scene;
    BodyId ball = addBall(scene, {0, 0, 0});
    scene.setUseGravity(ball, false);
    scene.setVelocity(ball, {5, 0, 0});
    scene.step(kStep);
    EXPECT_NEAR(scene.previousPose(ball).position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(scene.pose(ball).position.x, 0.1f, 1e-5f);
    // A quarter of the way from 0 to 0.1 is 0.025.
    EXPECT_NEAR(scene.interpolatedPose(ball, 0.25f).position.x, 0.025f, 1e-5f);
    scene.setPose(ball, {3, 0, 0}, Quaternion::identity());
    // setPose has to replace the previous pose too. Blending halfway from the old 0 would give 1.5
    // instead of 3.
    EXPECT_NEAR(scene.interpolatedPose(ball, 0.5f).position.x, 3.0f, 1e-5f) << "a teleport is not smeared";
}

TEST(PhysicsScene, BrokenBodiesAreRefusedWithAClearErrorAndLoseNothing) {
    PhysicsScene scene;
    BodyId keeper = addGround(scene);
    // Each make function changes a default description just enough to break one rule, and message
    // is a part of the logged error that must name that rule.
    struct Case {
        const char* name;
        void (*make)(BodyDesc&);
        const char* message;
    } cases[] = {
        {"no colliders", [](BodyDesc&) {}, "it has no colliders"},
        {"zero mass",
         [](BodyDesc& d) {
             d.mass = 0;
             d.colliders.push_back(ColliderDesc::box({1, 1, 1}));
         },
         "its mass 0 must be greater than 0"},
        {"flat box",
         [](BodyDesc& d) {
             d.colliders.push_back(ColliderDesc::box({1, 0, 1}));
         },
         "collider 0 (box): its size (1, 0, 1) must be greater than 0"},
        {"negative sphere", [](BodyDesc& d) { d.colliders.push_back(ColliderDesc::sphere(-1)); },
         "its radius -1 must be greater than 0"},
        {"dynamic mesh",
         [](BodyDesc& d) {
             // The type stays at its dynamic default, which is what gets this otherwise valid mesh
             // refused.
             d.colliders.push_back(ColliderDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
         },
         "triangle meshes suit static or kinematic bodies only"},
        {"bad index",
         [](BodyDesc& d) {
             // Static, so that the rule on dynamic meshes does not refuse the body before its
             // indices are looked at. The entry at position 2 holds 3, while three vertices allow
             // 0 to 2.
             d.type = BodyType::Static;
             d.colliders.push_back(ColliderDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));
         },
         "index 2 (3) is past its 3 vertices"},
        {"short height field",
         [](BodyDesc& d) {
             d.type = BodyType::Static;
             d.colliders.push_back(ColliderDesc::heightField(3, 3, {1, 1, 1}, {0, 0, 0}));
         },
         "it has 3 heights for a grid of 3 x 3"},
    };
    for (const Case& c : cases) {
        BodyDesc d;
        d.name = "crate";
        c.make(d);
        // Clears what earlier cases logged, since the "refused" text is the same for all of them
        // and would otherwise satisfy the check.
        Log::clear();
        EXPECT_FALSE(scene.createBody(d).valid()) << c.name;
        EXPECT_TRUE(Log::contains(Log::Level::Error, "body 'crate' refused")) << c.name;
        EXPECT_TRUE(Log::contains(Log::Level::Error, c.message)) << c.name << ": " << scene.lastError();
    }
    // Refused bodies leave nothing behind: the ground is still the one body, its handle still
    // works and the scene can still step.
    EXPECT_EQ(scene.bodyCount(), 1);
    EXPECT_TRUE(scene.isValid(keeper));
    scene.step(kStep);
}

TEST(PhysicsScene, DestroyedHandlesGoStaleAndSlotsAreReused) {
    PhysicsScene scene;
    BodyId a = addBall(scene, {0, 0, 0});
    scene.destroyBody(a);
    EXPECT_FALSE(scene.isValid(a));
    BodyId b = addBall(scene, {0, 0, 0});
    // The slot is the same but the handles differ, so a handle holds more than its slot. That is
    // how the old one is told apart from the new body in its place.
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(scene.isValid(a));
    // A call through a stale handle is ignored. Going by slot alone would set b moving.
    scene.setVelocity(a, {1, 0, 0});
    EXPECT_EQ(scene.velocity(b), Vector3(0, 0, 0)) << "an old handle never reaches the new body";
}

}  // namespace
