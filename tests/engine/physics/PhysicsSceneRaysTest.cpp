/*
 * Casts rays straight at a PhysicsScene and checks that the answers match where the bodies are at
 * that moment. Bodies carry numbers as user data, and the first two tests and the row test compare
 * the number a short downward ray brings back. The last test has no fixed expected heights: it
 * casts a long and a short ray at each place and requires the same hit from both. Repeated casts
 * at one place matter here, because an answer kept from an earlier cast would show up as a wrong
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsScene.hpp"

// Short rays reuse what they learnt about the fixed objects around a place; these cases change the fixed
// objects between casts at the same place, with and without a step in between.
namespace {

using namespace engine;

// The size is the full edge length, so a box 1 m high placed at y = -0.5 has its top at 0. The
// data goes on the collider, which is what a ray hit reports.
BodyId addBox(PhysicsScene& scene, BodyType type, Vector3 at, Vector3 size, std::uint64_t data,
              bool trigger = false) {
    BodyDesc d;
    d.type = type;
    d.position = at;
    d.useGravity = false;
    ColliderDesc c = ColliderDesc::box(size);
    c.userData = data;
    c.isTrigger = trigger;
    d.colliders.push_back(c);
    return scene.createBody(d);
}

// User data of what a 2 m ray straight down from (x, 1.5, z) hits first, 0 for nothing.
std::uint64_t below(const PhysicsScene& scene, float x, float z, QueryFilter filter = {}) {
    // The ray covers y 1.5 down to -0.5, so it reaches ground whose top is at 0. Since 0 stands
    // for a miss, test bodies need user data other than 0.
    auto hit = scene.raycast({x, 1.5f, z}, {0, -1, 0}, 2.0f, filter);
    return hit ? hit->colliderUserData : 0;
}

TEST(PhysicsSceneRays, SeeFixedObjectsThatComeMoveAndGoBetweenCasts) {
    PhysicsScene scene;
    addBox(scene, BodyType::Static, {0, -0.5f, 0}, {200, 1, 200}, 1);
    EXPECT_EQ(below(scene, 0, 0), 1u);

    // The box fills y 0 to 0.5 and so hides the ground from the ray. The cast before it saw bare
    // ground at this very place.
    BodyId box = addBox(scene, BodyType::Static, {0, 0.25f, 0}, {1, 0.5f, 1}, 2);
    EXPECT_EQ(below(scene, 0, 0), 2u) << "a static made where rays were cast";
    // No step runs between this move and the casts, so setPose alone must update what rays see.
    scene.setPose(box, {3, 0.25f, 0}, Quaternion::identity());
    EXPECT_EQ(below(scene, 0, 0), 1u) << "moved away";
    EXPECT_EQ(below(scene, 3, 0), 2u) << "moved here";
    scene.step(0.02f);
    scene.setPose(box, {60, 0.25f, 0}, Quaternion::identity());
    EXPECT_EQ(below(scene, 3, 0), 1u) << "moved far, after a step";
    EXPECT_EQ(below(scene, 60, 0), 2u);
    scene.destroyBody(box);
    EXPECT_EQ(below(scene, 60, 0), 1u) << "destroyed";

    BodyId coin = addBox(scene, BodyType::Static, {0, 0.5f, 0}, {1, 1, 1}, 3, true);
    EXPECT_EQ(below(scene, 0, 0), 1u) << "triggers are skipped unless asked for";
    QueryFilter triggers;
    triggers.hitTriggers = true;
    EXPECT_EQ(below(scene, 0, 0, triggers), 3u);
    scene.destroyBody(coin);
    EXPECT_EQ(below(scene, 0, 0, triggers), 1u);
}

TEST(PhysicsSceneRays, SeeBodiesThatMoveWhereTheyAreNow) {
    PhysicsScene scene;
    addBox(scene, BodyType::Static, {0, -0.5f, 0}, {200, 1, 200}, 1);
    BodyId platform = addBox(scene, BodyType::Kinematic, {0, 0.25f, 0}, {1, 0.5f, 1}, 2);
    EXPECT_EQ(below(scene, 0, 0), 2u);
    // movePose sets a target that the next step carries out, so the casts come after step().
    scene.movePose(platform, {2, 0.25f, 0}, Quaternion::identity());
    scene.step(0.02f);
    EXPECT_EQ(below(scene, 0, 0), 1u);
    EXPECT_EQ(below(scene, 2, 0), 2u);

    QueryFilter ignore;
    ignore.ignoreBody = platform;
    // With the platform ignored, the ray goes on to the ground beneath it.
    EXPECT_EQ(below(scene, 2, 0, ignore), 1u);
}

TEST(PhysicsSceneRays, HitEachOfHundredsOfStaticsInARowAndAlongIt) {
    PhysicsScene scene;
    addBox(scene, BodyType::Static, {0, -0.5f, 0}, {2000, 1, 20}, 1);
    constexpr int kCount = 400;
    // Boxes 0.5 m wide stand 2 m apart, so a ray 1 m past a box centre falls in the gap and meets
    // the ground. Data runs from 100 to 499.
    for (int i = 0; i < kCount; ++i)
        addBox(scene, BodyType::Static, {i * 2.0f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 100 + i);
    // The second round repeats the same casts after a step and must get the same answers.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(below(scene, i * 2.0f, 0), 100u + i) << "box " << i << ", round " << round;
            ASSERT_EQ(below(scene, i * 2.0f + 1.0f, 0), 1u) << "between boxes " << i << " and " << i + 1;
        }
        // A long ray along the row meets the first box; one from the far end meets the last.
        auto first = scene.raycast({-5, 0.25f, 0}, {1, 0, 0}, 1000);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->colliderUserData, 100u);
        // Starts at x = 805 and flies at box centre height towards the last box, whose near face
        // is at 798.25.
        auto last = scene.raycast({kCount * 2.0f + 5, 0.25f, 0}, {-1, 0, 0}, 1000);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->colliderUserData, 100u + kCount - 1);
        scene.step(0.02f);
    }
}

// A bumpy triangle mesh, 40 m square in 1 m cells, on a tilted body and as a shifted, turned collider of a
// second body.
ColliderDesc bumpyMesh() {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    constexpr int kCells = 40;
    // The bounds are inclusive because 40 cells need 41 vertices a side, 1681 in all.
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            vertices.push_back({x - 20.0f, 0.4f * std::sin(x * 0.7f) * std::cos(z * 0.45f), z - 20.0f});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Vertices lie row by row, 41 to a row. Cell x = 2, z = 1 has a = 43, b = 44, c = 84
            // and d = 85. Both triangles share the edge b-c and are wound the same way, with
            // normals pointing up.
            std::uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return ColliderDesc::triangleMesh(vertices, indices);
}

TEST(PhysicsSceneRays, ShortRaysOnMeshesAndHeightFieldsHitWhereLongRaysDo) {
    PhysicsScene scene;
    BodyDesc tilted;
    tilted.type = BodyType::Static;
    tilted.position = {0, 0, 0};
    tilted.rotation = Quaternion::euler({4, 30, 0});
    ColliderDesc a = bumpyMesh();
    a.userData = 1;
    tilted.colliders.push_back(a);
    scene.createBody(tilted);
    BodyDesc shifted;
    shifted.type = BodyType::Static;
    shifted.position = {35, 0, 0};
    ColliderDesc b = bumpyMesh();
    b.userData = 2;
    b.center = {0, 0.5f, 3};
    b.rotation = Quaternion::euler({0, 0, 6});
    shifted.colliders.push_back(b);
    // Gives this body a second collider, so the mesh is one part of a compound. The box lies under
    // the mesh, so rays from above meet the mesh first.
    shifted.colliders.push_back(ColliderDesc::box({1, 1, 1}, {0, -5, 0}));
    scene.createBody(shifted);
    BodyDesc field;
    field.type = BodyType::Static;
    field.position = {62, -1, -18};
    field.rotation = Quaternion::euler({0, 20, 0});
    std::vector<float> heights;
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c)
            heights.push_back(0.8f * std::sin(c * 0.9f) * std::cos(r * 0.6f));
    ColliderDesc f = ColliderDesc::heightField(21, 21, {2.5f, 1, 2.5f}, heights, {-3, 0, 1});
    f.userData = 3;
    field.colliders.push_back(f);
    scene.createBody(field);

    int hits = 0, otherNormal = 0, onField = 0;
    // Steps of 0.37 and 1.13 do not line up with the 1 m mesh cells or the 2.5 m field cells, so
    // rays land at varied points within them.
    for (float x = -14; x <= 100; x += 0.37f) {
        for (float z = -14; z <= 14; z += 1.13f) {
            // Over 40 m long: the broadphase's own walk and Bullet's mesh test.
            auto far = scene.raycast({x, 60, z}, {0, -1, 0}, 120);
            // Covers y 3 to -3. The surfaces have to stay inside that band, or the long ray would
            // hit where the short one ends too early.
            auto near = scene.raycast({x, 3, z}, {0, -1, 0}, 6);
            // Stops the test on a mismatch, since the code below reads both hits after checking
            // just the long one.
            ASSERT_EQ(far.has_value(), near.has_value()) << x << ", " << z;
            if (!far) continue;
            ++hits;
            onField += far->colliderUserData == 3;
            EXPECT_EQ(near->colliderUserData, far->colliderUserData) << x << ", " << z;
            EXPECT_NEAR(near->point.y, far->point.y, 1e-4f) << x << ", " << z;
            // A ray through an edge may name either triangle (the two lengths round differently).
            if (Vector3::dot(near->normal, far->normal) < 1.0f - 1e-5f) ++otherNormal;
        }
    }
    // Of about 7,700 places most must be hits, and many on the height field; otherwise the test
    // could pass by missing everything.
    EXPECT_GT(hits, 6000);
    EXPECT_GT(onField, 2000);
    // Allows a different triangle for fewer than 2% of the hits, for example 120 of 6,001.
    EXPECT_LT(otherNormal, hits / 50);
}

}  // namespace
