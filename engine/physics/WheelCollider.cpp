/*
 * Ties a wheel in the physics scene to the nearest rigid body above its object. ensure() makes the
 * wheel once that body exists and release() drops it; PhysicsSystem calls both as wheels and
 * bodies come and go. Torques and steering are kept here as well as in the scene, so they can be
 * set without a wheel and outlast a rebuild.
 */
#include "engine/physics/WheelCollider.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

namespace {
PhysicsScene& scene() {
    return PhysicsSystem::scene();
}
}  // namespace

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
    t.field("mass", &WheelCollider::mass)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .field("center", &WheelCollider::center)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("sphereCast", &WheelCollider::sphereCast);
}

RigidBody* WheelCollider::attachedRigidBody() const {
    // Starts at the wheel's own object, so a body there wins over one on a parent.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->getComponent<RigidBody>()) return rb;
    return nullptr;
}

bool WheelCollider::ensure() {
    // The id can outlast the wheel it names, so the scene is asked too.
    if (wheel_ && scene().isValid(wheel_)) return true;
    wheel_ = {};
    RigidBody* rb = attachedRigidBody();
    // Not an error: the body may be built later, and physicsStep() calls again.
    if (!rb || !rb->bodyId()) return false;
    const Transform& bodyT = rb->transform();
    Quaternion inv = Quaternion::inverse(bodyT.rotation());
    WheelSettings s;
    // The mount is worked out in world space and then taken into the body's: with the body at (0,
    // 1, 0), unrotated, a mount at (1, 0.5, 2) becomes (1, -0.5, 2). This and the settings below
    // are read only here, so later changes to the fields wait until the wheel is made again.
    Vector3 mount = transform().position() + transform().rotation() * center;
    s.mountPosition = inv * (mount - bodyT.position());
    s.mountRotation = inv * transform().rotation();
    s.mass = mass;
    s.radius = radius;
    s.suspensionDistance = suspensionDistance;
    s.spring = suspensionSpring.spring;
    s.damper = suspensionSpring.damper;
    s.targetPosition = suspensionSpring.targetPosition;
    s.forceAppPointDistance = forceAppPointDistance;
    s.forwardFriction = forwardFriction;
    s.sidewaysFriction = sidewaysFriction;
    s.sphereCast = sphereCast;
    wheel_ = scene().createWheel(rb->bodyId(), s);
    if (!wheel_) return false;
    body_ = Handle<RigidBody>(rb);
    // A new wheel knows nothing of earlier calls, so the stored inputs are applied again.
    scene().setMotorTorque(wheel_, motorTorque_);
    scene().setBrakeTorque(wheel_, brakeTorque_);
    scene().setSteerAngle(wheel_, steerAngle_);
    return true;
}

void WheelCollider::release() {
    if (wheel_ && scene().isValid(wheel_)) scene().destroyWheel(wheel_);
    wheel_ = {};
    body_ = {};
}

void WheelCollider::onEnable() {
    PhysicsSystem::instance().wheelEnabled(*this);
}
void WheelCollider::onDisable() {
    PhysicsSystem::instance().wheelDisabled(*this);
}

void WheelCollider::setMotorTorque(float torque) {
    motorTorque_ = torque;
    if (wheel_) scene().setMotorTorque(wheel_, torque);
}

float WheelCollider::brakeTorque() const {
    return brakeTorque_;
}

void WheelCollider::setBrakeTorque(float torque) {
    // A negative torque is stored as 0, and that is also what brakeTorque() returns.
    brakeTorque_ = torque < 0 ? 0 : torque;
    if (wheel_) scene().setBrakeTorque(wheel_, brakeTorque_);
}

void WheelCollider::setSteerAngle(float degrees) {
    steerAngle_ = degrees;
    if (wheel_) scene().setSteerAngle(wheel_, degrees);
}

float WheelCollider::rpm() const {
    return wheel_ ? scene().rpm(wheel_) : 0.f;
}
bool WheelCollider::isGrounded() const {
    return wheel_ && scene().isGrounded(wheel_);
}
float WheelCollider::compression() const {
    return wheel_ ? scene().compression(wheel_) : 0.f;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!wheel_) return false;
    auto h = scene().groundHit(wheel_);
    // On false, hit keeps whatever the caller had in it.
    if (!h) return false;
    hit = *h;
    return true;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
    if (wheel_) {
        const RigidBody* rb = body_.get();
        // Between steps, this is the alpha that afterFixedSteps() uses for the body, so wheel and
        // body are drawn at the same moment. In a fixed step, or without interpolation, alpha is
        // 1.
        float alpha = (Time::inFixedStep() || !rb || !rb->interpolate) ? 1.f : Runtime::fixedStepAlpha();
        PhysicsPose p = scene().wheelPose(wheel_, alpha);
        position = p.position;
        rotation = p.rotation;
        return;
    }
    Quaternion q = transform().rotation();
    // Without a wheel, the suspension is shown fully extended, with no steering or spin: an
    // unrotated object at height 1 with zero center and distance 0.3 gives 0.7.
    position = transform().position() + q * center - q * Vector3::up() * suspensionDistance;
    rotation = q;
}

}  // namespace engine
