#pragma once

#include <vector>

#include "engine/headless/HeadlessRunner.hpp"
#include "engine/math/Vector3.hpp"

namespace game {
class OffroadCarController;
}

namespace testsupport {

// Drives a truck along a route (a polyline in driving order, e.g. the road's centre line from a start
// point to its finish) through the keyboard controls a player uses: it holds or releases the arrow keys
// and Space before each frame, so the truck sees only the "Horizontal" and "Vertical" axes and the brake
// key. Steering follows a point ahead on the route (pure pursuit); the speed is planned from the route's
// bends so the truck brakes before them; a truck that stops against something backs off and tries again.
class ReferenceDriver {
  public:
    explicit ReferenceDriver(std::vector<engine::Vector3> route);

    // The part of `path` from the point on it nearest `from` to the point nearest `to`.
    static std::vector<engine::Vector3> routeBetween(const std::vector<engine::Vector3>& path,
                                                     engine::Vector3 from, engine::Vector3 to);

    // Reads the truck and sets the keys for the next frame.
    void drive(engine::HeadlessRunner& runner, const game::OffroadCarController& truck);
    // Lets go of every key it holds.
    void release(engine::HeadlessRunner& runner);

    float length() const { return along_.empty() ? 0.0f : along_.back(); }
    // Metres along the route of the truck's last position.
    float progress() const { return progress_; }
    // The speed the plan allows at a distance along the route, m/s.
    float plannedSpeed(float distance) const;

    // Driving style: sideways grip it counts on in bends (m/s²), braking it counts on (m/s²), and the
    // distance ahead the steering aims at, in metres at standstill and seconds of speed.
    float lateralAcceleration = 4.0f;
    float braking = 3.5f;
    float aimBase = 6.0f;
    float aimPerSpeed = 0.55f;

  private:
    engine::Vector3 pointAt(float distance) const;
    float nearest(engine::Vector3 position, float around);
    void plan();
    void hold(engine::HeadlessRunner& runner, int key, bool down);

    std::vector<engine::Vector3> points_;  // resampled every 2 m
    std::vector<float> along_;             // distance of each point from the first
    std::vector<float> speedLimit_;        // planned speed at each point
    float progress_ = 0.0f;
    float offRoute_ = 0.0f;  // m from the route at the last reading
    float stuckFor_ = 0.0f;
    float reverseFor_ = 0.0f;
    float steerWhileReversing_ = 0.0f;
    bool held_[4] = {false, false, false, false};
};

}  // namespace testsupport
