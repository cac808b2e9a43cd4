/*
 * Checks that the truck templates hold what the game code needs, that the trucks differ in pace by
 * mass, and that scenes place them properly. The template test instantiates each prefab in an
 * empty scene and inspects its components and references without driving it. The fleet test times
 * all trucks within a single test because it compares them with each other. The ground tests load
 * a ready scene with its camera, then small scenes whose spawner is given bad indices and must
 * report them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Instantiate.hpp"
#include "game/vehicle/SuspensionOffroadCar.hpp"
#include "game/vehicle/WheelVisual.hpp"
#include "tests/game/vehicle/ProvingGround.hpp"

namespace vehicle_test {
namespace {

class Template : public ProvingGround, public ::testing::WithParamInterface<int> {};

TEST_P(Template, CarriesTheWholeTruck) {
    // An empty scene keeps other objects out of the way, so that a message in the log at the end
    // comes from the template.
    load(R"({"objects": []})");
    auto prefab = engine::loadPrefab("cars/car" + std::to_string(GetParam()));
    ASSERT_TRUE(prefab);
    engine::SceneObject* t = engine::instantiate(*prefab, Vector3(0, 0, 0), engine::Quaternion::identity());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag(), "Player");
    EXPECT_NE(t->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_FALSE(t->getComponentsInChildren<engine::BoxCollider>().empty());
    EXPECT_EQ(t->getComponentsInChildren<engine::WheelCollider>().size(), 4u);

    auto* model = t->getComponent<game::OffroadCarController>();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Wheels.size(), 4u);
    int steered = 0;
    for (const auto& w : model->Wheels) {
        EXPECT_TRUE(w.wheelCollider);
        // The flag counts as 0 or 1, so the sum is the number of steered wheels.
        steered += w.Steering;
    }
    EXPECT_EQ(steered, 2);
    EXPECT_GT(model->MotorPower, 0.0f);
    EXPECT_GT(model->SteeringAngle, 0.0f);
    EXPECT_GT(model->BrakingTorque, 0.0f);
    EXPECT_GT(model->MaxSpeed, 0.0f);
    EXPECT_TRUE(model->CenterOfMass);

    auto* suspension = t->getComponent<game::SuspensionOffroadCar>();
    ASSERT_NE(suspension, nullptr);
    ASSERT_EQ(suspension->Wheels.size(), 2u);
    for (const auto& w : suspension->Wheels) {
        // These references are set in the template's data, and a missing one would read as false
        // here rather than fail at load.
        EXPECT_TRUE(w.wheelCollider && w.Knuckle && w.SteeringJoint1 && w.SteeringJoint2 && w.Wheel);
        EXPECT_TRUE(w.wheelCollider->object().getComponent<engine::WheelCollider>() != nullptr);
    }
    EXPECT_EQ(suspension->ArkaWheels.size(), 2u);
    EXPECT_GT(suspension->SteeringSpeed, 0.0f);
    // The sizes stored for the authoring step agree with the wheel colliders.
    EXPECT_NEAR(suspension->WheelsRadius * 0.4f, suspension->Wheels[0].wheelCollider->radius, 1e-3f);

    EXPECT_EQ(t->getComponentsInChildren<game::WheelVisual>().size(), 4u);
    ASSERT_NE(t->findChild("Body"), nullptr);
    EXPECT_GE(t->findChild("Body")->getComponentsInChildren<engine::MeshRenderer>().size(), 10u);
    // The message is built just when the check fails, so front() is not reached with an empty log.
    EXPECT_TRUE(engine::Log::entries().empty()) << engine::Log::entries().front().text;
}

INSTANTIATE_TEST_SUITE_P(Trucks, Template, ::testing::Range(0, 5),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

class Fleet : public ProvingGround {};

// Each truck accelerates from the same start point to 8 m/s, and the times must rise strictly with
// mass.
TEST_F(Fleet, HeavierTrucksAreSlowerOffTheLine) {
    struct Run {
        float mass, seconds;
    };
    std::vector<Run> runs;
    for (int car = 0; car < 5; ++car) {
        start(car, "Start");
        runner.holdKey(engine::KeyCode::UpArrow);
        int n = 0;
        // The limit of 10 s ends the run of a truck that never gets to 8 m/s. Two such trucks
        // would tie and fail the strict comparison below.
        while (speed() < 8 && n < frames(10)) {
            runner.step();
            ++n;
        }
        runner.releaseKey(engine::KeyCode::UpArrow);
        // The time is a whole number of fixed steps, so two trucks that arrive in the same step
        // count as equally fast.
        runs.push_back({body->mass, n * engine::Time::kFixedStep});
        // Clears the input before the next truck is placed, so that it does not start with a key
        // from this run.
        engine::Input::reset();
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.mass < b.mass; });
    // Comparing neighbours in the sorted list is enough to order the whole fleet.
    for (std::size_t i = 1; i < runs.size(); ++i)
        EXPECT_GT(runs[i].seconds, runs[i - 1].seconds)
            << runs[i].mass << " kg against " << runs[i - 1].mass << " kg, to 8 m/s";
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {
namespace {

class Ground : public ProvingGround {};

TEST_F(Ground, LoadsWithTheFirstTruckDrivenByTheKeyboardAndFollowedByTheCamera) {
    ASSERT_TRUE(runner.loadScene("proving_ground"));
    runner.step();
    EXPECT_TRUE(engine::Log::entries().empty()) << engine::Log::entries().front().text;
    // The scene brings its own truck here instead of one placed by start(), so the fixture's
    // pointers are filled by hand before its helpers are used.
    truck = engine::World::current().findFirstOfType<game::OffroadCarController>();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->object().name(), "car0");
    EXPECT_EQ(engine::World::current().findAllOfType<game::OffroadCarController>().size(), 1u);
    body = truck->rigidbody();
    const Vector3 from = position();
    runner.holdKey(engine::KeyCode::UpArrow);
    run(3);
    EXPECT_GT(position().z - from.z, 10.0f);
    const engine::Transform& camera = engine::SceneObject::find("Main Camera")->transform();
    const Vector3 toTruck = position() - camera.position();
    // The projection on the truck's forward direction is positive when the camera is behind, and
    // here it has to be more than 5 m.
    EXPECT_GT(Vector3::dot(toTruck, truck->transform().forward()), 5.0f) << "behind the truck";
    EXPECT_GT(camera.position().y, position().y + 1.0f) << "and above it";
    // Both vectors have length 1, so the product is the cosine of the angle between them: 0.95
    // allows about 18 degrees off centre.
    EXPECT_GT(Vector3::dot(toTruck.normalized(), camera.forward()), 0.95f) << "looking at it";
}

// One index is wrong in each case and the other is good, so each message can be tied to its own
// cause.
TEST_F(Ground, ASpawnerWithoutTemplateOrStartPointSaysWhatIsMissing) {
    struct Case {
        int car, spawn;
        std::string message;
    } cases[] = {{9, 0, "no truck template \"cars/car9\""}, {0, 3, "no start point 3 among the 1 given"}};
    for (const Case& c : cases) {
        // Without this, the message of the first case would still be in the log during the second.
        engine::Log::clear();
        load(R"({"objects": [{"name": "Start"}, {"name": "Spawner", "components": [{"type": "TruckSpawner",
             "carIndex": )" +
             std::to_string(c.car) + R"(, "spawnIndex": )" + std::to_string(c.spawn) +
             R"(, "spawnPoints": ["Start"]}]}]})");
        EXPECT_TRUE(logged(engine::Log::Level::Error, "TruckSpawner on 'Spawner': " + c.message))
            << c.message;
        // The spawner must report the problem and leave the scene without a truck, not fall back
        // to another template or start point.
        EXPECT_EQ(engine::World::current().findFirstOfType<game::OffroadCarController>(), nullptr);
    }
}

}  // namespace
}  // namespace vehicle_test
