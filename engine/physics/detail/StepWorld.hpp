#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

// Bullet's dynamics world with the per-step passes that look at every object (bounds refresh, kinematic
// velocities) narrowed to the objects that can move. A static rigid body is put to sleep by Bullet when it
// is added and nothing wakes it, so those passes skipped it anyway; a scene's hundreds of statics no
// longer cost a visit each, twice a step. Objects are still visited in the world's own order.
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

  private:
    std::vector<btCollisionObject*> movable_;
    bool stale_ = true;
};

}  // namespace engine::detail
