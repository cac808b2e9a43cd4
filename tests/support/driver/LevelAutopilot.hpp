#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Handle.hpp"

namespace game {
class GameHandler;
class OffroadCarController;
}  // namespace game

namespace testsupport {

class ReferenceDriver;

// What a level run driven by the reference driver came to.
struct LevelRunResult {
    bool ended = false;     // the run reached its end (finish or fuel-out) within the time allowed
    bool finished = false;  // ended at the finish line, not by running out of fuel
    float time = 0.0f;      // level time at the end, s
    int fuelLeft = 0;
    int coins = 0;
    int stars = 0;
    float simulated = 0.0f;  // scaled seconds stepped
    float progress = 0.0f;   // metres driven along the route
    float routeLength = 0.0f;
};

// Drives the level of the loaded track scene from its countdown to its end with the reference driver.
class LevelAutopilot {
  public:
    // With `endAtRouteEnd`, reaching the route's end ends the run as a finish line would (for test
    // grounds without one).
    explicit LevelAutopilot(const std::vector<engine::Vector3>& route, bool endAtRouteEnd = false);
    ~LevelAutopilot();

    // One frame with the driver at the wheel; false (and no frame stepped) once the run has ended.
    bool step(engine::HeadlessRunner& runner);
    // Lets go of the keys.
    void stop(engine::HeadlessRunner& runner);
    LevelRunResult result() const;

    // The route of the selected level: the road's centre line (the "Road" object's RoadPath) from the
    // chosen start point to its finish. Empty with `error` set when the scene lacks one of them.
    static std::vector<engine::Vector3> currentRoute(std::string& error);

    // Steps frames with the driver at the wheel until the run ends or `limit` seconds of scaled time
    // have passed.
    static LevelRunResult run(engine::HeadlessRunner& runner, const std::vector<engine::Vector3>& route,
                              float limit, bool endAtRouteEnd = false);

    // "finished 83.4 s, fuel 21, coins 350, 2 stars" / "fuel-out after 72.2 s at 640 of 900 m, ..."
    static std::string describe(const LevelRunResult& r);

  private:
    std::unique_ptr<ReferenceDriver> driver_;
    engine::Handle<game::GameHandler> handler_;
    engine::Handle<game::OffroadCarController> truck_;
    bool endAtRouteEnd_;
    float began_;
};

}  // namespace testsupport
