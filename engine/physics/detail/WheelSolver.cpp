/*
 * Works out one step of a vehicle's wheels and applies the result to its body as impulses. Each
 * wheel is cast against the ground, which gives a suspension load; the load limits tyre forces
 * from slip curves, and at low speed an iterated solve holds the contact still instead. This works
 * on a predicted copy of the body's velocity, and the real body is pushed only in the last pass.
 * The passes must keep their order, since later ones read the loads, impulses and velocity that
 * earlier ones left. Compression, spin and ground point stay in the wheel state between steps.
 */
#include "engine/physics/detail/WheelSolver.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/detail/BulletConvert.hpp"
#include "engine/physics/detail/FilteredCallback.hpp"
#include "engine/physics/detail/ObjectTags.hpp"
#include "engine/physics/detail/RayCaster.hpp"

namespace engine::detail {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One wheel's working data for a step. Once grounded, f, l and normal are perpendicular unit
// vectors; impulses act at rApp, while slip velocity is read at rPoint.
struct Contact {
    WheelState* wheel = nullptr;
    bool grounded = false;
    float compression = 0;  // may pass the travel when bottomed out
    btVector3 up, point, normal, f, l, app;
    btVector3 rApp, rPoint;  // from the centre of mass
    btRigidBody* groundBody = nullptr;
    btVector3 groundVelocity{0, 0, 0};
    float load = 0;                // N
    float jx = 0, jy = 0, jn = 0;  // accumulated impulses along f, l, normal
    float jxCurve = 0;
    bool holdForward = false, holdSideways = false;
    float kf = 0, kl = 0;
};

btTransform mountTransform(const WheelSettings& s, const btTransform& bodyPose) {
    return bodyPose * btTransform(BulletConvert::toBt(s.mountRotation.normalized()),
                                  BulletConvert::toBt(s.mountPosition));
}

float spinInertia(const WheelSettings& s) {
    // A solid disc about its axle: mass 20 at radius 0.35 gives 0.5 * 20 * 0.1225 = 1.225.
    return 0.5f * s.mass * s.radius * s.radius;
}

// Spin after h seconds of net torque, with a brake that can stop but never reverse it.
float integrateSpin(float spin, float netTorque, float brake, float inertia, float h) {
    float free = spin + h * netTorque / inertia;
    float stop = h * brake / inertia;
    // With inertia 1, brake 50 and h = 0.1 the brake removes up to 5: a free spin of 10 becomes 5,
    // one of 4 becomes 0.
    if (std::fabs(free) <= stop) return 0.0f;
    return free - std::copysign(stop, free);
}

// The body's predicted velocity, which the passes push with trial impulses so that each sees the
// effect of earlier ones while the real body stays unchanged.
struct Scratch {
    btVector3 v, w, com;
    float invMass;
    btMatrix3x3 invInertia;

    btVector3 pointVelocity(const btVector3& r) const { return v + w.cross(r); }
    void apply(const btVector3& impulse, const btVector3& r) {
        v += impulse * invMass;
        w += invInertia * r.cross(impulse);
    }
    // Inverse effective mass along d: velocity change at rPoint per unit impulse at rApp.
    float inverseMass(const btVector3& d, const btVector3& rApp, const btVector3& rPoint) const {
        return invMass + d.dot((invInertia * rApp.cross(d)).cross(rPoint));
    }
};

}  // namespace

std::vector<float> WheelSolver::restLoads(const BodyRecord& body, const std::vector<WheelState*>& wheels) {
    std::vector<float> loads(wheels.size(), 0.0f);
    if (wheels.empty() || !body.isDynamic()) return loads;
    float weight = body.mass * body.body->getGravity().length();
    if (weight <= 0) return loads;
    // Minimum-norm loads w with sum w = W, sum w x = W xc, sum w z = W zc: w_i = a_i . lambda with
    // a_i = (1, x_i, z_i) and (sum a a^T) lambda = W (1, xc, zc).
    float cx = body.centerOfMass.x(), cz = body.centerOfMass.z();
    double m[3][3] = {};
    for (WheelState* w : wheels) {
        // Measured from the centre of mass, which makes the right-hand side (W, 0, 0). With left
        // and right even, two wheels 1 m ahead of it and two 3 m behind get 0.375 W and 0.125 W
        // each, which balances: 0.75 * 1 = 0.25 * 3.
        double a[3] = {1.0, w->settings.mountPosition.x - cx, w->settings.mountPosition.z - cz};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] += a[i] * a[j];
    }
    double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                 m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                 m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    double scale = std::max(1e-12, m[0][0] * m[1][1] * m[2][2]);
    // Wheels in one line, or fewer than three, leave the system without a single solution and fall
    // through to equal shares. The test is relative to the diagonal, so it does not depend on the
    // vehicle's size.
    if (wheels.size() >= 3 && std::fabs(det) > 1e-9 * scale) {
        // lambda = M^-1 (W, 0, 0): the first column of the inverse, times W.
        double l0 = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
        double l1 = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) / det;
        double l2 = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
        double sum = 0;
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            double a1 = wheels[i]->settings.mountPosition.x - cx,
                   a2 = wheels[i]->settings.mountPosition.z - cz;
            // A wheel cannot pull, so a negative share becomes 0 and the rest is scaled to add up
            // to the weight again.
            loads[i] = static_cast<float>(std::max(0.0, weight * (l0 + l1 * a1 + l2 * a2)));
            sum += loads[i];
        }
        if (sum > 0) {
            for (float& l : loads)
                l = static_cast<float>(l * weight / sum);
            return loads;
        }
    }
    std::fill(loads.begin(), loads.end(), weight / static_cast<float>(wheels.size()));
    return loads;
}

void WheelSolver::step(BodyRecord& body, const std::vector<WheelState*>& wheels, btCollisionWorld& world,
                       RayCaster& rays, std::uint32_t castMask, float dt, const UserDataOf& userDataOf) {
    if (wheels.empty() || dt <= 0) return;
    btRigidBody& rb = *body.body;
    const bool dynamic = body.isDynamic();
    const btTransform pose = body.pose();

    Scratch scratch;
    scratch.com = rb.getCenterOfMassPosition();
    scratch.invMass = rb.getInvMass();
    scratch.invInertia = rb.getInvInertiaTensorWorld();
    // Kept apart from scratch: the damper below reads the velocity at the start of the step, not
    // the predicted one.
    const btVector3 v0 = rb.getLinearVelocity(), w0 = rb.getAngularVelocity();
    // Contacts are solved against the velocity the body would have at the end of the step without them.
    scratch.v = v0;
    scratch.w = w0;
    if (dynamic) {
        scratch.v += (rb.getTotalForce() * scratch.invMass + rb.getGravity()) * dt;
        scratch.w += scratch.invInertia * rb.getTotalTorque() * dt;
    }

    std::vector<float> loads = restLoads(body, wheels);
    thread_local std::vector<Contact> contacts;
    contacts.assign(wheels.size(), Contact{});

    // Casts and suspension.
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelState& wheel = *wheels[i];
        const WheelSettings& s = wheel.settings;
        Contact& c = contacts[i];
        c.wheel = &wheel;
        btTransform mount = mountTransform(s, pose);
        c.up = mount.getBasis().getColumn(1);
        btMatrix3x3 steered =
            mount.getBasis() *
            btMatrix3x3(
                btQuaternion(btVector3(0, 1, 0), wheel.steerAngle * (std::numbers::pi_v<float> / 180.0f)));
        btVector3 forward = steered.getColumn(2);
        btVector3 right = steered.getColumn(0);
        const float travel = s.suspensionDistance, radius = s.radius;
        const btVector3 from = mount.getOrigin();

        const btCollisionObject* hitObject = nullptr;
        int child = -1;
        if (!s.sphereCast) {
            btVector3 to = from - c.up * (travel + radius);
            FilteredRayCallback cast(from, to, body.id, castMask, false);
            rays.cast(from, to, cast);
            if (cast.hasHit()) {
                hitObject = cast.m_collisionObject;
                child = cast.childIndex;
                // The ray ends at the bottom of the tyre at full droop. With travel 0.3, radius
                // 0.35 and a hit at fraction 0.8, compression is 0.65 - 0.52 = 0.13; a hit closer
                // to the mount can pass the travel.
                c.compression = travel + radius - cast.m_closestHitFraction * (travel + radius);
                c.point = cast.m_hitPointWorld;
                c.normal = cast.m_hitNormalWorld;
            }
        } else {
            // Keeps the sweep from having zero length when the suspension has no travel. Here the
            // fraction tracks the wheel's centre, so the radius drops out of the compression.
            float length = std::max(travel, 1e-3f);
            btVector3 to = from - c.up * length;
            btSphereShape sphere(radius);
            FilteredSweepCallback cast(from, to, body.id, castMask, false);
            world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cast, 0.0f);
            if (cast.hasHit()) {
                hitObject = cast.m_hitCollisionObject;
                child = cast.childIndex;
                c.compression = travel - cast.m_closestHitFraction * length;
                c.point = cast.m_hitPointWorld;
                c.normal = cast.m_hitNormalWorld;
            }
        }

        wheel.grounded = hitObject != nullptr;
        // Read before this step overwrites them; the damper needs the previous ground point.
        const bool hadGroundPoint = wheel.hasGroundPoint;
        const btVector3 lastGroundPoint = BulletConvert::toBt(wheel.groundPoint);
        if (!wheel.grounded) {
            wheel.compression = 0;
            // Clearing this stops the next landing from taking a ground speed from a point left
            // long ago.
            wheel.hasGroundPoint = false;
            wheel.hit = WheelHit{};
            continue;
        }
        c.grounded = true;
        if (c.normal.length2() < 1e-12f) c.normal = c.up;
        c.normal.normalize();
        if (c.normal.dot(c.up) < 0) c.normal = -c.normal;
        c.compression = std::max(0.0f, c.compression);
        // The spring and the drawn wheel stop at the travel; the excess stays in c.compression for
        // the bump term.
        wheel.compression = std::min(c.compression, travel);
        // Where the suspension axis meets the ground (for a ray, the hit point itself).
        const btVector3 groundPoint = from - c.up * (travel + radius - c.compression);
        wheel.groundPoint = BulletConvert::toEngine(groundPoint);
        wheel.hasGroundPoint = true;

        if (const btRigidBody* ground = btRigidBody::upcast(hitObject);
            ground && !ObjectTags::isFixed(*ground)) {
            c.groundVelocity = ground->getVelocityInLocalPoint(c.point - ground->getCenterOfMassPosition());
            if (!ground->isStaticOrKinematicObject()) c.groundBody = const_cast<btRigidBody*>(ground);
        }

        // Forward laid into the contact plane; if the normal runs along it nothing is left, and
        // the wheel's right axis supplies a direction.
        c.f = forward - c.normal * forward.dot(c.normal);
        if (c.f.length2() < 1e-8f) c.f = right.cross(c.normal);
        c.f.normalize();
        c.l = c.normal.cross(c.f);
        c.app = c.point + c.up * s.forceAppPointDistance;
        c.rApp = c.app - scratch.com;
        c.rPoint = c.point - scratch.com;

        // The damper reads the mount's speed towards the ground point under it, along the suspension
        // axis; the ground point's own speed comes from where the axis met the ground one step ago. Neither
        // depends on the contact normal. When the ground jumps under the wheel (an edge, a teleport) the
        // mount's speed over the ground is the limit.
        const btVector3 mountVelocity = v0 + w0.cross(from - scratch.com);
        const btVector3 groundPointVelocity =
            hadGroundPoint ? (groundPoint - lastGroundPoint) / dt : c.groundVelocity;
        const float limit = (mountVelocity - c.groundVelocity).length();
        // Positive while the suspension closes. Driving level at 2 m/s onto a 0.1 m step in 0.02 s
        // makes the ground point rise at 5 m/s, which the limit cuts to 2.
        float rate = std::clamp(-(mountVelocity - groundPointVelocity).dot(c.up), -limit, limit);
        // The rest load makes the target position the balance point: with travel 0.3 and target
        // 0.5, a compression of 0.15 has no spring term and carries exactly the rest load when
        // nothing moves.
        float force = s.spring * (wheel.compression - s.targetPosition * travel) + loads[i] + s.damper * rate;
        if (c.compression > travel) force += kBumpStiffness * s.spring * (c.compression - travel);
        c.load = std::max(0.0f, force);

        wheel.hit = WheelHit{};
        wheel.hit.point = BulletConvert::toEngine(c.point);
        wheel.hit.normal = BulletConvert::toEngine(c.normal);
        wheel.hit.forwardDir = BulletConvert::toEngine(c.f);
        wheel.hit.sidewaysDir = BulletConvert::toEngine(c.l);
        wheel.hit.force = c.load;
        wheel.hit.body = ObjectTags::body(*hitObject);
        wheel.hit.colliderUserData = userDataOf ? userDataOf(*hitObject, child) : 0;

        if (dynamic) {
            c.jn = c.load * dt;
            // All loads go into scratch before any slip is read, so the tyre pass sees the body as
            // supported.
            scratch.apply(c.normal * c.jn, c.rApp);
        }
    }

    // Tyre forces from the slip curves, all read from the same velocity so that no wheel's order biases
    // the body.
    for (Contact& c : contacts) {
        WheelState& wheel = *c.wheel;
        const WheelSettings& s = wheel.settings;
        const float inertia = spinInertia(s);
        const float brake = std::max(0.0f, wheel.brakeTorque);
        if (!c.grounded) {
            wheel.spin = integrateSpin(wheel.spin, wheel.motorTorque, brake, inertia, dt);
            continue;
        }
        btVector3 vc = scratch.pointVelocity(c.rPoint) - c.groundVelocity;
        float vx = vc.dot(c.f), vy = vc.dot(c.l);
        // Keeps the slip finite at a standstill, where dividing by the true speed would blow up.
        float floorSpeed = std::max(std::fabs(vx), kSlipFloor);
        float slipAngle = std::atan2(vy, floorSpeed);
        wheel.hit.sidewaysSlip = slipAngle;
        if (!dynamic) {
            wheel.spin = vx / s.radius;
            continue;
        }
        bool slow = std::sqrt(vx * vx + vy * vy) < kHoldSpeed;
        c.holdSideways = slow;
        // A driven wheel without brake is not held, or the motor could not pull away from rest.
        c.holdForward = slow && (brake > 0 || wheel.motorTorque == 0);
        c.kf = scratch.inverseMass(c.f, c.rApp, c.rPoint);
        c.kl = scratch.inverseMass(c.l, c.rApp, c.rPoint);

        const float peakX = std::max(s.forwardFriction.peak() * c.load, 1e-6f);
        const float peakY = std::max(s.sidewaysFriction.peak() * c.load, 1e-6f);
        float fy = c.holdSideways
                       ? 0.0f
                       : -std::copysign(s.sidewaysFriction.evaluate(slipAngle) * c.load, slipAngle);

        float fxSum = 0, fySum = 0, slip = 0;
        if (!c.holdForward) {
            const float h = dt / kSubsteps;
            // vx and fy stay fixed over the substeps; only the spin moves. Spin 30 at radius 0.35
            // is 10.5 m/s, and against vx = 10 gives slip 0.05.
            for (int k = 0; k < kSubsteps; ++k) {
                slip = (wheel.spin * s.radius - vx) / floorSpeed;
                float raw = std::copysign(s.forwardFriction.evaluate(slip) * c.load, slip);
                // Both directions share one friction ellipse: at 0.8 of each peak q is 1.28 and
                // both forces shrink to 0.88 of their size.
                float q = (raw / peakX) * (raw / peakX) + (fy / peakY) * (fy / peakY);
                float scale = q > 1 ? 1.0f / std::sqrt(q) : 1.0f;
                float fx = raw * scale;
                // The tyre force stiffens the spin: implicit in the slip, so the spin is stable at any step.
                float stiffness =
                    std::max(0.0f, s.forwardFriction.slope(slip) * c.load * scale) * s.radius / floorSpeed;
                float effective = inertia + h * stiffness * s.radius;
                wheel.spin =
                    integrateSpin(wheel.spin, wheel.motorTorque - fx * s.radius, brake, effective, h);
                fxSum += fx;
                fySum += fy * scale;
            }
            fxSum /= kSubsteps;
            fySum /= kSubsteps;
        } else {
            fySum = fy;
        }
        wheel.hit.forwardSlip = slip;
        c.jx = c.jxCurve = fxSum * dt;
        c.jy = fySum * dt;
    }

    // Friction may stop a sliding contact within the step but not reverse it; checked wheel by wheel
    // against the velocity the earlier wheels left.
    for (Contact& c : contacts) {
        if (!c.grounded || !dynamic) continue;
        btVector3 vc = scratch.pointVelocity(c.rPoint) - c.groundVelocity;
        float vx = vc.dot(c.f), vy = vc.dot(c.l);
        // With jy = -300, kl = 0.001 and vy = 0.2 the impulse would change the speed by 0.3 and
        // reverse it, so it is cut to -200.
        if (c.jy * vy < 0 && std::fabs(c.jy) * c.kl > std::fabs(vy)) c.jy = -vy / c.kl;
        // Only a locked wheel gets the forward limit; a turning one may drive the contact past its
        // present speed, as when the motor accelerates the body.
        bool locked = c.wheel->spin == 0 && c.wheel->brakeTorque > 0;
        if (locked && c.jx * vx < 0 && std::fabs(c.jx) * c.kf > std::fabs(vx)) c.jx = c.jxCurve = -vx / c.kf;
        scratch.apply(c.f * c.jx + c.l * c.jy, c.rApp);
    }

    // Low-speed holding: impulses that bring the held directions of each slow contact to rest, within the
    // friction ellipse; iterated because the wheels share one body.
    if (dynamic) {
        for (int iteration = 0; iteration < kHoldIterations; ++iteration) {
            for (Contact& c : contacts) {
                if (!c.grounded || (!c.holdSideways && !c.holdForward)) continue;
                const WheelSettings& s = c.wheel->settings;
                float maxX = std::max(s.forwardFriction.peak() * c.load * dt, 0.0f);
                float maxY = std::max(s.sidewaysFriction.peak() * c.load * dt, 0.0f);
                btVector3 vc = scratch.pointVelocity(c.rPoint) - c.groundVelocity;
                float jx = c.jx, jy = c.jy;
                // Adds what would stop the remaining velocity to the running total. The inverse
                // mass can drop to zero or below when the force point differs from the contact,
                // and that direction is then left alone.
                if (c.holdForward && c.kf > 0) jx -= vc.dot(c.f) / c.kf;
                if (c.holdSideways && c.kl > 0) jy -= vc.dot(c.l) / c.kl;
                float q = (maxX > 0 ? (jx / maxX) * (jx / maxX) : (jx != 0 ? 2.0f : 0.0f)) +
                          (maxY > 0 ? (jy / maxY) * (jy / maxY) : (jy != 0 ? 2.0f : 0.0f));
                // The total is limited, not the increment, so a later pass can take back what an
                // earlier one gave too much. A curve impulse along a direction that is not held
                // shrinks with it.
                if (q > 1) {
                    float scale = maxX > 0 || maxY > 0 ? 1.0f / std::sqrt(q) : 0.0f;
                    jx *= scale;
                    jy *= scale;
                }
                scratch.apply(c.f * (jx - c.jx) + c.l * (jy - c.jy), c.rApp);
                c.jx = jx;
                c.jy = jy;
            }
        }
    }

    for (Contact& c : contacts) {
        WheelState& wheel = *c.wheel;
        if (c.grounded && dynamic) {
            if (c.holdForward) {
                float vx = (scratch.pointVelocity(c.rPoint) - c.groundVelocity).dot(c.f);
                // A held wheel skipped the spin integration, so it gets its spin here: stopped by
                // the brake or rolling with the ground.
                wheel.spin = wheel.brakeTorque > 0 ? 0.0f : vx / wheel.settings.radius;
            }
            btVector3 impulse = c.normal * c.jn + c.f * c.jx + c.l * c.jy;
            rb.applyImpulse(impulse, c.rApp);
            if (c.groundBody) {
                c.groundBody->activate(true);
                c.groundBody->applyImpulse(-impulse, c.app - c.groundBody->getCenterOfMassPosition());
            }
        }
        // fmod keeps the sign, so a reversing wheel can land below zero: 0.01 - 0.02 gives -0.01,
        // which wraps to about 6.273.
        wheel.spinAngle = std::fmod(wheel.spinAngle + wheel.spin * dt, kTwoPi);
        if (wheel.spinAngle < 0) wheel.spinAngle += kTwoPi;
    }
}

PhysicsPose WheelSolver::wheelPose(const WheelState& wheel, const btTransform& bodyPose) {
    const WheelSettings& s = wheel.settings;
    btTransform mount = mountTransform(s, bodyPose);
    btVector3 up = mount.getBasis().getColumn(1);
    // Uses the compression stored by the last step: with travel 0.3 and compression 0.13 the
    // centre sits 0.17 below the mount.
    btVector3 centre = mount.getOrigin() - up * (s.suspensionDistance - wheel.compression);
    // Read right to left: the wheel spins about its axle, is then steered about up and last placed
    // by the mount. Steering before the spin would make the axle wobble as the wheel turns.
    btQuaternion rotation =
        mount.getRotation() *
        btQuaternion(btVector3(0, 1, 0), wheel.steerAngle * (std::numbers::pi_v<float> / 180.0f)) *
        btQuaternion(btVector3(1, 0, 0), wheel.spinAngle);
    return {BulletConvert::toEngine(centre), BulletConvert::toEngine(rotation.normalized())};
}

}  // namespace engine::detail
