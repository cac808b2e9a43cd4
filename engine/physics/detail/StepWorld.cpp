/*
 * Runs Bullet's per-step passes over a cached list of the objects that are not static rigid
 * bodies. Adding or removing an object only marks the list stale; the next pass that asks for it
 * rebuilds it and also requests one full island pass by Bullet, after which the narrowed pass
 * takes over. Staleness comes from adding and removing alone, so a body switched between static
 * and dynamic in place keeps its old listing until something is added or removed.
 */
#include "engine/physics/detail/StepWorld.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine::detail {

namespace {
// Objects that are not rigid bodies fail the upcast and so count as movable.
bool staticBody(const btCollisionObject& o) {
    return btRigidBody::upcast(&o) && o.isStaticObject() && !o.isKinematicObject();
}
}  // namespace

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    stale_ = true;
}

void StepWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    stale_ = true;
}

void StepWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    stale_ = true;
}

void StepWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    stale_ = true;
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    stale_ = true;
}

const std::vector<btCollisionObject*>& StepWorld::movable() {
    if (stale_) {
        // Removal swaps the last object into the gap, so the order is read afresh from the world.
        movable_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (!staticBody(*m_collisionObjects[i])) movable_.push_back(m_collisionObjects[i]);
        stale_ = false;
        // Newly added statics have not been given their island tags yet, so the next island pass
        // has to visit them too.
        fullIslandPass_ = true;
    }
    return movable_;
}

void StepWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : movable())
        if (o->isActive()) updateSingleAabb(o);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : movable()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void StepWorld::calculateSimulationIslands() {
    // Fetched before the flag is read, because rebuilding the list is what raises it.
    const std::vector<btCollisionObject*>& objects = movable();
    if (fullIslandPass_) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        fullIslandPass_ = false;
        return;
    }
    // As Bullet's pass with its static-island shortcut: only bodies that are neither static nor kinematic
    // are numbered and joined; everything else ends with tag -1 and companion -2.
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    int index = 0;
    for (btCollisionObject* o : objects) {
        // Dense numbers for the union-find: dynamic, kinematic, dynamic gives tags 0 and 1 with
        // the kinematic one skipped, and index ends at 2.
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    islands.initUnionFind(index);
    islands.findUnions(getDispatcher(), this);
    btUnionFind& unions = islands.getUnionFind();
    // A static or kinematic body must not link islands, or everything resting on one platform
    // would become a single island.
    auto joins = [](const btCollisionObject* a, const btCollisionObject* b) {
        return a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject();
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (joins(a, b)) unions.unite(a->getIslandTag(), b->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled() && joins(&c->getRigidBodyA(), &c->getRigidBodyB()))
            unions.unite(c->getRigidBodyA().getIslandTag(), c->getRigidBodyB().getIslandTag());
    }
    // Walks the list in the order of the first loop, so index names the same body again. The size
    // field is reused for the object's place in the world's array, which Bullet's island building
    // reads, so no union may follow.
    index = 0;
    for (btCollisionObject* o : objects) {
        if (!o->isStaticOrKinematicObject()) {
            o->setIslandTag(unions.find(index));
            unions.getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace engine::detail
