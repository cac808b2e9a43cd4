/*
 * Keeps a PhysicsScene in step with the scene's components. Enabled bodies and colliders become
 * scene bodies, and the collider ids stored as userData lead from hits and trigger events back to
 * components. A physics step makes missing wheels, pushes transforms moved by code into the scene,
 * steps it, writes the dynamic poses back and then sends trigger events. Between steps,
 * afterFixedSteps() puts interpolated poses on the transforms. Both writers record in moving_ what
 * they wrote, so the next push can tell a move made by code from their own.
 */
#include "engine/physics/PhysicsSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
// Squared distance below 1e-12 means less than 1e-6 apart. The dot product is the cosine of half
// the angle between the rotations, so the limit is about 0.16 degrees; abs() is needed because q
// and -q are the same rotation.
bool samePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) {
    return (a - b).sqrMagnitude() < 1e-12f && std::abs(Quaternion::dot(qa, qb)) > 1.f - 1e-6f;
}

// A mirrored object has negative scale, which would otherwise give negative sizes and radii.
Vector3 absScale(Vector3 s) {
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// The collider's shape in the body's space, with the collider object's scale applied.
ColliderDesc placedShape(const Collider& c, const Transform& bodyT) {
    ColliderDesc d = c.shape();
    const Transform& t = c.transform();
    // A body's pose holds only position and rotation, so the world scale, parents included, has to
    // be worked into the shape itself.
    Vector3 s = absScale(t.lossyScale());
    switch (d.shape) {
        case ColliderShape::Box:
            d.size = Vector3::scale(d.size, s);
            break;
        case ColliderShape::Sphere:
            // A sphere can't be stretched, so the largest axis wins: scale (1, 2, 3) triples the
            // radius.
            d.radius *= std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Capsule: {
            // Direction 0 is x, 2 is z and anything else y. The height scales along that axis, the
            // radius by the larger of the other two: for y and scale (2, 3, 1), height times 3 and
            // radius times 2.
            float axis = d.direction == 0 ? s.x : d.direction == 2 ? s.z : s.y;
            float across = d.direction == 0   ? std::max(s.y, s.z)
                           : d.direction == 2 ? std::max(s.x, s.y)
                                              : std::max(s.x, s.z);
            d.radius *= across;
            d.height *= axis;
            break;
        }
        case ColliderShape::ConvexMesh:
        case ColliderShape::TriangleMesh:
            for (auto& v : d.vertices)
                v = Vector3::scale(v, s);
            break;
        case ColliderShape::HeightField:
            d.cellSize.x *= s.x;
            d.cellSize.z *= s.z;
            for (auto& h : d.heights)
                h *= s.y;
            break;
    }
    Quaternion inv = Quaternion::inverse(bodyT.rotation());
    Quaternion rel = inv * t.rotation();
    Vector3 relPos = inv * (t.position() - bodyT.position());
    // For an unrotated child 2 m along x from an unrotated body, center (0, 1, 0) with y scale 3
    // ends up at (2, 3, 0). For a static, bodyT is the collider's own transform, so only the
    // scaled center remains.
    d.center = relPos + rel * Vector3::scale(d.center, s);
    d.rotation = rel * d.rotation;
    d.isTrigger = c.isTrigger;
    d.userData = c.colliderId();
    return d;
}

// The body check is made on the children, not on o, since the walk starts at an object that has a
// RigidBody itself. An inactive object cuts off everything below it.
void collectColliders(SceneObject& o, std::vector<Collider*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto* c : o.getComponents<Collider>())
        if (c->enabled()) out.push_back(c);
    for (auto* child : o.children())
        if (!child->getComponent<RigidBody>()) collectColliders(*child, out);
}

void sendTrigger(SceneObject& o, Collider& other, bool entered) {
    if (!o.activeInHierarchy()) return;
    // Handlers may add or remove components. The count taken first keeps newcomers from getting
    // this event, and the check against the current size keeps the index in range after a removal.
    auto comps = o.components().size();
    for (std::size_t i = 0; i < comps && i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        World::guarded(c, entered ? "onTriggerEnter" : "onTriggerExit", [&] {
            if (entered)
                c.onTriggerEnter(other);
            else
                c.onTriggerExit(other);
        });
    }
}
}  // namespace

PhysicsSystem& PhysicsSystem::instance() {
    // Allocated once and never deleted, so destructors that run at program exit can still call in.
    static PhysicsSystem* system = new PhysicsSystem();
    return *system;
}

PhysicsSystem::PhysicsSystem() : scene_(std::make_unique<PhysicsScene>()) {
    Runtime::addSystem(this);
}

void PhysicsSystem::reset() {
    PhysicsSystem& s = instance();
    s.colliders_.clear();
    // staticsOn_ is the record of which transforms are watched, so the flags are cleared before
    // the map is. Its keys are raw pointers: the transforms must still be alive here.
    // nextColliderId_ keeps counting, so no id is handed out twice.
    for (auto& [t, ids] : s.staticsOn_)
        t->setWatched(false);
    s.staticsOn_.clear();
    s.statics_.clear();
    s.moving_.clear();
    s.wheels_.clear();
    s.scene_ = std::make_unique<PhysicsScene>();
}

Collider* PhysicsSystem::colliderById(std::uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::buildBody(RigidBody& rb) {
    // Wheels sit on the old body, so they are released before it is destroyed. The next
    // physicsStep() makes them again through ensure().
    for (auto& w : wheels_)
        if (WheelCollider* wc = w.get(); wc && wc->attachedRigidBody() == &rb) wc->release();
    if (rb.body_) scene_->destroyBody(rb.body_);
    // Cleared at once, so that an early return below leaves an empty id, which the step loops
    // skip.
    rb.body_ = {};
    std::vector<Collider*> colliders;
    collectColliders(rb.object(), colliders);
    BodyDesc desc;
    desc.name = rb.object().path();
    desc.type = rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    desc.position = rb.transform().position();
    desc.rotation = rb.transform().rotation();
    desc.mass = rb.mass;
    desc.drag = rb.drag;
    desc.angularDrag = rb.angularDrag;
    desc.useGravity = rb.useGravity;
    desc.friction = rb.friction;
    desc.layer = rb.object().layer();
    if (rb.customCenterOfMass_) desc.centerOfMass = rb.centerOfMass_;
    for (auto* c : colliders) {
        // A body can reach a collider before that collider's own colliderEnabled() has run, so the
        // id may have to be given here.
        if (!c->id_) {
            c->id_ = nextColliderId_++;
            colliders_[c->id_] = Handle<Collider>(c);
        }
        // A collider that stood alone until a body appeared above it still has a static body, and
        // would be in the scene twice if that stayed.
        if (auto it = statics_.find(c->id_); it != statics_.end()) removeStatic(it);
        desc.colliders.push_back(placedShape(*c, rb.transform()));
    }
    if (desc.colliders.empty()) {
        Log::warning("Rigid body on '" + desc.name + "' has no collider and is left out of the physics");
        return;
    }
    rb.body_ = scene_->createBody(desc);
    if (!rb.body_) return;
    // One entry per body: a rebuild replaces the old one. Starting from the current pose keeps the
    // next push from seeing a move.
    std::erase_if(moving_, [&](const Moving& m) { return m.body.get() == &rb || !m.body; });
    moving_.push_back({Handle<RigidBody>(&rb), rb.transform().position(), rb.transform().rotation()});
}

BodyId PhysicsSystem::buildStatic(Collider& c) {
    BodyDesc desc;
    desc.name = c.object().path();
    desc.type = BodyType::Static;
    desc.position = c.transform().position();
    desc.rotation = c.transform().rotation();
    desc.layer = c.object().layer();
    desc.colliders.push_back(placedShape(c, c.transform()));
    return scene_->createBody(desc);
}

void PhysicsSystem::bodyEnabled(RigidBody& rb) {
    buildBody(rb);
}

void PhysicsSystem::bodyDisabled(RigidBody& rb) {
    // The same order as in buildBody(): wheels first, then the body they are attached to.
    for (auto& w : wheels_)
        if (WheelCollider* wc = w.get(); wc && wc->attachedRigidBody() == &rb) wc->release();
    if (rb.body_) scene_->destroyBody(rb.body_);
    rb.body_ = {};
    std::erase_if(moving_, [&](const Moving& m) { return m.body.raw() == &rb || !m.body; });
}

void PhysicsSystem::colliderEnabled(Collider& c) {
    // The id is given once and kept through disabling and enabling again; colliderDisabled()
    // leaves the colliders_ entry in place.
    if (!c.id_) {
        c.id_ = nextColliderId_++;
        colliders_[c.id_] = Handle<Collider>(&c);
    }
    if (RigidBody* rb = c.attachedRigidBody()) {
        // Colliders of a body are part of its shape; a body built already takes the newcomer in.
        if (rb->body_) buildBody(*rb);
        return;
    }
    BodyId body = buildStatic(c);
    if (body) addStatic(c, body);
}

void PhysicsSystem::addStatic(Collider& c, BodyId body) {
    Transform& t = c.transform();
    t.setWatched(true);
    // Pose and version are stored together, so a later listing of the transform with the same
    // version is skipped.
    statics_[c.id_] = {Handle<Collider>(&c), &t, body, t.position(), t.rotation(), t.worldVersion()};
    // Several colliders can share one object, hence a list of ids per transform.
    staticsOn_[&t].push_back(c.id_);
}

// The iterator's key and value are read up to the last line, so the statics_ entry is erased last.
// The caller's iterator is invalid afterwards.
void PhysicsSystem::removeStatic(std::unordered_map<std::uint64_t, StaticBody>::iterator it) {
    scene_->destroyBody(it->second.body);
    Transform* t = it->second.transform;
    if (auto on = staticsOn_.find(t); on != staticsOn_.end()) {
        std::erase(on->second, it->first);
        if (on->second.empty()) {
            // The transform outlives its colliders' entries (they go on disable or destroy).
            t->setWatched(false);
            staticsOn_.erase(on);
        }
    }
    statics_.erase(it);
}

void PhysicsSystem::colliderDisabled(Collider& c) {
    // A static loses its own body. A collider of a rigid body makes that body rebuild, but only
    // while the body is active, since otherwise a disabled object would get a new body.
    if (auto it = statics_.find(c.id_); it != statics_.end()) {
        removeStatic(it);
    } else if (RigidBody* rb = c.attachedRigidBody();
               rb && rb->body_ && rb->isActiveAndEnabled() && rb->object().activeInHierarchy()) {
        // The collider is already out of the body's collider set (disabled or inactive): rebuild without it.
        buildBody(*rb);
    }
}

void PhysicsSystem::colliderDestroyed(Collider& c) {
    // Ids start at 1, so a collider that was never enabled still has 0 and both lookups find
    // nothing.
    if (auto it = statics_.find(c.id_); it != statics_.end()) removeStatic(it);
    colliders_.erase(c.id_);
}

void PhysicsSystem::wheelEnabled(WheelCollider& w) {
    // Removing the wheel before adding it keeps it listed once; entries of dead wheels go at the
    // same time.
    std::erase_if(wheels_, [&](auto& h) { return !h || h.get() == &w; });
    wheels_.emplace_back(&w);
    // This may fail while the rigid body has not been built yet; physicsStep() tries again before
    // each step.
    w.ensure();
}

void PhysicsSystem::wheelDisabled(WheelCollider& w) {
    w.release();
    std::erase_if(wheels_, [&](auto& h) { return !h || h.get() == &w; });
}

void PhysicsSystem::bodyMoved(RigidBody& rb) {
    for (auto& m : moving_)
        if (m.body.get() == &rb) {
            // The pose now counts as already written, so the next push does not send it to the
            // scene again.
            m.lastPosition = rb.transform().position();
            m.lastRotation = rb.transform().rotation();
        }
}

void PhysicsSystem::pushMovedTransforms() {
    for (auto& m : moving_) {
        RigidBody* rb = m.body.get();
        if (!rb || !rb->body_) continue;
        Transform& t = rb->transform();
        // A kinematic body follows its transform, so its pose is sent every step. A dynamic body
        // is driven by the scene, and its transform is sent only if code changed it since the last
        // write; otherwise the interpolated pose would be fed back into the simulation.
        if (rb->isKinematic) {
            scene_->movePose(rb->body_, t.position(), t.rotation());
        } else if (!samePose(t.position(), t.rotation(), m.lastPosition, m.lastRotation)) {
            scene_->setPose(rb->body_, t.position(), t.rotation());
        }
    }
    // Track scenes hold hundreds of static colliders that never move: only those whose transforms may
    // have changed are looked at.
    for (Transform* t : Transform::takeChangedWatched()) {
        const std::uint64_t version = t->worldVersion();  // read fresh, so its next change lists it again
        auto on = staticsOn_.find(t);
        if (on == staticsOn_.end()) continue;
        for (std::uint64_t id : on->second) {
            StaticBody& s = statics_.at(id);
            if (version == s.version) continue;
            // The version advances even if the pose turns out the same, while position and
            // rotation stay those last sent. Tiny moves therefore add up: three of 0.4e-6 m reach
            // 1.2e-6 and are pushed.
            s.version = version;
            Vector3 p = t->position();
            Quaternion q = t->rotation();
            if (!samePose(p, q, s.position, s.rotation)) {
                scene_->setPose(s.body, p, q);
                s.position = p;
                s.rotation = q;
            }
        }
    }
}

void PhysicsSystem::physicsStep(float dt) {
    std::erase_if(moving_, [](const Moving& m) { return !m.body; });
    // Wheels need a live body and must exist before the step to take part in it.
    for (auto& w : wheels_)
        if (WheelCollider* wc = w.get()) wc->ensure();
    pushMovedTransforms();
    scene_->step(dt);
    for (auto& m : moving_) {
        RigidBody* rb = m.body.get();
        if (!rb || !rb->body_ || rb->isKinematic) continue;
        PhysicsPose p = scene_->pose(rb->body_);
        rb->transform().setPositionAndRotation(p.position, p.rotation);
        // Read back from the transform instead of taken from p, because the next push compares
        // with what the transform returns, rounding included.
        m.lastPosition = rb->transform().position();
        m.lastRotation = rb->transform().rotation();
    }
    // Last, so that handlers see the poses of this step, and so that bodies they enable or disable
    // don't change moving_ during the loops above.
    dispatchTriggers();
}

void PhysicsSystem::afterFixedSteps() {
    float alpha = Runtime::fixedStepAlpha();
    for (auto& m : moving_) {
        RigidBody* rb = m.body.get();
        // Kinematic bodies are left alone because their transform is the source of the pose, not
        // its result.
        if (!rb || !rb->body_ || rb->isKinematic || !rb->interpolate) continue;
        PhysicsPose p = scene_->interpolatedPose(rb->body_, alpha);
        rb->transform().setPositionAndRotation(p.position, p.rotation);
        m.lastPosition = rb->transform().position();
        m.lastRotation = rb->transform().rotation();
    }
}

void PhysicsSystem::dispatchTriggers() {
    auto events = scene_->triggerEvents();
    for (const TriggerEvent& e : events) {
        bool entered = e.kind == TriggerEvent::Kind::Entered;
        // Handlers may destroy either collider, so both are held by handle and checked again
        // before each further call.
        Handle<Collider> trigger(colliderById(e.triggerUserData));
        Handle<Collider> other(colliderById(e.otherUserData));
        if (!trigger || !other) continue;
        auto deliver = [&](Handle<Collider>& self, Handle<Collider>& to) {
            if (!self || !to) return;
            SceneObject& o = self->object();
            sendTrigger(o, *to, entered);
            if (!self || !to) return;
            // A collider on a child also reports to the object of its rigid body. If both are the
            // same object, it is told only once.
            if (RigidBody* rb = self->attachedRigidBody(); rb && &rb->object() != &o)
                sendTrigger(rb->object(), *to, entered);
        };
        deliver(trigger, other);
        deliver(other, trigger);
    }
}

std::optional<PhysicsHit> PhysicsSystem::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, const RigidBody* ignore) {
    QueryFilter f;
    // The conversion keeps the bits, so the default -1 becomes 0xFFFFFFFF, every layer.
    // hitTriggers stays false, so triggers are not hit.
    f.layerMask = std::uint32_t(layerMask);
    if (ignore) f.ignoreBody = ignore->bodyId();
    auto hit = scene().raycast(origin, direction, maxDistance, f);
    if (!hit) return std::nullopt;
    PhysicsHit out;
    out.collider = instance().colliderById(hit->colliderUserData);
    // Null for a static collider, and also when the id no longer leads to a live collider.
    out.rigidBody = out.collider ? out.collider->attachedRigidBody() : nullptr;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    return out;
}

}  // namespace engine
