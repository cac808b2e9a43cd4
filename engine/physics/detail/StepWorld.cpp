#include "engine/physics/detail/StepWorld.hpp"

namespace engine::detail {

namespace {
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

}  // namespace engine::detail
