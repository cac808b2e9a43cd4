/*
 * Enters the physics component types into the shared TypeRegistry, each under a string equal to
 * its class name, so renaming a class here leaves its registered name unchanged.
 */
#include "engine/physics/PhysicsTypes.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"

namespace engine {
void registerPhysicsTypes() {
    auto& r = TypeRegistry::instance();
    r.add<RigidBody>("RigidBody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<HeightFieldCollider>("HeightFieldCollider");
    r.add<WheelCollider>("WheelCollider");
}
}  // namespace engine
