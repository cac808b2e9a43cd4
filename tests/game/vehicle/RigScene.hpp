/*
 * Builds the small truck scene shared by vehicle tests and the fixture that loads it. RigScene
 * holds the truck as editable JSON, and text() turns it, with the two flags, into a scene
 * document. RigTest loads that document, keeps pointers to the controller and the body, and steps
 * frames at a chosen speed. Edits made after text() has been called do not reach the loaded scene.
 */
#pragma once

#include <string>

#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/World.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/support/GameTest.hpp"

namespace vehicle_test {

// A plain four-wheel truck "Truck" (1500 kg, wheels of 0.5 m on 0.3 m of travel, front pair steered),
// MotorPower 1000, SteeringAngle 30, BrakingTorque 2000, MaxSpeed 20, with a centre-of-mass marker at
// (0, 0.4, 0.2), optionally on a flat ground. Edit `truck` before load() to vary it.
struct RigScene {
    bool ground = true;
    bool gravity = true;
    engine::Json truck;

    RigScene() {
        using engine::Json;
        Json wheels = Json::array();
        Json children = Json::array();
        const char* names[] = {"FL", "FR", "RL", "RR"};
        const float xs[] = {-0.85f, 0.85f, -0.85f, 0.85f}, zs[] = {1.4f, 1.4f, -1.4f, -1.4f};
        for (int i = 0; i < 4; ++i) {
            children.push_back({{"name", names[i]},
                                {"position", {xs[i], 0.65f, zs[i]}},
                                {"components", {{{"type", "WheelCollider"}}}}});
            // Entries keep the order FL, FR, RL, RR, which is what wheel(i) and the i < 2 steering
            // rule rely on.
            wheels.push_back({{"wheelCollider", std::string("Truck/") + names[i]}, {"Steering", i < 2}});
        }
        children.push_back({{"name", "Chassis"},
                            {"position", {0, 1.1f, 0}},
                            {"components", {{{"type", "BoxCollider"}, {"size", {1.8f, 0.6f, 4.0f}}}}}});
        children.push_back({{"name", "COM"}, {"position", {0, 0.4f, 0.2f}}});
        // The component order matters: text() writes to index 0, controller() reads index 1, and
        // tests erase components by index.
        truck = {{"name", "Truck"},
                 {"tag", "Player"},
                 {"components",
                  {{{"type", "RigidBody"}, {"mass", 1500}},
                   {{"type", "OffroadCarController"},
                    {"Wheels", wheels},
                    {"MotorPower", 1000},
                    {"SteeringAngle", 30},
                    {"BrakingTorque", 2000},
                    {"MaxSpeed", 20},
                    {"CenterOfMass", "Truck/COM"}}}},
                 {"children", children}};
    }

    engine::Json& controller() { return truck["components"][1]; }

    // Works on a copy, so the rig stays unchanged and can be written out again. The truck comes
    // first in the list, which lets a test remove it by index.
    std::string text() const {
        engine::Json t = truck;
        if (!gravity) t["components"][0]["useGravity"] = false;
        if (!ground) t["position"] = {0, 50, 0};
        engine::Json objects = engine::Json::array({t});
        // The box is 1 m high and centred at -0.5, so its top lies at height 0.
        if (ground)
            objects.push_back({{"name", "Ground"},
                               {"position", {0, -0.5f, 0}},
                               {"components", {{{"type", "BoxCollider"}, {"size", {300, 1, 300}}}}}});
        return engine::Json{{"objects", objects}}.dump();
    }
};

class RigTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(0.02f);
    }
    void loadRig(const RigScene& rig) {
        load(rig.text());
        truck = find("Truck")->getComponent<game::OffroadCarController>();
        body = find("Truck")->getComponent<engine::RigidBody>();
    }
    // The entry must exist and have a collider, as the pointer is dereferenced unchecked.
    engine::WheelCollider& wheel(int i) const {
        return *truck->Wheels[static_cast<std::size_t>(i)].wheelCollider;
    }
    // One frame with the body moving at `speed` m/s along its forward axis at the frame's update.
    void stepAt(float speed) {
        // The velocity is in world axes, so it is the forward axis just while the truck faces +Z.
        // It also replaces any sideways or falling motion.
        body->setVelocity({0, 0, speed});
        runner.step();
    }

    game::OffroadCarController* truck = nullptr;
    engine::RigidBody* body = nullptr;
};

}  // namespace vehicle_test
