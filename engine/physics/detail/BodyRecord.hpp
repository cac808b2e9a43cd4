#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BodyDesc.hpp"
#include "engine/physics/BodyId.hpp"
#include "engine/physics/PhysicsPose.hpp"

namespace engine::detail {

// A trigger collider of a body that also has solid colliders: its own Bullet object, kept on the body.
struct AttachedTrigger {
    std::unique_ptr<btCollisionObject> object;
    int collider = 0;
};

struct ColliderRecord {
    std::uint64_t userData = 0;
    bool isTrigger = false;
    ColliderShape shape = ColliderShape::Box;
    btTransform local;  // body-local placement of the shape
    btCollisionShape* btShape = nullptr;
    float volume = 0.0f;
    btVector3 centroid{0, 0, 0};  // body-local
};

// Everything the scene keeps for one body. Bullet's body sits at the centre of mass: its transform is
// the body pose times `offset` (for dynamic and kinematic bodies a pure shift by the centre of mass).
struct BodyRecord {
    BodyId id;
    std::string name;
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool canSleep = true;
    int layer = 0;
    std::uint64_t userData = 0;
    bool autoCenterOfMass = true;
    btVector3 centerOfMass{0, 0, 0};
    btVector3 localInertia{0, 0, 0};

    std::vector<ColliderRecord> colliders;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::vector<float>> heightData;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* rootShape = nullptr;
    std::vector<int> childCollider;  // compound child (or the single root shape) -> collider index
    bool mainIsTrigger = false;
    btTransform offset = btTransform::getIdentity();

    std::unique_ptr<btRigidBody> body;
    std::vector<AttachedTrigger> triggers;

    PhysicsPose previous;
    PhysicsPose current;
    std::vector<std::uint32_t> wheels;  // wheel slots

    btTransform pose() const { return body->getWorldTransform() * offset.inverse(); }
    bool isDynamic() const { return type == BodyType::Dynamic; }
    int colliderOfChild(int child) const {
        if (childCollider.size() == 1) return childCollider[0];
        if (child >= 0 && child < static_cast<int>(childCollider.size())) return childCollider[child];
        return childCollider.empty() ? -1 : childCollider[0];
    }
    std::uint64_t colliderUserData(int collider) const {
        return collider >= 0 && collider < static_cast<int>(colliders.size()) ? colliders[collider].userData
                                                                              : userData;
    }
};

}  // namespace engine::detail
