// One physics step of one truck (a box chassis on four wheels) driving over a triangle-mesh ground of
// 2 x 40 x 40 = 3200 triangles, the usual load of a level.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/PhysicsScene.hpp"

namespace {

using namespace engine;

// Times single PhysicsScene steps of a truck under motor torque. bumpyGrid makes the ground mesh,
// Scene sets the truck on it and prepares it, and stepTruck runs the timed loop. The benchmark
// argument switches the wheels between rays and sphere casts and changes nothing else.
ColliderDesc bumpyGrid(int n, float cell) {
    std::vector<Vector3> v;
    std::vector<std::uint32_t> idx;
    float half = n * cell * 0.5f;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            // The remainder is 0 to 4, so heights run from -0.1 to 0.1; x = 1, z = 1 gives 20 % 5
            // = 0, hence -0.1.
            float h = 0.05f * static_cast<float>(((x * 7 + z * 13) % 5) - 2);
            v.push_back({x * cell - half, h, z * cell - half});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Each row holds n + 1 vertices: with n = 40, the cell x = 1, z = 2 has a = 83, b =
            // 84, c = 124, d = 125.
            std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    }
    return ColliderDesc::triangleMesh(std::move(v), std::move(idx));
}

struct Scene {
    PhysicsScene scene;
    BodyId truck;
    std::vector<WheelId> wheels;

    explicit Scene(bool sphereCast) {
        BodyDesc g;
        g.type = BodyType::Static;
        g.colliders.push_back(bumpyGrid(40, 5.0f));
        scene.createBody(g);
        BodyDesc t;
        t.mass = 1500;
        t.canSleep = false;
        t.position = {0, 0.9f, -80};
        t.colliders.push_back(ColliderDesc::box({2.0f, 0.6f, 4.0f}));
        truck = scene.createBody(t);
        for (Vector3 m : {Vector3{-0.9f, -0.2f, 1.4f}, Vector3{0.9f, -0.2f, 1.4f},
                          Vector3{-0.9f, -0.2f, -1.4f}, Vector3{0.9f, -0.2f, -1.4f}}) {
            WheelSettings w;
            w.mountPosition = m;
            w.sphereCast = sphereCast;
            wheels.push_back(scene.createWheel(truck, w));
        }
        // One simulated second (50 x 0.02) without torque lets the truck come down onto its wheels
        // before it drives.
        for (int i = 0; i < 50; ++i)
            scene.step(0.02f);
        for (WheelId w : wheels)
            scene.setMotorTorque(w, 400);
    }
};

void stepTruck(benchmark::State& state) {
    Scene s(state.range(0) != 0);
    long long steps = 0;
    for (auto _ : state) {
        s.scene.step(0.02f);
        // Keep it on the ground: back to the start before it leaves the mesh.
        if (++steps % 500 == 0) s.scene.setPose(s.truck, {0, 0.9f, -80}, Quaternion::identity());
    }
    state.SetLabel(state.range(0) ? "sphere casts" : "rays");
}

}  // namespace

BENCHMARK(stepTruck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
