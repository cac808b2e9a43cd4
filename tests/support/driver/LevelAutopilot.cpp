/*
 * Drives a loaded level with the reference driver and reports how the run went. A route is cut
 * from the scene's road between the selected start and finish, a pilot is built on it, and step()
 * is called until it returns false; stop() then releases the driver's input and result() reads the
 * outcome from the GameHandler. run() does this sequence in one call. The run state is static in
 * GameHandler, so it is shared with the game and outlasts a pilot.
 */
#include "tests/support/driver/LevelAutopilot.hpp"

#include <cstdio>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/GameHandler.hpp"
#include "game/level/RoadPath.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/support/driver/ReferenceDriver.hpp"

namespace testsupport {

using game::GameHandler;

std::vector<engine::Vector3> LevelAutopilot::currentRoute(std::string& error) {
    engine::SceneObject* road = engine::SceneObject::find("Road");
    const game::RoadPath* path = road ? road->getComponent<game::RoadPath>() : nullptr;
    if (!path || path->points.size() < 2) {
        error = "no \"Road\" object with a RoadPath of two points or more";
        return {};
    }
    const GameHandler* handler = engine::World::current().findFirstOfType<GameHandler>();
    if (!handler) {
        error = "no GameHandler";
        return {};
    }
    // A negative spawn point turns into a huge unsigned value here, so the range check below
    // rejects it too.
    const auto index = static_cast<std::size_t>(game::Globals::selectedSpawnPoint);
    if (index >= handler->spawnPoints.size() || index >= handler->finishPoints.size() ||
        !handler->spawnPoints[index] || !handler->finishPoints[index]) {
        error = "no start point and finish " + std::to_string(index);
        return {};
    }
    return ReferenceDriver::routeBetween(path->points, handler->spawnPoints[index]->position(),
                                         handler->finishPoints[index]->position());
}

// Simulated time counts from construction, so frames spent waiting for the level to start are
// included.
LevelAutopilot::LevelAutopilot(const std::vector<engine::Vector3>& route, bool endAtRouteEnd)
    : driver_(std::make_unique<ReferenceDriver>(route)),
      endAtRouteEnd_(endAtRouteEnd),
      began_(engine::Time::time()) {}

// Defined here because deleting through the unique_ptr needs the complete ReferenceDriver type.
LevelAutopilot::~LevelAutopilot() = default;

bool LevelAutopilot::step(engine::HeadlessRunner& runner) {
    // Looked up once per run: a scene-wide search each frame would cost more than the physics.
    if (!handler_)
        handler_ = engine::Handle<GameHandler>(engine::World::current().findFirstOfType<GameHandler>());
    GameHandler* handler = handler_.get();
    if (!handler) return false;
    // Until the run's start step the state is still the last run's.
    if (!handler->started()) {
        runner.step();
        return true;
    }
    // Checked before stepping: the frame that ends the run still returns true, and the following
    // call returns false.
    if (GameHandler::gameState == GameHandler::GAME_OVER) return false;
    // Repeated until a truck is found; until then frames pass without driving.
    if (!truck_)
        truck_ = engine::Handle<game::OffroadCarController>(
            engine::World::current().findFirstOfType<game::OffroadCarController>());
    // Input goes in before the frame is stepped, so that frame can act on it.
    if (truck_) driver_->drive(runner, *truck_);
    runner.step();
    // Ends the run half a metre early, at 119.5 on a 120 m route. The PLAYING test avoids ending a
    // run that this frame's step has already ended.
    if (endAtRouteEnd_ && driver_->progress() >= driver_->length() - 0.5f &&
        GameHandler::gameState == GameHandler::PLAYING)
        handler->DoGameOverThings();
    return true;
}

void LevelAutopilot::stop(engine::HeadlessRunner& runner) {
    driver_->release(runner);
}

LevelRunResult LevelAutopilot::result() const {
    LevelRunResult r;
    r.routeLength = driver_->length();
    r.simulated = engine::Time::time() - began_;
    r.progress = driver_->progress();
    GameHandler* handler = engine::World::current().findFirstOfType<GameHandler>();
    // Without a handler the route length, time and progress are still reported; the other fields
    // keep their initial values.
    if (!handler) return r;
    r.ended = GameHandler::gameState == GameHandler::GAME_OVER;
    // Negative fuel marks a run that ran dry: ending with 0 left counts as finished, with -1 it
    // does not.
    r.finished = r.ended && handler->FuelLeft() >= 0;
    r.time = handler->GuiTime();
    r.fuelLeft = handler->FuelLeft();
    r.coins = handler->CoinsCollected();
    r.stars = handler->StarsWon();
    return r;
}

LevelRunResult LevelAutopilot::run(engine::HeadlessRunner& runner, const std::vector<engine::Vector3>& route,
                                   float limit, bool endAtRouteEnd) {
    LevelAutopilot pilot(route, endAtRouteEnd);
    const float began = engine::Time::time();
    // The body is empty because step() does the work; the time test comes first, so no frame is
    // stepped once the limit is passed.
    while (engine::Time::time() - began <= limit && pilot.step(runner)) {
    }
    pilot.stop(runner);
    return pilot.result();
}

std::string LevelAutopilot::describe(const LevelRunResult& r) {
    char text[200];
    // Tested first, because `finished` is also false for a run that has not ended and would be
    // described as fuel-out.
    if (!r.ended)
        std::snprintf(text, sizeof text, "no end within %.0f s: %.0f of %.0f m driven, fuel %d, coins %d",
                      r.simulated, r.progress, r.routeLength, r.fuelLeft, r.coins);
    else if (r.finished)
        std::snprintf(text, sizeof text, "finish, time %.2f s, fuel left %d, coins %d, stars %d", r.time,
                      r.fuelLeft, r.coins, r.stars);
    else
        std::snprintf(text, sizeof text,
                      "fuel-out, time %.2f s at %.0f of %.0f m, fuel left %d, coins %d, stars %d", r.time,
                      r.progress, r.routeLength, r.fuelLeft, r.coins, r.stars);
    return text;
}

}  // namespace testsupport
