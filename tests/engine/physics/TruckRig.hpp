#pragma once

#include <array>
#include <cmath>

#include "engine/physics/PhysicsScene.hpp"

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;

// A 1500 kg box truck on four default wheels, 2.8 m wheelbase, 1.8 m track, standing on a static ground
// tilted by `slopeDegrees` about X (downhill along +Z), built from a box or a triangle-mesh grid.
struct TruckRig {
    PhysicsScene scene;
    BodyId ground;
    BodyId body;
    std::array<WheelId, 4> wheels{};  // front left, front right, rear left, rear right
    Quaternion slope;

    static constexpr float kRideHeight = 0.85f;  // body origin above the ground at rest

    explicit TruckRig(float slopeDegrees = 0.0f, bool meshGround = false, float yawDegrees = 0.0f) {
        slope = Quaternion::euler(slopeDegrees, 0, 0);
        BodyDesc g;
        g.name = "ground";
        g.type = BodyType::Static;
        g.rotation = slope;
        g.userData = 7;
        if (meshGround) {
            g.colliders.push_back(grid(60, 4.0f));
        } else {
            g.position = slope * Vector3(0, -0.5f, 0);
            g.colliders.push_back(ColliderDesc::box({400, 1, 400}));
        }
        ground = scene.createBody(g);

        BodyDesc t;
        t.name = "truck";
        t.mass = 1500;
        t.canSleep = false;
        t.rotation = slope * Quaternion::euler(0, yawDegrees, 0);
        t.position = slope * Vector3(0, kRideHeight + 0.02f, 0);
        t.userData = 1;
        t.colliders.push_back(ColliderDesc::box({2.0f, 0.6f, 4.0f}));
        body = scene.createBody(t);
        const Vector3 mounts[4] = {
            {-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            WheelSettings w;
            w.mountPosition = mounts[i];
            wheels[i] = scene.createWheel(body, w);
        }
    }

    // A flat n x n grid of quads, cell metres wide, centred on the origin: 2 n^2 triangles.
    static ColliderDesc grid(int n, float cell) {
        std::vector<Vector3> v;
        std::vector<std::uint32_t> idx;
        float half = n * cell * 0.5f;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                v.push_back({x * cell - half, 0, z * cell - half});
        for (int z = 0; z < n; ++z) {
            for (int x = 0; x < n; ++x) {
                std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        }
        return ColliderDesc::triangleMesh(std::move(v), std::move(idx));
    }

    void run(float seconds) {
        int n = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < n; ++i)
            scene.step(kStep);
    }
    void setMotor(float torque) {
        for (WheelId w : wheels)
            scene.setMotorTorque(w, torque);
    }
    void setBrake(float torque) {
        for (WheelId w : wheels)
            scene.setBrakeTorque(w, torque);
    }
    void setSteer(float degrees) {
        scene.setSteerAngle(wheels[0], degrees);
        scene.setSteerAngle(wheels[1], degrees);
    }
    Vector3 position() const { return scene.pose(body).position; }
    Vector3 up() const { return scene.pose(body).rotation * Vector3::up(); }
    Vector3 forward() const { return scene.pose(body).rotation * Vector3::forward(); }
    float forwardSpeed() const { return Vector3::dot(scene.velocity(body), forward()); }
};

}  // namespace physics_test
