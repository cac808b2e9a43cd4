#include "tests/support/driver/ReferenceDriver.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Transform.hpp"
#include "game/vehicle/OffroadCarController.hpp"

namespace testsupport {

using engine::KeyCode;
using engine::Vector3;

namespace {

constexpr float kSpacing = 2.0f;  // m between resampled route points
constexpr float kPi = 3.14159265f;
const KeyCode kKeys[4] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::Space};
enum { kLeft = 0, kRight = 1, kUp = 2, kBrake = 3 };

float flatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Distance along segment a-b (0..1) of the point nearest p, on the ground plane.
float along(Vector3 a, Vector3 b, Vector3 p) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    if (len2 <= 1e-9f) return 0.0f;
    return std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f);
}

float heading(Vector3 a, Vector3 b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

float wrapAngle(float a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}

// Distance along the polyline of the point nearest p.
float distanceOn(const std::vector<Vector3>& path, Vector3 p) {
    float best = 1e30f, bestAlong = 0.0f, walked = 0.0f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const float t = along(path[i], path[i + 1], p);
        const Vector3 q = path[i] + (path[i + 1] - path[i]) * t;
        const float seg = flatDistance(path[i], path[i + 1]);
        const float d = flatDistance(q, p);
        if (d < best) {
            best = d;
            bestAlong = walked + t * seg;
        }
        walked += seg;
    }
    return bestAlong;
}

Vector3 pointOn(const std::vector<Vector3>& path, float distance) {
    float walked = 0.0f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const float seg = flatDistance(path[i], path[i + 1]);
        if (walked + seg >= distance && seg > 0.0f)
            return path[i] + (path[i + 1] - path[i]) * ((distance - walked) / seg);
        walked += seg;
    }
    return path.empty() ? Vector3{} : path.back();
}

}  // namespace

std::vector<Vector3> ReferenceDriver::routeBetween(const std::vector<Vector3>& path, Vector3 from,
                                                   Vector3 to) {
    const float a = distanceOn(path, from), b = distanceOn(path, to);
    std::vector<Vector3> route;
    const float step = a <= b ? kSpacing : -kSpacing;
    for (float s = a; step > 0 ? s < b : s > b; s += step)
        route.push_back(pointOn(path, s));
    route.push_back(pointOn(path, b));
    return route;
}

ReferenceDriver::ReferenceDriver(std::vector<Vector3> route) {
    // Resampled so that bends are measured over even lengths.
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        total += flatDistance(route[i], route[i + 1]);
    for (float s = 0.0f; s < total; s += kSpacing) {
        points_.push_back(pointOn(route, s));
        along_.push_back(s);
    }
    if (!route.empty()) {
        points_.push_back(route.back());
        along_.push_back(total);
    }
    plan();
}

void ReferenceDriver::plan() {
    const std::size_t n = points_.size();
    speedLimit_.assign(n, 1e3f);
    // Bend sharpness from the change of heading over about 12 m on each side.
    const std::size_t reach = 6;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = i >= reach ? i - reach : 0, b = std::min(n - 1, i + reach);
        if (b <= a + 1 || i == a || i == b) continue;
        const float turn =
            std::abs(wrapAngle(heading(points_[i], points_[b]) - heading(points_[a], points_[i])));
        const float chord = along_[b] - along_[a];
        const float curvature = turn / std::max(chord * 0.5f, 1.0f);
        if (curvature > 1e-4f) speedLimit_[i] = std::sqrt(lateralAcceleration / curvature);
    }
    // Slow enough at each point to make every later bend with the braking counted on.
    for (std::size_t i = n; i-- > 1;) {
        const float ds = along_[i] - along_[i - 1];
        speedLimit_[i - 1] =
            std::min(speedLimit_[i - 1], std::sqrt(speedLimit_[i] * speedLimit_[i] + 2 * braking * ds));
    }
}

float ReferenceDriver::plannedSpeed(float distance) const {
    if (speedLimit_.empty()) return 0.0f;
    const auto i =
        static_cast<std::size_t>(std::clamp(distance / kSpacing, 0.0f, float(speedLimit_.size() - 1)));
    return speedLimit_[i];
}

Vector3 ReferenceDriver::pointAt(float distance) const {
    if (points_.empty()) return {};
    const float f = std::clamp(distance / kSpacing, 0.0f, float(points_.size() - 1));
    const auto i = static_cast<std::size_t>(f);
    if (i + 1 >= points_.size()) {
        // Past the end: straight on along the last segment, so the truck crosses the finish at speed.
        if (points_.size() < 2) return points_.back();
        const Vector3 dir = (points_.back() - points_[points_.size() - 2]).normalized();
        return points_.back() + dir * std::max(0.0f, distance - along_.back());
    }
    return points_[i] + (points_[i + 1] - points_[i]) * (f - float(i));
}

float ReferenceDriver::nearest(Vector3 position, float around) {
    // Searched near the last progress only, so a route that comes back near itself is not skipped.
    float best = 1e30f, bestAlong = around;
    const float from = around - 20.0f, to = around + 40.0f;
    // along_ grows along the route: start at the first segment reaching `from`, stop past `to`.
    const auto first = std::lower_bound(along_.begin(), along_.end(), from) - along_.begin();
    for (std::size_t i = first > 0 ? std::size_t(first - 1) : 0; i + 1 < points_.size(); ++i) {
        if (along_[i] > to) break;
        const float t = along(points_[i], points_[i + 1], position);
        const Vector3 q = points_[i] + (points_[i + 1] - points_[i]) * t;
        const float d = flatDistance(q, position);
        if (d < best) {
            best = d;
            bestAlong = along_[i] + t * (along_[i + 1] - along_[i]);
        }
    }
    offRoute_ = best < 1e29f ? best : 0.0f;
    return bestAlong;
}

void ReferenceDriver::hold(engine::HeadlessRunner& runner, int key, bool down) {
    if (held_[key] == down) return;
    held_[key] = down;
    if (down)
        runner.holdKey(kKeys[key]);
    else
        runner.releaseKey(kKeys[key]);
}

void ReferenceDriver::release(engine::HeadlessRunner& runner) {
    for (int k = 0; k < 4; ++k)
        hold(runner, k, false);
    runner.releaseKey(KeyCode::DownArrow);
}

void ReferenceDriver::drive(engine::HeadlessRunner& runner, const game::OffroadCarController& truck) {
    const engine::Transform& t = truck.transform();
    const Vector3 position = t.position();
    const Vector3 velocity = truck.rigidbody() ? truck.rigidbody()->velocity() : Vector3{};
    const float forward = Vector3::dot(velocity, t.forward());
    const float dt = engine::Time::deltaTime();
    progress_ = nearest(position, progress_);

    // Stuck against something with the throttle on: back off for a moment, steering the other way.
    if (reverseFor_ > 0.0f) {
        reverseFor_ -= dt;
        hold(runner, kUp, false);
        hold(runner, kBrake, false);
        runner.holdKey(KeyCode::DownArrow);
        hold(runner, kLeft, steerWhileReversing_ < 0);
        hold(runner, kRight, steerWhileReversing_ > 0);
        if (reverseFor_ <= 0.0f) runner.releaseKey(KeyCode::DownArrow);
        return;
    }

    const float speed = std::max(forward, 0.0f);
    const float aim = aimBase + aimPerSpeed * speed;
    const Vector3 target = pointAt(progress_ + aim);
    const Vector3 local = t.inverseTransformDirection(target - position);
    const float alpha = std::atan2(local.x, std::max(local.z, -1e3f));
    // Pure pursuit: the wheel angle whose arc passes through the aim point.
    const float wheelbase = 3.0f;
    const float look = std::max(std::sqrt(local.x * local.x + local.z * local.z), 1.0f);
    const float wheelAngle = std::atan(2.0f * wheelbase * std::sin(alpha) / look) * 180.0f / kPi;
    const float steer = std::clamp(wheelAngle / std::max(truck.SteeringAngle, 1.0f), -1.0f, 1.0f);

    // The smoothed axis moves 3 per second toward a held key and snaps to 0 on reversal.
    const float axis = engine::Input::getAxis("Horizontal");
    const float band = 0.04f;
    bool left = false, right = false;
    if (steer > axis + band)
        right = !(axis < 0.0f && steer <= 0.0f);
    else if (steer < axis - band)
        left = !(axis > 0.0f && steer >= 0.0f);
    hold(runner, kLeft, left);
    hold(runner, kRight, right);

    float limit = std::min(plannedSpeed(progress_ + 2.0f), plannedSpeed(progress_ + aim * 0.5f));
    // Off the line or facing away from it (slid wide, pushed off by a bump): slow down to get back first.
    if (offRoute_ > 3.0f) limit = std::min(limit, std::max(5.0f, 14.0f - 2.0f * (offRoute_ - 3.0f)));
    if (std::abs(alpha) > 0.6f) limit = std::min(limit, 7.0f);
    const bool brake = speed > limit + 1.5f;
    hold(runner, kBrake, brake);
    hold(runner, kUp, !brake && speed < limit - 0.3f);

    if (held_[kUp] && std::abs(forward) < 0.6f)
        stuckFor_ += dt;
    else
        stuckFor_ = 0.0f;
    if (stuckFor_ > 2.5f) {
        stuckFor_ = 0.0f;
        reverseFor_ = 1.8f;
        steerWhileReversing_ = steer > 0 ? -1.0f : 1.0f;
    }
}

}  // namespace testsupport
