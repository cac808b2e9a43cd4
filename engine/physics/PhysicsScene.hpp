#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/BodyDesc.hpp"
#include "engine/physics/BodyId.hpp"
#include "engine/physics/ForceMode.hpp"
#include "engine/physics/PhysicsPose.hpp"
#include "engine/physics/QueryFilter.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/TriggerEvent.hpp"
#include "engine/physics/WheelHit.hpp"
#include "engine/physics/WheelId.hpp"
#include "engine/physics/WheelSettings.hpp"

namespace engine {

// One physics world: rigid bodies with colliders, trigger events, wheels on bodies, ray and sphere casts.
// Metres, kilograms, seconds; Y up, gravity (0, -9.81, 0). Bodies and wheels are reached by handles; calls
// with an invalid handle do nothing and read back zeros.
class PhysicsScene {
  public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Advances the world by exactly one step of dt seconds (the fixed step, 0.02): drag, the wheels'
    // forces, one integration, then the trigger events of this step.
    void step(float dt);
    long long stepCount() const;

    void setGravity(Vector3 gravity);  // m/s²
    Vector3 gravity() const;
    // Whether colliders on layers a and b (0..31) touch; all pairs do at first. Also governs casts.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // Bit n set when layer n touches the given layer.
    std::uint32_t layerMask(int layer) const;

    // --- bodies ---
    // Creates a body, or refuses a broken description: gives an invalid id and logs an error naming the
    // body and what is wrong (also kept in lastError()).
    BodyId createBody(const BodyDesc& desc);
    void destroyBody(BodyId id);
    bool isValid(BodyId id) const;
    int bodyCount() const;
    const std::string& lastError() const;

    BodyType bodyType(BodyId id) const;
    std::uint64_t userData(BodyId id) const;
    int layer(BodyId id) const;
    void setLayer(BodyId id, int layer);

    // Pose after the last step (or as set since), the pose before it, and a blend for drawing between
    // two steps (alpha 0 = previous, 1 = current).
    PhysicsPose pose(BodyId id) const;
    PhysicsPose previousPose(BodyId id) const;
    PhysicsPose interpolatedPose(BodyId id, float alpha) const;
    // Puts the body there at once, keeping its velocity (a kinematic body stops).
    void setPose(BodyId id, Vector3 position, Quaternion rotation);
    // Kinematic bodies: travel there during the next step, pushing what is in the way. Others: setPose.
    void movePose(BodyId id, Vector3 position, Quaternion rotation);

    Vector3 velocity(BodyId id) const;  // of the body's centre of mass, m/s
    void setVelocity(BodyId id, Vector3 velocity);
    Vector3 angularVelocity(BodyId id) const;  // rad/s about the world axes
    void setAngularVelocity(BodyId id, Vector3 angularVelocity);
    // World velocity of a world point moving with the body, m/s.
    Vector3 pointVelocity(BodyId id, Vector3 worldPoint) const;

    void addForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);

    float mass(BodyId id) const;
    void setMass(BodyId id, float mass);
    float drag(BodyId id) const;
    void setDrag(BodyId id, float drag);
    float angularDrag(BodyId id) const;
    void setAngularDrag(BodyId id, float angularDrag);
    bool useGravity(BodyId id) const;
    void setUseGravity(BodyId id, bool use);
    // Body-local centre of mass, m. Setting it keeps the body's pose.
    Vector3 centerOfMass(BodyId id) const;
    void setCenterOfMass(BodyId id, Vector3 localPoint);
    void resetCenterOfMass(BodyId id);
    Vector3 worldCenterOfMass(BodyId id) const;
    // Diagonal of the body-local inertia tensor, kg·m².
    Vector3 inertiaTensor(BodyId id) const;
    bool isKinematic(BodyId id) const;
    // Switches between kinematic and dynamic (static bodies stay static).
    void setKinematic(BodyId id, bool kinematic);
    bool isSleeping(BodyId id) const;
    void wakeUp(BodyId id);
    void setCanSleep(BodyId id, bool canSleep);

    // --- queries ---
    // Nearest hit along a ray; direction need not be unit length. Trigger colliders are skipped unless
    // the filter asks for them.
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      const QueryFilter& filter = {}) const;
    // Nearest hit of a sphere (radius, m) swept along direction.
    std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         const QueryFilter& filter = {}) const;

    // The trigger events of the last step, in a stable order.
    const std::vector<TriggerEvent>& triggerEvents() const;

    // --- wheels ---
    // Adds a wheel to a dynamic or kinematic body, or refuses broken settings (invalid id, logged error).
    WheelId createWheel(BodyId body, const WheelSettings& settings);
    void destroyWheel(WheelId id);
    bool isValid(WheelId id) const;
    BodyId wheelBody(WheelId id) const;
    WheelSettings wheelSettings(WheelId id) const;
    // Replaces the set-up, keeping spin and inputs; false (and a logged error) when refused.
    bool setWheelSettings(WheelId id, const WheelSettings& settings);

    // Driving torque on the axle, N·m; > 0 drives forward.
    void setMotorTorque(WheelId id, float torque);
    float motorTorque(WheelId id) const;
    // Braking torque, N·m, >= 0 (negative is taken as 0); it slows the spin but never reverses it.
    void setBrakeTorque(WheelId id, float torque);
    float brakeTorque(WheelId id) const;
    // Steering angle about the mount's up, degrees; > 0 turns right.
    void setSteerAngle(WheelId id, float degrees);
    float steerAngle(WheelId id) const;
    // Revolutions per minute of the wheel's own spin; > 0 rolling forward.
    float rpm(WheelId id) const;
    bool isGrounded(WheelId id) const;
    std::optional<WheelHit> groundHit(WheelId id) const;
    // Suspension compression of the last step, 0 (fully extended) .. suspensionDistance, m.
    float compression(WheelId id) const;
    // World pose of the wheel: centre at the current suspension length, rotation with steering and spin.
    // alpha blends the body's pose between the last two steps as interpolatedPose does.
    PhysicsPose wheelPose(WheelId id, float alpha = 1.0f) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
