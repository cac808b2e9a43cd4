#pragma once

#include "engine/physics/BodyId.hpp"
#include "engine/physics/ForceMode.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

// A body moved by the physics: its object's transform follows the body, drawn between two physics steps
// at an interpolated pose. Colliders on the object and on children without a body of their own make its
// shape.
class RigidBody : public Component {
public:
    ~RigidBody() override;
    float mass = 1.f;          // kg
    float drag = 0.f;          // 1/s
    float angularDrag = 0.05f; // 1/s
    bool useGravity = true;
    bool isKinematic = false;
    bool interpolate = true;
    float friction = 0.6f;

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 v);
    Vector3 pointVelocity(Vector3 worldPoint) const;
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Body-local centre of mass, m.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    Vector3 worldCenterOfMass() const;
    void setMass(float kg);
    void setKinematic(bool kinematic);
    // Puts the body (and its object) there at once.
    void teleport(Vector3 position, Quaternion rotation);

    BodyId bodyId() const { return body_; }
    // Rebuilds the body from the current colliders (after adding or changing one).
    void rebuild();

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<RigidBody>& t);

private:
    friend class PhysicsSystem;
    BodyId body_;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
};

}  // namespace engine
