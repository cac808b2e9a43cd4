#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/Handle.hpp"

namespace engine {

class Collider;
class RigidBody;
class Transform;
class WheelCollider;

// A hit of Physics::raycast: the collider's component, where, and how far.
struct PhysicsHit {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// Connects the scene's physics components to the physics world: builds bodies for rigid bodies and
// static colliders, runs one world step per fixed step, moves the objects of moving bodies (drawn at
// poses interpolated between steps) and sends trigger events to the components of both objects.
class PhysicsSystem : public FrameSystem {
  public:
    static PhysicsSystem& instance();
    static PhysicsScene& scene() { return *instance().scene_; }
    static std::optional<PhysicsHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                             int layerMask = -1, const RigidBody* ignore = nullptr);
    static void reset();

    void physicsStep(float dt) override;
    void afterFixedSteps() override;

    // Component side.
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void wheelEnabled(WheelCollider& wheel);
    void wheelDisabled(WheelCollider& wheel);
    // The body's object was placed by code: take its pose as the body's own.
    void bodyMoved(RigidBody& body);
    Collider* colliderById(std::uint64_t id) const;

  private:
    PhysicsSystem();
    void buildBody(RigidBody& body);
    BodyId buildStatic(Collider& collider);
    void dispatchTriggers();
    void pushMovedTransforms();

    std::unique_ptr<PhysicsScene> scene_;
    std::uint64_t nextColliderId_ = 1;
    std::unordered_map<std::uint64_t, Handle<Collider>> colliders_;
    struct StaticBody {
        Handle<Collider> collider;
        Transform* transform = nullptr;  // the collider object's, which lives as long as it
        BodyId body;
        Vector3 position;
        Quaternion rotation;
        std::uint64_t version = 0;  // the transform's worldVersion() when position and rotation were read
    };
    std::unordered_map<std::uint64_t, StaticBody> statics_;
    // Collider ids of the statics on each (watched) transform.
    std::unordered_map<Transform*, std::vector<std::uint64_t>> staticsOn_;
    void addStatic(Collider& collider, BodyId body);
    void removeStatic(std::unordered_map<std::uint64_t, StaticBody>::iterator it);
    struct Moving {
        Handle<RigidBody> body;
        Vector3 lastPosition;  // what was last written to the transform
        Quaternion lastRotation;
    };
    std::vector<Moving> moving_;
    std::vector<Handle<WheelCollider>> wheels_;
};

}  // namespace engine
