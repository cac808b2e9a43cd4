#pragma once

#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/World.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/support/GameTest.hpp"

namespace vehicle_test {

using engine::Vector3;

// The proving-ground scene with a chosen truck at a chosen start point, stepped at one physics step
// per frame (0.02 s) and driven through the keyboard.
class ProvingGround : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(engine::Time::kFixedStep);
    }

    static engine::Json sceneDocument() {
        auto text = engine::Assets::readText(engine::Assets::path("scenes/proving_ground.json"));
        return engine::Json::parse(text.value_or("{}"));
    }

    // Loads the ground with truck `car` at the start point named `spawn` and runs the first frame, after
    // which the controls have found the truck.
    void start(int car, const std::string& spawn) {
        engine::Json doc = sceneDocument();
        for (auto& o : doc["objects"]) {
            if (o["name"] != "TruckSpawner") continue;
            auto& c = o["components"][0];
            c["carIndex"] = car;
            int i = 0;
            for (auto& p : c["spawnPoints"]) {
                if (p == "Spawns/" + spawn) c["spawnIndex"] = i;
                ++i;
            }
        }
        load(doc.dump(), "proving_ground");
        truck = engine::World::current().findFirstOfType<game::OffroadCarController>();
        ASSERT_NE(truck, nullptr);
        body = truck->rigidbody();
        runner.step();
        if (!body) body = truck->rigidbody();
        ASSERT_NE(body, nullptr);
    }

    void run(float seconds) { runner.step(frames(seconds)); }
    static int frames(float seconds) { return static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f); }

    Vector3 position() const { return truck->transform().position(); }
    Vector3 up() const { return truck->transform().up(); }
    float speed() const { return body->velocity().magnitude(); }
    float forwardSpeed() const { return Vector3::dot(body->velocity(), truck->transform().forward()); }

    game::OffroadCarController* truck = nullptr;
    engine::RigidBody* body = nullptr;
};

}  // namespace vehicle_test
