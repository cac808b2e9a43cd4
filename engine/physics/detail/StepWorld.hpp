#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

// Bullet's dynamics world with the per-step passes that look at every object (bounds refresh, kinematic
// velocities) narrowed to the objects that can move. A static rigid body is put to sleep by Bullet when it
// is added and nothing wakes it, so those passes skipped it anyway; a scene's hundreds of statics no
// longer cost a visit each, twice a step. Objects are still visited in the world's own order. The island
// pass likewise leaves the statics alone once they have their tags.
class StepWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;

    void updateAabbs() override;
    // Every object but the static rigid bodies, in the world's order.
    const std::vector<btCollisionObject*>& movable();

  protected:
    void saveKinematicState(btScalar timeStep) override;
    // Bullet's island pass over the movable objects only, once every object has been through a full
    // pass (a static ends every pass with the same tags, so it keeps them).
    void calculateSimulationIslands() override;

  private:
    std::vector<btCollisionObject*> movable_;
    bool stale_ = true;
    bool fullIslandPass_ = true;
};

}  // namespace engine::detail
