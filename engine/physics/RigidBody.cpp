/*
 * Passes a body's motion and force calls to the physics scene under the id in body_, which
 * PhysicsSystem sets when it builds the body and clears on disable. The public fields are read at
 * the next build, while the setters store their value and also change a live body at once.
 */
#include "engine/physics/RigidBody.hpp"

#include "engine/physics/PhysicsSystem.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

namespace {
PhysicsScene& scene() { return PhysicsSystem::scene(); }
}  // namespace

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("interpolate", &RigidBody::interpolate)
        .field("friction", &RigidBody::friction);
}

RigidBody::~RigidBody() {
    // Still set only if onDisable() has not cleared it; the scene's body must not outlive its
    // component.
    if (body_) PhysicsSystem::instance().bodyDisabled(*this);
}

void RigidBody::onEnable() { PhysicsSystem::instance().bodyEnabled(*this); }
void RigidBody::onDisable() { PhysicsSystem::instance().bodyDisabled(*this); }
void RigidBody::rebuild() {
    // Builds a new body in place of the old one, so copies of the earlier BodyId no longer name
    // it.
    if (isActiveAndEnabled()) PhysicsSystem::instance().bodyEnabled(*this);
}

Vector3 RigidBody::velocity() const { return scene().velocity(body_); }
void RigidBody::setVelocity(Vector3 v) { scene().setVelocity(body_, v); }
Vector3 RigidBody::angularVelocity() const { return scene().angularVelocity(body_); }
void RigidBody::setAngularVelocity(Vector3 v) { scene().setAngularVelocity(body_, v); }
Vector3 RigidBody::pointVelocity(Vector3 p) const { return scene().pointVelocity(body_, p); }
void RigidBody::addForce(Vector3 f, ForceMode m) { scene().addForce(body_, f, m); }
void RigidBody::addForceAtPosition(Vector3 f, Vector3 p, ForceMode m) { scene().addForceAtPosition(body_, f, p, m); }
void RigidBody::addTorque(Vector3 t, ForceMode m) { scene().addTorque(body_, t, m); }

Vector3 RigidBody::centerOfMass() const { return body_ ? scene().centerOfMass(body_) : centerOfMass_; }

void RigidBody::setCenterOfMass(Vector3 local) {
    // The flag makes buildBody() hand the value on, so it survives a rebuild.
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (body_) scene().setCenterOfMass(body_, local);
}

Vector3 RigidBody::worldCenterOfMass() const {
    return body_ ? scene().worldCenterOfMass(body_) : transform().transformPoint(centerOfMass_);
}

void RigidBody::setMass(float kg) {
    mass = kg;
    if (body_) scene().setMass(body_, kg);
}

void RigidBody::setKinematic(bool kinematic) {
    // PhysicsSystem reads this field on every step to choose the direction of the pose transfer,
    // so it must agree with the body.
    isKinematic = kinematic;
    if (body_) scene().setKinematic(body_, kinematic);
}

void RigidBody::teleport(Vector3 position, Quaternion rotation) {
    transform().setPositionAndRotation(position, rotation);
    if (body_) scene().setPose(body_, position, rotation);
    // Must follow the transform's change, since bodyMoved() reads the pose from there.
    PhysicsSystem::instance().bodyMoved(*this);
}

}  // namespace engine
