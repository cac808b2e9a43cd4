/*
 * Builds small scenes as JSON, loads them and pushes a weightless truck along +Z through pickups
 * and finish lines. A touch goes from the truck's colliders to its CoinCollector, which passes the
 * pickup on by tag to the GameHandler on "Canvas"; a FinishTrigger reports the crossing to the
 * same handler. The later tests look at the spinning components, which turn in physics steps and
 * only after being told they are visible. Tests that need a run in progress set the static
 * GameHandler::gameState by hand after loading, instead of waiting for a countdown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/World.hpp"
#include "game/level/CoinCollector.hpp"
#include "game/level/FinishTrigger.hpp"
#include "game/level/FuelRotator.hpp"
#include "game/level/GameHandler.hpp"
#include "game/level/Rotator.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::Json;
using engine::Vector3;
using game::GameHandler;

// A floating truck "Truck" (tag "Player" on its root only) whose body is two overlapping boxes, so one
// pickup is touched by two of its colliders in the same step; it starts 6 m short of the origin and
// is pushed along +Z.
Json truck() {
    // Lower reaches from y = 0.2 to 1.0 and Upper from 0.6 to 1.4. A pickup's centre at y = 1 is
    // level with both, so their front faces, 2 m ahead of the truck's origin, reach it at the same
    // z.
    auto box = [](const char* name, float y) {
        return Json{{"name", name},
                    {"position", {0, y, 0}},
                    {"components", {{{"type", "BoxCollider"}, {"size", {1.8f, 0.8f, 4}}}}}};
    };
    return {{"name", "Truck"},
            {"tag", "Player"},
            {"position", {0, 0, -6}},
            {"components",
             {{{"type", "RigidBody"}, {"mass", 1500}, {"useGravity", false}}, {{"type", "CoinCollector"}}}},
            {"children", {box("Lower", 0.6f), box("Upper", 1.0f)}}};
}

Json pickup(const std::string& name, const std::string& tag, float z, Json extra = Json::array()) {
    // A trigger, so the truck passes through it without being slowed. Components in extra follow
    // the collider.
    Json components = {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.8f}}};
    for (auto& c : extra)
        components.push_back(c);
    return {{"name", name}, {"tag", tag}, {"position", {0, 1, z}}, {"components", components}};
}

class PickupTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // One frame then holds one physics step, which the spin tests count on: five frames turn a
        // mesh by 5 * 6 = 30 degrees.
        runner.setFrameTime(0.02f);
    }
    // Adds the controller and the truck to the test's own objects. handler and body point into the
    // loaded scene, so they must be fetched again after another load. The closing step lets the
    // components start before a test looks at them.
    void loadWith(Json objects) {
        objects.push_back({{"name", "Canvas"}, {"components", {{{"type", "GameHandler"}}}}});
        objects.push_back(truck());
        load(Json{{"objects", objects}}.dump(), "track1");
        handler = find("Canvas")->getComponent<GameHandler>();
        body = find("Truck")->getComponent<engine::RigidBody>();
        runner.step();
    }
    // Pushes the truck along +Z at 5 m/s for `seconds`.
    void drive(float seconds) {
        // Rounded because 0.02f is not exact: plain truncation could lose a step. drive(5.0f) is
        // 250 steps, or 25 m.
        for (int i = 0; i < int(std::lround(seconds / 0.02f)); ++i) {
            // Set anew each frame, so nothing that slowed the truck in the last step shortens the
            // drive.
            body->setVelocity({0, 0, 5});
            runner.step();
        }
    }
    GameHandler* handler = nullptr;
    engine::RigidBody* body = nullptr;
};

TEST_F(PickupTest, EachPickupIsHandedOverOnceByItsTagAndOthersAreIgnored) {
    // "Rock" and "CaseMatters" are the counter-examples: the tag decides, not the name or the
    // collider, and "Coin" is not "coin".
    loadWith({pickup("Coin", "coin", 0), pickup("Gem", "gem", 3),
              pickup("Fuel", "fuel", 6, {{{"type", "FuelRotator"}, {"fuelAmount", 30}}}),
              pickup("Rock", "Untagged", 9), pickup("CaseMatters", "Coin", 12)});
    ASSERT_EQ(handler, engine::World::current().findFirstOfType<game::CoinCollector>()->gameHandler.get())
        << "the collector takes the controller on \"Canvas\"";
    GameHandler::gameState = GameHandler::PLAYING;
    const int fuelBefore = handler->FuelLeft();
    // 25 m takes the truck from z = -6 to 19, past the last pickup at 12.
    drive(5.0f);
    EXPECT_EQ(handler->CoinsCollected(), 25) << "two colliders on one coin in one step give one coin";
    EXPECT_EQ(engine::SceneObject::find("Coin"), nullptr) << "hidden";
    EXPECT_EQ(engine::SceneObject::find("Gem"), nullptr) << "a gem is hidden and gives nothing";
    EXPECT_EQ(engine::SceneObject::find("Fuel"), nullptr);
    // Not an exact + 30: with one unit going every 0.715 s, a running fuel clock can take about 6
    // back during the drive.
    EXPECT_GT(handler->FuelLeft(), fuelBefore);
    // find() returns null for the hidden pickups above, so a result here means the object was left
    // in place.
    EXPECT_NE(engine::SceneObject::find("Rock"), nullptr);
    EXPECT_NE(engine::SceneObject::find("CaseMatters"), nullptr);
}

TEST_F(PickupTest, NothingIsHandedOverWithoutAController) {
    // Loaded without loadWith, which would add the controller. That is why body is fetched here by
    // hand: drive() needs it.
    load(Json{{"objects", {pickup("Coin", "coin", 0), truck()}}}.dump(), "track1");
    body = find("Truck")->getComponent<engine::RigidBody>();
    // 15 m, from z = -6 to 9, right through the coin at 0.
    drive(3.0f);
    EXPECT_NE(engine::SceneObject::find("Coin"), nullptr);
}

TEST_F(PickupTest, FinishEndsTheRunOnceForTheTaggedTruckOnly) {
    // The trigger spans z = 3.5 to 4.5 and x = -5 to 5, so the second line at x = 20 (15 to 25) is
    // out of the tagged truck's way.
    Json finish = {{"name", "Finish"},
                   {"position", {0, 1, 4}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {10, 4, 1}}},
                     {{"type", "FinishTrigger"}}}}};
    // Keeps the two body boxes, so the stranger crosses its line with the same shape; only the tag
    // and the root's components differ.
    Json stranger = truck();
    stranger["name"] = "Stranger";
    stranger["tag"] = "Untagged";
    stranger["position"] = {20, 0, -6};
    stranger["components"] = {{{"type", "RigidBody"}, {"mass", 100}, {"useGravity", false}}};
    Json strangerFinish = finish;
    strangerFinish["name"] = "StrangerFinish";
    strangerFinish["position"] = {20, 1, 4};
    loadWith({finish, strangerFinish, stranger});
    GameHandler::gameState = GameHandler::PLAYING;
    auto* line = find("Finish")->getComponent<game::FinishTrigger>();
    auto* strangerLine = find("StrangerFinish")->getComponent<game::FinishTrigger>();
    EXPECT_EQ(line->gameHandler.get(), handler) << "found by type when the scene sets none";
    auto* other = find("Stranger")->getComponent<engine::RigidBody>();
    // 200 steps of 0.02 s at 5 m/s are 20 m: the stranger goes from z = -6 to 14, over its line.
    // The tagged truck is not pushed meanwhile and, without gravity, waits in front of its own.
    for (int i = 0; i < 200; ++i) {
        other->setVelocity({0, 0, 5});
        runner.step();
    }
    EXPECT_FALSE(strangerLine->Entered) << "an untagged body crossing does nothing";
    EXPECT_EQ(GameHandler::gameState, GameHandler::PLAYING);
    // The front starts at z = -4 and meets the line at 3.5, after 7.5 m or 1.5 s.
    drive(3.0f);
    EXPECT_TRUE(line->Entered);
    EXPECT_EQ(GameHandler::gameState, GameHandler::GAME_OVER);
}

TEST_F(PickupTest, CoinsStartEightDegreesApartOverTheRunAndSpinOnlyWhileSeen) {
    // Coins stand 3 m apart from z = 50. No truck is in this scene, so none is taken.
    auto coins = [](int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back(pickup("C" + std::to_string(i), "coin", 50.0f + i * 3, {{{"type", "Rotator"}}}));
        list.push_back(pickup("F", "fuel", 80, {{{"type", "FuelRotator"}}}));
        return Json{{"objects", list}}.dump();
    };
    auto yaw = [this](const char* name) { return find(name)->transform().eulerAngles().y; };
    load(coins(3), "track1");
    runner.step();
    EXPECT_NEAR(yaw("C0"), 0.0f, 1e-3f);
    EXPECT_NEAR(yaw("C1"), 8.0f, 1e-3f);
    EXPECT_NEAR(yaw("C2"), 16.0f, 1e-3f);
    EXPECT_NEAR(yaw("F"), 0.0f, 1e-3f) << "fuel has no start angle";
    // Ten physics steps would have turned a spinning coin by 60 degrees.
    runner.step(10);
    EXPECT_NEAR(yaw("C1"), 8.0f, 1e-3f) << "never seen: no spin";

    auto* coin = find("C1")->getComponent<game::Rotator>();
    auto* fuel = find("F")->getComponent<game::FuelRotator>();
    // No camera draws this scene, so the test gives the signal itself.
    coin->onBecameVisible();
    fuel->onBecameVisible();
    // Calls the physics update directly, without the runner, so exactly five turns of 6 degrees
    // are added.
    for (int i = 0; i < 5; ++i) {
        coin->fixedUpdate();
        fuel->fixedUpdate();
    }
    EXPECT_NEAR(yaw("C1"), 8.0f + 30.0f, 0.01f) << "6 degrees per physics step";
    EXPECT_NEAR(yaw("F"), 30.0f, 0.01f);
    coin->onBecameInvisible();
    runner.step(10);
    EXPECT_NEAR(yaw("C1"), 38.0f, 0.01f);

    // The next level of the run goes on counting.
    load(coins(1), "track1");
    runner.step();
    // The first load used up 0, 8 and 16, so the fourth coin starts at 3 * 8 = 24. This counts on
    // the numbering being back at 0 when the test begins, as the check of C0 above shows.
    EXPECT_NEAR(yaw("C0"), 24.0f, 1e-3f);
}

TEST_F(PickupTest, ThePickupPrefabsSpinTheirMeshesKeepTheirCollidersStillAndAreCollected) {
    // The prefab's name goes into the field given by field, because the two spawn point types name
    // theirs differently.
    auto spawn = [](const char* name, const char* type, const char* field, const char* prefab, float z) {
        return Json{
            {"name", name}, {"position", {0, 1, z}}, {"components", {{{"type", type}, {field, prefab}}}}};
    };
    loadWith({spawn("Coins", "CoinSpawnPoint", "groupTemplate", "pickups/coins", 12),
              spawn("Fuel", "FuelSpawnPoint", "fuelTemplate", "pickups/fuel", 26)});
    auto& world = engine::World::current();
    // Spheres only, so the truck's two boxes are not counted.
    const auto colliders = world.findAllOfType<engine::SphereCollider>();
    ASSERT_EQ(colliders.size(), 6u) << "five coins and a can";
    // Noted before the meshes turn; a version that differs afterwards would mean that a collider's
    // transform had moved with its mesh.
    std::vector<std::uint64_t> versions;
    for (auto* c : colliders)
        versions.push_back(c->transform().worldVersion());
    // Seen by a camera: the renderer tells the components on each drawn object, and the meshes turn.
    for (auto* m : world.findAllOfType<engine::MeshRenderer>())
        for (auto& c : m->object().components())
            c->onBecameVisible();
    engine::SceneObject* coinMesh = find("Coin2") ? find("Coin2")->findChild("Mesh") : nullptr;
    engine::SceneObject* can = find("Can");
    ASSERT_TRUE(coinMesh && can) << "the meshes hang below the colliders";
    // Read instead of assumed, since a coin's start angle depends on how many came before it.
    const float coinYaw = coinMesh->transform().eulerAngles().y, canYaw = can->transform().eulerAngles().y;
    runner.step(5);
    EXPECT_NEAR(coinMesh->transform().eulerAngles().y, coinYaw + 30.0f, 0.01f);
    EXPECT_NEAR(can->transform().eulerAngles().y, canYaw + 30.0f, 0.01f);
    for (std::size_t i = 0; i < colliders.size(); ++i)
        EXPECT_EQ(colliders[i]->transform().worldVersion(), versions[i])
            << colliders[i]->object().path() << ": a collider that turns is moved in the physics every step";

    GameHandler::gameState = GameHandler::PLAYING;
    const int fuelBefore = handler->FuelLeft();
    // 35 m, from z = -6 to 29, past the coin group placed at 12 and the can at 26.
    drive(7.0f);
    EXPECT_EQ(handler->CoinsCollected(), 5 * 25);
    EXPECT_GT(handler->FuelLeft(), fuelBefore);
    // findAllOfType passes over hidden objects, so an empty list means that each mesh went with
    // its pickup.
    EXPECT_TRUE(world.findAllOfType<game::Rotator>().empty()) << "taken coins hide their meshes";
    EXPECT_TRUE(world.findAllOfType<game::FuelRotator>().empty());
}

TEST_F(PickupTest, SpinnersRestWhileUnseenAndOneSwitchedOffByTheSceneStaysStill) {
    load(Json{{"objects",
               {pickup("Seen", "coin", 50, {{{"type", "Rotator"}}}),
                pickup("Off", "coin", 53, {{{"type", "Rotator"}, {"enabled", false}}}),
                pickup("Can", "fuel", 56, {{{"type", "FuelRotator"}}})}}}
             .dump(),
         "track1");
    runner.step();
    auto* seen = find("Seen")->getComponent<game::Rotator>();
    auto* off = find("Off")->getComponent<game::Rotator>();
    auto* can = find("Can")->getComponent<game::FuelRotator>();
    // An unseen spinner switches itself off, so enabled() alone does not tell whether it rests or
    // the scene turned it off.
    EXPECT_FALSE(seen->enabled() || can->enabled()) << "unseen: not called every physics step";
    const float offYaw = find("Off")->transform().eulerAngles().y;
    for (engine::Component* c : {static_cast<engine::Component*>(seen), static_cast<engine::Component*>(off),
                                 static_cast<engine::Component*>(can)})
        c->onBecameVisible();
    runner.setFrameTime(0.02f);
    const float seenYaw = find("Seen")->transform().eulerAngles().y;
    runner.step(5);
    EXPECT_NEAR(find("Seen")->transform().eulerAngles().y, seenYaw + 30.0f, 0.01f);
    EXPECT_NEAR(find("Can")->transform().eulerAngles().y, 30.0f, 0.01f);
    EXPECT_NEAR(find("Off")->transform().eulerAngles().y, offYaw, 1e-3f) << "switched off in the scene";
    // Becoming visible may only wake a spinner that put itself to rest; one the scene disabled has
    // to stay off.
    EXPECT_FALSE(off->enabled());
}

}  // namespace
