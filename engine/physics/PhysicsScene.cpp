/*
 * Runs rigid bodies, triggers and wheels in a Bullet world behind slot-and-generation handles.
 * createBody checks a BodyDesc, builds a BodyRecord with its Bullet objects and adds them to the
 * world; later calls look the record up through Impl::find. step works in a fixed order: save
 * poses, apply drag, move trigger objects, solve wheels, simulate, then read poses back and gather
 * trigger events. Bullet places a body at its centre of mass, so poses pass through the record's
 * offset on the way in.
 */
#include "engine/physics/PhysicsScene.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.hpp"
#include "engine/physics/detail/BodyBuilder.hpp"
#include "engine/physics/detail/BodyRecord.hpp"
#include "engine/physics/detail/BulletConvert.hpp"
#include "engine/physics/detail/FilteredCallback.hpp"
#include "engine/physics/detail/LayerOverlapFilter.hpp"
#include "engine/physics/detail/ObjectTags.hpp"
#include "engine/physics/detail/RayCaster.hpp"
#include "engine/physics/detail/StepWorld.hpp"
#include "engine/physics/detail/TriggerTracker.hpp"
#include "engine/physics/detail/WheelSolver.hpp"
#include "engine/physics/detail/WheelState.hpp"

namespace engine {

using detail::BodyBuilder;
using detail::BodyRecord;
using detail::BulletConvert;
using detail::ObjectTags;
using detail::WheelState;

namespace {

// Longer casts are cut to this length, so even an infinite maxDistance yields a finite end point.
constexpr float kMaxCastDistance = 1e5f;

// One entry of a handle table. item is null while the slot is free; generation outlives the item
// so that old handles stop matching after reuse.
template <typename T>
struct Slot {
    std::uint32_t generation = 0;
    std::unique_ptr<T> item;
};

// Screens caller input: a NaN or infinity in a position or velocity would spread through later
// steps.
bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Holds the Bullet objects and the handle tables. Members are built in declaration order and
// destroyed in reverse, and several hold raw pointers to earlier ones, so their order must be
// kept.
struct PhysicsScene::Impl {
    // Bullet's pools are made and touched up front (4,096 contacts and pair algorithms: 4.4 MB); a track
    // has a few dozen of each at a time. Past the pool Bullet takes them from the heap, so nothing is
    // ever refused.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    // Has to come first: the dispatcher and the world are given its raw pointer.
    std::unique_ptr<btDefaultCollisionConfiguration> config =
        std::make_unique<btDefaultCollisionConfiguration>(poolSizes());
    std::unique_ptr<btCollisionDispatcher> dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    std::unique_ptr<btDbvtBroadphase> broadphase = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver =
        std::make_unique<btSequentialImpulseConstraintSolver>();
    // Uses the four objects above without owning them, so it must be declared after them.
    std::unique_ptr<detail::StepWorld> world =
        std::make_unique<detail::StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    detail::RayCaster rays{*world};
    detail::LayerOverlapFilter filter;
    detail::TriggerTracker triggers;

    // Records sit behind unique_ptr, so a BodyRecord pointer survives growth of this vector; a
    // reference to a Slot does not.
    std::vector<Slot<BodyRecord>> bodies;
    std::vector<std::uint32_t> freeBodies;
    // Slots of the dynamic and kinematic bodies, ascending: the per-step loops skip the (many) statics.
    std::vector<std::uint32_t> movingSlots;
    std::vector<Slot<WheelState>> wheels;
    std::vector<std::uint32_t> freeWheels;
    // Bit b of layerMasks[a] says whether layers a and b collide; setLayerCollision keeps both
    // directions equal.
    std::uint32_t layerMasks[32];
    std::vector<TriggerEvent> events;
    std::string lastError;
    long long steps = 0;
    int fixedLeavesBuilt = 0;  // leaves of the broadphase's tree of unmoving objects when last rebuilt
    int liveBodies = 0;
    // Reused for each body's wheels, so that a step need not allocate a new list.
    std::vector<WheelState*> wheelScratch;

    Impl() {
        // Each layer starts out colliding with all 32.
        std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
        world->setGravity(btVector3(0, -9.81f, 0));
        world->getPairCache()->setOverlapFilterCallback(&filter);
        // Only moving bodies refresh their bounds; teleports refresh their own.
        world->setForceUpdateAllAabbs(false);
    }

    // bodies is declared after world and so is destroyed before it; the Bullet objects have to
    // leave the world here, while both still exist.
    ~Impl() {
        for (Slot<BodyRecord>& s : bodies) {
            if (s.item) removeFromWorld(*s.item);
        }
    }

    // Null for a default handle, a slot out of range, a freed slot or an outdated generation. A
    // handle {3, 1} finds nothing once its body is destroyed, and still nothing when slot 3 is
    // reused with generation 2.
    BodyRecord* find(BodyId id) const {
        if (!id.valid() || id.slot >= bodies.size()) return nullptr;
        const Slot<BodyRecord>& s = bodies[id.slot];
        return s.generation == id.generation ? s.item.get() : nullptr;
    }
    WheelState* find(WheelId id) const {
        if (!id.valid() || id.slot >= wheels.size()) return nullptr;
        const Slot<WheelState>& s = wheels[id.slot];
        return s.generation == id.generation ? s.item.get() : nullptr;
    }

    // Bullet's broadphase moves new objects into its tree of unmoving objects one insertion at a time,
    // which for a scene's hundreds of statics laid out along a road makes a tree some sixty levels deep
    // that every ray (four wheels a step) walks. Rebuild it top-down once a good number came in; a few
    // at a time (a static moved by code goes out and comes back) keep the shape. Removals keep it too.
    void rebalanceFixedTree() {
        btDbvt& fixed = broadphase->m_sets[1];
        // After removals only the baseline drops, so later growth is measured from the smaller
        // tree.
        if (fixed.m_leaves < fixedLeavesBuilt) {
            // The tree must grow by 16 leaves or an eighth, whichever is more: from 80 leaves it
            // is rebuilt at 96, from 400 at 450.
            fixedLeavesBuilt = fixed.m_leaves;
        } else if (fixed.m_leaves >= fixedLeavesBuilt + std::max(16, fixedLeavesBuilt / 8)) {
            // Top-down splits all the way (Bullet's default finishes the last 128 leaves bottom-up, which
            // costs tens of millions of instructions for one rebuild).
            fixed.optimizeTopDown(8);
            fixedLeavesBuilt = fixed.m_leaves;
        }
    }

    // The text stays in lastError until the next refusal; a later success does not clear it.
    void refuse(const std::string& text) {
        lastError = "physics: " + text;
        Log::error(lastError);
    }

    // The layer as a single bit, so layer 5 gives 32. The shift needs a layer of 0..31.
    int group(const BodyRecord& r) const { return static_cast<int>(1u << r.layer); }
    int mask(const BodyRecord& r) const { return static_cast<int>(layerMasks[r.layer]); }

    // Trigger objects share the body's group and mask. Bounds are reported last because the
    // broadphase proxies exist only once the objects have been added.
    void addToWorld(BodyRecord& r) {
        world->addRigidBody(r.body.get(), group(r), mask(r));
        for (detail::AttachedTrigger& t : r.triggers)
            world->addCollisionObject(t.object.get(), group(r), mask(r));
        fixedBoundsChanged(r);
    }
    void removeFromWorld(BodyRecord& r) {
        // Must come before the removals, which take away the proxies that hold the bounds.
        fixedBoundsChanged(r);
        for (detail::AttachedTrigger& t : r.triggers)
            world->removeCollisionObject(t.object.get());
        world->removeRigidBody(r.body.get());
    }
    // The ray caster keeps fixed objects by region: tell it where a static body's objects are.
    void fixedBoundsChanged(const BodyRecord& r) {
        if (r.type != BodyType::Static) return;
        auto tell = [this](const btCollisionObject& o) {
            // An object outside the world has no proxy and is skipped.
            if (const btBroadphaseProxy* p = o.getBroadphaseHandle())
                rays.fixedChanged(p->m_aabbMin, p->m_aabbMax);
        };
        tell(*r.body);
        for (const detail::AttachedTrigger& t : r.triggers)
            tell(*t.object);
    }

    // Attached triggers are collision objects of their own that Bullet does not move with the
    // body, so each is placed at the body's pose times the collider's local transform.
    void syncAttached(BodyRecord& r) {
        if (r.triggers.empty()) return;
        btTransform pose = r.pose();
        for (detail::AttachedTrigger& t : r.triggers) {
            t.object->setWorldTransform(pose * r.colliders[t.collider].local);
            world->updateSingleAabb(t.object.get());
        }
    }

    // Has to run after canSleep or the wheel list changes, as the state depends on both. It also
    // wakes the body.
    void refreshActivation(BodyRecord& r) {
        if (!r.isDynamic()) return;
        bool sleepy = r.canSleep && r.wheels.empty();
        // forceActivationState is needed because setActivationState does not leave
        // DISABLE_DEACTIVATION.
        r.body->forceActivationState(sleepy ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        r.body->setDeactivationTime(0);
    }

    // The flag stops Bullet from assigning world gravity when the body is added or the world's
    // gravity changes; the body's own gravity must be zeroed as well, since it may already be set.
    void applyGravitySetting(BodyRecord& r) {
        if (r.useGravity) {
            r.body->setFlags(r.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r.body->setGravity(r.isDynamic() ? world->getGravity() : btVector3(0, 0, 0));
        } else {
            r.body->setFlags(r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.body->setGravity(btVector3(0, 0, 0));
        }
    }

    std::uint64_t userDataOf(const btCollisionObject& object, int child) const {
        const BodyRecord* r = find(ObjectTags::body(object));
        if (!r) return 0;
        // A trigger object carries its collider index in its tag. The main body is tagged -1, so
        // there the child shape that was hit decides.
        int collider =
            ObjectTags::collider(object) >= 0 ? ObjectTags::collider(object) : r->colliderOfChild(child);
        return r->colliderUserData(collider);
    }

    // bodyPose is the pose of the body's origin. A teleport also resets the saved poses, while a
    // plain move leaves them for step to update.
    void setBulletTransform(BodyRecord& r, const btTransform& bodyPose, bool teleport) {
        // Called for the old place here and for the new one at the end, so the ray caster hears
        // about both regions.
        fixedBoundsChanged(r);
        btTransform t = bodyPose * r.offset;
        r.body->setWorldTransform(t);
        if (teleport) {
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // and world transforms; closing the gap keeps a teleport from counting as very fast
            // motion.
            r.body->setInterpolationWorldTransform(t);
            if (r.type == BodyType::Kinematic) {
                r.body->setLinearVelocity(btVector3(0, 0, 0));
                r.body->setAngularVelocity(btVector3(0, 0, 0));
            }
            r.current = BulletConvert::toEngine(bodyPose);
            // Equal poses stop interpolatedPose from sweeping the body across the jump.
            r.previous = r.current;
        }
        if (r.isDynamic()) r.body->activate(true);
        world->updateSingleAabb(r.body.get());
        syncAttached(r);
        fixedBoundsChanged(r);
    }

    // Switches between dynamic and kinematic only. Static is excluded both ways, because a static
    // body has no computed inertia and no entry in movingSlots.
    void setType(BodyRecord& r, BodyType type) {
        if (r.type == type || r.type == BodyType::Static || type == BodyType::Static) return;
        // Taking the body out drops the pairs made for its old type; addToWorld puts it back once
        // the new state is complete.
        removeFromWorld(r);
        r.type = type;
        if (type == BodyType::Kinematic) {
            // Bullet treats mass 0 as immovable. r.mass and r.localInertia keep the real values
            // for a switch back.
            r.body->setMassProps(0, btVector3(0, 0, 0));
            r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            r.body->setLinearVelocity(btVector3(0, 0, 0));
            r.body->setAngularVelocity(btVector3(0, 0, 0));
            r.body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            r.body->setCollisionFlags(r.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            r.body->setMassProps(r.mass, r.localInertia);
            // setMassProps changes only the local inertia; the world-space tensor has to be
            // recomputed from it.
            r.body->updateInertiaTensor();
            refreshActivation(r);
        }
        // Leaves no gap between the transforms that could be read as motion after the switch.
        r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
        applyGravitySetting(r);
        addToWorld(r);
        world->updateSingleAabb(r.body.get());
    }

    std::optional<RaycastHit> hitFrom(const btCollisionObject* object, const btVector3& point,
                                      const btVector3& normal, float distance, int child) const {
        if (!object) return std::nullopt;
        RaycastHit hit;
        hit.point = BulletConvert::toEngine(point);
        // A degenerate normal becomes straight up, because normalising it would divide by about
        // zero.
        btVector3 n = normal.length2() > 1e-12f ? normal.normalized() : btVector3(0, 1, 0);
        hit.normal = BulletConvert::toEngine(n);
        hit.distance = distance;
        hit.body = ObjectTags::body(*object);
        hit.colliderUserData = userDataOf(*object, child);
        return hit;
    }
};

PhysicsScene::PhysicsScene() : impl_(std::make_unique<Impl>()) {}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
PhysicsScene::~PhysicsScene() = default;

// Advances the world by exactly dt; the caller chooses the step length.
void PhysicsScene::step(float dt) {
    Impl& m = *impl_;
    // Written as a negation so that NaN is rejected too. A rejected step leaves poses and events
    // as they were.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    m.events.clear();
    // A static body's previous pose always equals its current one (every move of it is a teleport).
    for (std::uint32_t slot : m.movingSlots) {
        BodyRecord& r = *m.bodies[slot].item;
        // Saved before simulating, so previous and current span this step for interpolation.
        r.previous = r.current;
        // Sleeping bodies are skipped, as they have no motion to damp.
        if (r.isDynamic() && r.body->isActive()) {
            // drag as velocity *= 1 / (1 + drag * dt), the convention the game was tuned with
            if (r.drag > 0) r.body->setLinearVelocity(r.body->getLinearVelocity() / (1.0f + r.drag * dt));
            // With angularDrag 0.05 and dt 0.02 the spin is divided by 1.001. Dividing cannot
            // reverse the direction, however large the drag.
            if (r.angularDrag > 0) {
                r.body->setAngularVelocity(r.body->getAngularVelocity() / (1.0f + r.angularDrag * dt));
            }
        }
        // Dynamic bodies moved during the last simulation, so their trigger objects catch up
        // before overlaps are tested again.
        m.syncAttached(r);
    }
    auto userDataOf = [&m](const btCollisionObject& o, int child) { return m.userDataOf(o, child); };
    // A separate loop, so drag and trigger placement are finished for all moving bodies before the
    // first wheel is solved.
    for (std::uint32_t slot : m.movingSlots) {
        BodyRecord& r = *m.bodies[slot].item;
        if (r.wheels.empty()) continue;
        // The body lists wheel slots while the solver takes pointers, so they are gathered here.
        m.wheelScratch.clear();
        for (std::uint32_t w : r.wheels)
            m.wheelScratch.push_back(m.wheels[w].item.get());
        // Runs before stepSimulation so that what the solver does to the bodies counts in this
        // same step.
        detail::WheelSolver::step(r, m.wheelScratch, *m.world, m.rays, m.layerMasks[r.layer], dt, userDataOf);
    }
    // With 0 substeps Bullet takes dt as one step and does not accumulate or split time itself.
    m.world->stepSimulation(dt, 0, dt);
    m.rebalanceFixedTree();
    // Bullet refreshes bounds only at the start of a step; casts made before the next one need them now.
    m.world->updateAabbs();
    for (std::uint32_t slot : m.movingSlots) {
        BodyRecord& r = *m.bodies[slot].item;
        // Read back as the body's own pose rather than Bullet's centre-of-mass transform.
        r.current = BulletConvert::toEngine(r.pose());
    }
    // Ids are resolved through find at this moment, so one whose body is gone gives null.
    m.triggers.update(
        *m.dispatcher, [&m](BodyId id) -> const BodyRecord* { return m.find(id); }, m.events);
    ++m.steps;
}

long long PhysicsScene::stepCount() const {
    return impl_->steps;
}

void PhysicsScene::setGravity(Vector3 gravity) {
    Impl& m = *impl_;
    m.world->setGravity(BulletConvert::toBt(gravity));
    // Bullet's setGravity passes over sleeping bodies, so the value is applied to each body here,
    // and dynamic ones are woken to respond to it.
    for (Slot<BodyRecord>& s : m.bodies) {
        if (s.item) {
            m.applyGravitySetting(*s.item);
            if (s.item->isDynamic()) s.item->body->activate(true);
        }
    }
}

Vector3 PhysicsScene::gravity() const {
    return BulletConvert::toEngine(impl_->world->getGravity());
}

void PhysicsScene::setLayerCollision(int a, int b, bool collide) {
    Impl& m = *impl_;
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both directions change together: for layers 2 and 5, bit 5 of mask 2 and bit 2 of mask 5.
    if (collide) {
        m.layerMasks[a] |= 1u << b;
        m.layerMasks[b] |= 1u << a;
    } else {
        m.layerMasks[a] &= ~(1u << b);
        m.layerMasks[b] &= ~(1u << a);
    }
    // Re-adding drops pairs the new masks forbid.
    for (Slot<BodyRecord>& s : m.bodies) {
        if (!s.item) continue;
        // Bullet copies group and mask when an object is added, so new masks need a re-add. This
        // touches each live body, which makes the call costly in a full scene.
        m.removeFromWorld(*s.item);
        m.addToWorld(*s.item);
    }
}

bool PhysicsScene::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // The masks are symmetric, so reading one direction is enough.
    return (impl_->layerMasks[a] >> b) & 1u;
}

// An out-of-range layer gives 0, a mask that matches no layer.
std::uint32_t PhysicsScene::layerMask(int layer) const {
    return layer >= 0 && layer <= 31 ? impl_->layerMasks[layer] : 0u;
}

// Checks the description before taking a slot, so a refusal changes only lastError and returns an
// invalid handle.
BodyId PhysicsScene::createBody(const BodyDesc& desc) {
    Impl& m = *impl_;
    std::string label = desc.name.empty() ? std::string("body (unnamed)") : "body '" + desc.name + "'";
    if (std::string problem = BodyBuilder::check(desc); !problem.empty()) {
        m.refuse(label + " refused: " + problem);
        return {};
    }
    std::uint32_t slot;
    // Freed slots are reused first, the latest one first, which keeps the table small.
    if (!m.freeBodies.empty()) {
        slot = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m.bodies.size());
        m.bodies.emplace_back();
    }
    Slot<BodyRecord>& s = m.bodies[slot];
    // Generation 0 marks an invalid handle, so the counter wraps from its maximum to 1. A new slot
    // starts at 1.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.item = std::make_unique<BodyRecord>();
    BodyRecord& r = *s.item;
    r.id = {slot, s.generation};
    r.name = desc.name;
    r.type = desc.type;
    r.mass = desc.type == BodyType::Static ? 0.0f : desc.mass;
    r.drag = desc.drag;
    r.angularDrag = desc.angularDrag;
    r.useGravity = desc.useGravity;
    r.canSleep = desc.canSleep;
    r.layer = desc.layer;
    r.userData = desc.userData;
    // Has to run first: rootShape, offset and colliders are read from here on, and nothing else in
    // this function sets them.
    BodyBuilder::buildShapes(desc, r);

    // Kinematic bodies get an inertia as well, so setType can make them dynamic later.
    if (r.type != BodyType::Static) r.rootShape->calculateLocalInertia(r.mass, r.localInertia);
    btTransform bodyPose(BulletConvert::toBt(desc.rotation.normalized()), BulletConvert::toBt(desc.position));
    // Bullet gets mass 0 for a kinematic body, while mass() still reports the described value.
    float bulletMass = r.isDynamic() ? r.mass : 0.0f;
    btRigidBody::btRigidBodyConstructionInfo info(bulletMass, nullptr, r.rootShape,
                                                  r.isDynamic() ? r.localInertia : btVector3(0, 0, 0));
    // Moves the start from the body's origin to its centre of mass.
    info.m_startWorldTransform = bodyPose * r.offset;
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    // Bullet's own damping stays off because step applies drag itself; with both, bodies would
    // slow twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    r.body = std::make_unique<btRigidBody>(info);
    // -1 marks the main body, as opposed to an attached trigger with a collider index.
    ObjectTags::tag(*r.body, r.id, -1);
    int flags = r.body->getCollisionFlags();
    if (r.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still detected with this flag, but contacts do not push.
    if (r.mainIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.body->setCollisionFlags(flags);
    // Set here because refreshActivation returns early for bodies that are not dynamic.
    if (r.type == BodyType::Kinematic) r.body->setActivationState(DISABLE_DEACTIVATION);
    m.refreshActivation(r);
    m.applyGravitySetting(r);
    if (r.isDynamic()) {
        // Swept-sphere CCD keeps fast, thin bodies from passing through the ground between steps.
        btVector3 lo, hi;
        r.rootShape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        // The thinnest side sets the limits, with a floor of 0.01 m. At 0.2 m, sweeping starts
        // above 0.1 m of motion per step, with a sphere of radius 0.08 m.
        float smallest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
        r.body->setCcdMotionThreshold(smallest * 0.5f);
        r.body->setCcdSweptSphereRadius(smallest * 0.4f);
    }

    // A solid body cannot have single colliders without contact response, so each trigger collider
    // gets its own object. When mainIsTrigger is set the body itself plays that part.
    if (!r.mainIsTrigger) {
        for (int i = 0; i < static_cast<int>(r.colliders.size()); ++i) {
            if (!r.colliders[i].isTrigger) continue;
            detail::AttachedTrigger t;
            t.collider = i;
            t.object = std::make_unique<btCollisionObject>();
            t.object->setCollisionShape(r.colliders[i].btShape);
            t.object->setWorldTransform(bodyPose * r.colliders[i].local);
            // Triggers of a moving body are kinematic because syncAttached repositions them.
            t.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                        (r.type == BodyType::Static
                                             ? btCollisionObject::CF_STATIC_OBJECT
                                             : btCollisionObject::CF_KINEMATIC_OBJECT));
            t.object->setActivationState(DISABLE_DEACTIVATION);
            ObjectTags::tag(*t.object, r.id, i);
            r.triggers.push_back(std::move(t));
        }
    }
    // Added only when the body and its triggers are complete and tagged, because group, mask and
    // bounds are taken at this point.
    m.addToWorld(r);
    // Equal poses make interpolation start at the spawn point.
    r.current = r.previous = BulletConvert::toEngine(bodyPose);
    // Inserted in sorted position; destroyBody's binary search relies on the ascending order.
    if (r.type != BodyType::Static)
        m.movingSlots.insert(std::lower_bound(m.movingSlots.begin(), m.movingSlots.end(), slot), slot);
    ++m.liveBodies;
    return r.id;
}

void PhysicsScene::destroyBody(BodyId id) {
    Impl& m = *impl_;
    BodyRecord* r = m.find(id);
    if (!r) return;
    // Wheels go with their body. Leaving them would tie them to whichever body reuses this slot.
    for (std::uint32_t w : r->wheels) {
        m.wheels[w].item.reset();
        m.freeWheels.push_back(w);
    }
    // Must precede the reset below, which deletes the Bullet objects the world still points to.
    m.removeFromWorld(*r);
    // Static bodies are not in the list, so the slot found is compared before erasing.
    if (auto it = std::lower_bound(m.movingSlots.begin(), m.movingSlots.end(), id.slot);
        it != m.movingSlots.end() && *it == id.slot)
        m.movingSlots.erase(it);
    // Only the item goes; generation stays, so the next body in this slot gets a different one.
    m.bodies[id.slot].item.reset();
    m.freeBodies.push_back(id.slot);
    --m.liveBodies;
}

bool PhysicsScene::isValid(BodyId id) const {
    return impl_->find(id) != nullptr;
}

int PhysicsScene::bodyCount() const {
    return impl_->liveBodies;
}

const std::string& PhysicsScene::lastError() const {
    return impl_->lastError;
}

// An unknown id also reads as Static; isValid tells the two apart.
BodyType PhysicsScene::bodyType(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->type : BodyType::Static;
}

std::uint64_t PhysicsScene::userData(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->userData : 0;
}

int PhysicsScene::layer(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->layer : 0;
}

void PhysicsScene::setLayer(BodyId id, int layer) {
    BodyRecord* r = impl_->find(id);
    if (!r || layer < 0 || layer > 31 || r->layer == layer) return;
    // The layer changes between removal and re-adding, because Bullet takes the group and mask at
    // adding time.
    impl_->removeFromWorld(*r);
    r->layer = layer;
    impl_->addToWorld(*r);
}

// The pose after the last step or teleport. A kinematic body's movePose shows here only once step
// has run.
PhysicsPose PhysicsScene::pose(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->current : PhysicsPose{};
}

PhysicsPose PhysicsScene::previousPose(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->previous : PhysicsPose{};
}

// alpha 0 gives the pose before the last step, 1 the pose after it; values outside are clamped.
PhysicsPose PhysicsScene::interpolatedPose(BodyId id, float alpha) const {
    const BodyRecord* r = impl_->find(id);
    return r ? PhysicsPose::lerp(r->previous, r->current, alpha) : PhysicsPose{};
}

// Teleports a body of any type: no velocity arises from the jump, and interpolation does not cross
// it.
void PhysicsScene::setPose(BodyId id, Vector3 position, Quaternion rotation) {
    BodyRecord* r = impl_->find(id);
    if (!r || !finite(position)) return;
    impl_->setBulletTransform(*r, BulletConvert::toBt(PhysicsPose{position, rotation.normalized()}), true);
}

// For a kinematic body this is motion, from which Bullet derives the velocity that pushes others
// in the next step. Other types are teleported as in setPose.
void PhysicsScene::movePose(BodyId id, Vector3 position, Quaternion rotation) {
    BodyRecord* r = impl_->find(id);
    if (!r || !finite(position)) return;
    impl_->setBulletTransform(*r, BulletConvert::toBt(PhysicsPose{position, rotation.normalized()}),
                              r->type != BodyType::Kinematic);
}

Vector3 PhysicsScene::velocity(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? BulletConvert::toEngine(r->body->getLinearVelocity()) : Vector3{};
}

void PhysicsScene::setVelocity(BodyId id, Vector3 velocity) {
    BodyRecord* r = impl_->find(id);
    // Ignored for static and kinematic bodies, which do not move by velocity set here.
    if (!r || !r->isDynamic() || !finite(velocity)) return;
    r->body->setLinearVelocity(BulletConvert::toBt(velocity));
    // Without waking, a sleeping body would keep the new velocity but not move.
    r->body->activate(true);
}

Vector3 PhysicsScene::angularVelocity(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? BulletConvert::toEngine(r->body->getAngularVelocity()) : Vector3{};
}

void PhysicsScene::setAngularVelocity(BodyId id, Vector3 angularVelocity) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->isDynamic() || !finite(angularVelocity)) return;
    r->body->setAngularVelocity(BulletConvert::toBt(angularVelocity));
    r->body->activate(true);
}

Vector3 PhysicsScene::pointVelocity(BodyId id, Vector3 worldPoint) const {
    const BodyRecord* r = impl_->find(id);
    if (!r) return {};
    // The spin's share depends on the offset from the centre of mass: spinning at 2 rad/s about Y,
    // a point 3 m along +Z gains 6 m/s along +X.
    btVector3 rel = BulletConvert::toBt(worldPoint) - r->body->getCenterOfMassPosition();
    return BulletConvert::toEngine(r->body->getVelocityInLocalPoint(rel));
}

// Acts through the centre of mass and so causes no spin. Forces build up until the next step;
// impulses change the velocity at once.
void PhysicsScene::addForce(BodyId id, Vector3 force, ForceMode mode) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->isDynamic() || !finite(force)) return;
    btVector3 f = BulletConvert::toBt(force);
    switch (mode) {
        case ForceMode::Force:
            r->body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: 2 m/s² on 1000 kg
            // becomes 2000 N.
            r->body->applyCentralForce(f * r->mass);
            break;
        case ForceMode::Impulse:
            r->body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            r->body->applyCentralImpulse(f * r->mass);
            break;
    }
    r->body->activate(true);
}

void PhysicsScene::addForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->isDynamic() || !finite(force) || !finite(worldPoint)) return;
    btVector3 f = BulletConvert::toBt(force);
    // Bullet expects the lever arm from the centre of mass in world axes, not a world point.
    btVector3 rel = BulletConvert::toBt(worldPoint) - r->body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            r->body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            // Only the mass is cancelled; the spin that results still depends on the body's
            // inertia.
            r->body->applyForce(f * r->mass, rel);
            break;
        case ForceMode::Impulse:
            r->body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            r->body->applyImpulse(f * r->mass, rel);
            break;
    }
    r->body->activate(true);
}

void PhysicsScene::addTorque(BodyId id, Vector3 torque, ForceMode mode) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->isDynamic() || !finite(torque)) return;
    btVector3 t = BulletConvert::toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // These modes ignore the inertia: scale by the world inertia tensor so the change is as asked.
        const btMatrix3x3& basis = r->body->getWorldTransform().getBasis();
        // Turns t into body axes, multiplies by the inertia per axis and turns it back. For an
        // unrotated body with inertia 200 about Y, a change of 1 rad/s becomes 200, which Bullet
        // divides by 200 again.
        t = basis * (r->localInertia * (basis.transpose() * t));
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        r->body->applyTorque(t);
    } else {
        r->body->applyTorqueImpulse(t);
    }
    r->body->activate(true);
}

float PhysicsScene::mass(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->mass : 0.0f;
}

void PhysicsScene::setMass(BodyId id, float mass) {
    BodyRecord* r = impl_->find(id);
    if (!r || r->type == BodyType::Static || !(mass > 0) || !std::isfinite(mass)) return;
    r->mass = mass;
    // Inertia grows with mass, so it is recomputed. A kinematic body only stores both until it
    // becomes dynamic.
    r->rootShape->calculateLocalInertia(mass, r->localInertia);
    if (r->isDynamic()) {
        r->body->setMassProps(mass, r->localInertia);
        r->body->updateInertiaTensor();
        r->body->activate(true);
    }
}

float PhysicsScene::drag(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->drag : 0.0f;
}

void PhysicsScene::setDrag(BodyId id, float drag) {
    BodyRecord* r = impl_->find(id);
    // Only stored; step applies it from the next call on. Negative and non-finite values keep the
    // old drag.
    if (r && drag >= 0 && std::isfinite(drag)) r->drag = drag;
}

float PhysicsScene::angularDrag(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->angularDrag : 0.0f;
}

void PhysicsScene::setAngularDrag(BodyId id, float angularDrag) {
    BodyRecord* r = impl_->find(id);
    if (r && angularDrag >= 0 && std::isfinite(angularDrag)) r->angularDrag = angularDrag;
}

bool PhysicsScene::useGravity(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->useGravity;
}

void PhysicsScene::setUseGravity(BodyId id, bool use) {
    BodyRecord* r = impl_->find(id);
    if (!r) return;
    r->useGravity = use;
    impl_->applyGravitySetting(*r);
    // A body asleep in mid-air would otherwise not start to fall.
    if (r->isDynamic()) r->body->activate(true);
}

Vector3 PhysicsScene::centerOfMass(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? BulletConvert::toEngine(r->centerOfMass) : Vector3{};
}

// Moves the centre of mass while the body stays where it is. Since Bullet's transform sits at that
// centre, transform and velocity both have to be rewritten.
void PhysicsScene::setCenterOfMass(BodyId id, Vector3 localPoint) {
    BodyRecord* r = impl_->find(id);
    if (!r || !finite(localPoint)) return;
    // The pose and the old centre must be read before placeCenterOfMass changes the record.
    btTransform bodyPose = r->pose();
    btVector3 oldCom = r->body->getCenterOfMassPosition();
    BodyBuilder::placeCenterOfMass(*r, BulletConvert::toBt(localPoint));
    r->autoCenterOfMass = false;
    if (r->type == BodyType::Static) return;
    btTransform t = bodyPose * r->offset;
    r->body->setWorldTransform(t);
    r->body->setInterpolationWorldTransform(t);
    // Bullet's velocity is the centre of mass's; the new centre moves as that point of the body did.
    btVector3 w = r->body->getAngularVelocity();
    // Spinning at 1 rad/s about Y with the centre moved 0.5 m along +Z, the linear velocity gains
    // 0.5 m/s along +X.
    r->body->setLinearVelocity(r->body->getLinearVelocity() + w.cross(t.getOrigin() - oldCom));
    r->body->updateInertiaTensor();
    impl_->world->updateSingleAabb(r->body.get());
}

void PhysicsScene::resetCenterOfMass(BodyId id) {
    BodyRecord* r = impl_->find(id);
    if (!r) return;
    setCenterOfMass(id, BulletConvert::toEngine(BodyBuilder::automaticCenterOfMass(*r)));
    // Set last, because setCenterOfMass clears the flag.
    r->autoCenterOfMass = true;
}

Vector3 PhysicsScene::worldCenterOfMass(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    if (!r) return {};
    return BulletConvert::toEngine(r->pose() * r->centerOfMass);
}

Vector3 PhysicsScene::inertiaTensor(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? BulletConvert::toEngine(r->localInertia) : Vector3{};
}

bool PhysicsScene::isKinematic(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->type == BodyType::Kinematic;
}

void PhysicsScene::setKinematic(BodyId id, bool kinematic) {
    BodyRecord* r = impl_->find(id);
    // A static body stays static, as setType ignores it.
    if (r) impl_->setType(*r, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

bool PhysicsScene::isSleeping(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->isDynamic() && r->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsScene::wakeUp(BodyId id) {
    BodyRecord* r = impl_->find(id);
    if (r && r->isDynamic()) r->body->activate(true);
}

void PhysicsScene::setCanSleep(BodyId id, bool canSleep) {
    BodyRecord* r = impl_->find(id);
    if (!r) return;
    r->canSleep = canSleep;
    impl_->refreshActivation(*r);
}

std::optional<RaycastHit> PhysicsScene::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                const QueryFilter& filter) const {
    if (!finite(origin) || !finite(direction) || !(maxDistance > 0)) return std::nullopt;
    Vector3 dir = direction.normalized();
    // normalized() returns zero for a near-zero direction, which leaves nothing to cast along.
    if (dir.sqrMagnitude() == 0) return std::nullopt;
    float length = std::min(maxDistance, kMaxCastDistance);
    btVector3 from = BulletConvert::toBt(origin), to = BulletConvert::toBt(origin + dir * length);
    detail::FilteredRayCallback cb(from, to, filter.ignoreBody, filter.layerMask, filter.hitTriggers);
    impl_->rays.cast(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    // The hit fraction runs over the shortened length: 0.25 of a 40 m ray is 10 m.
    return impl_->hitFrom(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                          cb.m_closestHitFraction * length, cb.childIndex);
}

// Works like raycast with a ball swept along the line. The reported distance is how far the ball's
// centre travels, not the distance to the contact point.
std::optional<RaycastHit> PhysicsScene::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, const QueryFilter& filter) const {
    if (!finite(origin) || !finite(direction) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return std::nullopt;
    float length = std::min(maxDistance, kMaxCastDistance);
    btVector3 from = BulletConvert::toBt(origin), to = BulletConvert::toBt(origin + dir * length);
    btSphereShape sphere(radius);
    detail::FilteredSweepCallback cb(from, to, filter.ignoreBody, filter.layerMask, filter.hitTriggers);
    impl_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
    if (!cb.hasHit()) return std::nullopt;
    return impl_->hitFrom(cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                          cb.m_closestHitFraction * length, cb.childIndex);
}

// Refers to the live list, which the next accepted step clears and refills; copy the events to
// keep them longer.
const std::vector<TriggerEvent>& PhysicsScene::triggerEvents() const {
    return impl_->events;
}

// The checks run before a slot is taken, so a refused wheel leaves body and tables unchanged.
WheelId PhysicsScene::createWheel(BodyId body, const WheelSettings& settings) {
    Impl& m = *impl_;
    BodyRecord* r = m.find(body);
    if (!r) {
        m.refuse("wheel refused: its body does not exist");
        return {};
    }
    std::string label = r->name.empty() ? std::string("wheel") : "wheel on body '" + r->name + "'";
    if (r->type == BodyType::Static) {
        m.refuse(label + " refused: a static body cannot carry wheels");
        return {};
    }
    if (std::string problem = BodyBuilder::check(settings); !problem.empty()) {
        m.refuse(label + " refused: " + problem);
        return {};
    }
    std::uint32_t slot;
    if (!m.freeWheels.empty()) {
        slot = m.freeWheels.back();
        m.freeWheels.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m.wheels.size());
        m.wheels.emplace_back();
    }
    Slot<WheelState>& s = m.wheels[slot];
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.item = std::make_unique<WheelState>();
    s.item->id = {slot, s.generation};
    // A slot is enough without a generation, because destroyBody frees the wheels before the slot
    // can be reused.
    s.item->bodySlot = body.slot;
    s.item->settings = settings;
    r->wheels.push_back(slot);
    // Must follow the push_back: having a wheel is what now keeps a dynamic body awake.
    m.refreshActivation(*r);
    return s.item->id;
}

void PhysicsScene::destroyWheel(WheelId id) {
    Impl& m = *impl_;
    WheelState* w = m.find(id);
    if (!w) return;
    if (BodyRecord* r = m.bodies[w->bodySlot].item.get()) {
        std::erase(r->wheels, id.slot);
        // Once the last wheel is gone, the body may sleep again if canSleep allows it.
        m.refreshActivation(*r);
    }
    m.wheels[id.slot].item.reset();
    m.freeWheels.push_back(id.slot);
}

bool PhysicsScene::isValid(WheelId id) const {
    return impl_->find(id) != nullptr;
}

BodyId PhysicsScene::wheelBody(WheelId id) const {
    const WheelState* w = impl_->find(id);
    if (!w) return {};
    const BodyRecord* r = impl_->bodies[w->bodySlot].item.get();
    return r ? r->id : BodyId{};
}

WheelSettings PhysicsScene::wheelSettings(WheelId id) const {
    const WheelState* w = impl_->find(id);
    return w ? w->settings : WheelSettings{};
}

bool PhysicsScene::setWheelSettings(WheelId id, const WheelSettings& settings) {
    WheelState* w = impl_->find(id);
    if (!w) return false;
    if (std::string problem = BodyBuilder::check(settings); !problem.empty()) {
        impl_->refuse("wheel settings refused: " + problem);
        return false;
    }
    w->settings = settings;
    // Shorter travel must not leave the wheel compressed beyond it: 0.25 m with a new distance of
    // 0.2 m becomes 0.2 m.
    w->compression = std::min(w->compression, settings.suspensionDistance);
    return true;
}

void PhysicsScene::setMotorTorque(WheelId id, float torque) {
    // Stays in force until set again; a non-finite value is ignored and the old torque kept.
    if (WheelState* w = impl_->find(id); w && std::isfinite(torque)) w->motorTorque = torque;
}

float PhysicsScene::motorTorque(WheelId id) const {
    const WheelState* w = impl_->find(id);
    return w ? w->motorTorque : 0.0f;
}

void PhysicsScene::setBrakeTorque(WheelId id, float torque) {
    // Negative values become 0, so a brake cannot act as a motor.
    if (WheelState* w = impl_->find(id); w && std::isfinite(torque)) w->brakeTorque = std::max(0.0f, torque);
}

float PhysicsScene::brakeTorque(WheelId id) const {
    const WheelState* w = impl_->find(id);
    return w ? w->brakeTorque : 0.0f;
}

void PhysicsScene::setSteerAngle(WheelId id, float degrees) {
    if (WheelState* w = impl_->find(id); w && std::isfinite(degrees)) w->steerAngle = degrees;
}

float PhysicsScene::steerAngle(WheelId id) const {
    const WheelState* w = impl_->find(id);
    return w ? w->steerAngle : 0.0f;
}

float PhysicsScene::rpm(WheelId id) const {
    const WheelState* w = impl_->find(id);
    // Converts rad/s to turns per minute: a spin of 10 gives about 95.5.
    return w ? w->spin * 60.0f / (2.0f * std::numbers::pi_v<float>) : 0.0f;
}

bool PhysicsScene::isGrounded(WheelId id) const {
    const WheelState* w = impl_->find(id);
    return w && w->grounded;
}

std::optional<WheelHit> PhysicsScene::groundHit(WheelId id) const {
    const WheelState* w = impl_->find(id);
    // A hit is handed out only while the wheel is grounded.
    if (!w || !w->grounded) return std::nullopt;
    return w->hit;
}

float PhysicsScene::compression(WheelId id) const {
    const WheelState* w = impl_->find(id);
    return w ? w->compression : 0.0f;
}

PhysicsPose PhysicsScene::wheelPose(WheelId id, float alpha) const {
    const WheelState* w = impl_->find(id);
    if (!w) return {};
    const BodyRecord* r = impl_->bodies[w->bodySlot].item.get();
    if (!r) return {};
    // Blended with the same alpha as interpolatedPose, so the wheel stays in place on the drawn
    // body. Only the body's pose is interpolated here; the wheel's own state is used as the last
    // step left it.
    PhysicsPose body = PhysicsPose::lerp(r->previous, r->current, alpha);
    return detail::WheelSolver::wheelPose(*w, BulletConvert::toBt(body));
}

}  // namespace engine
