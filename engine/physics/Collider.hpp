#pragma once

#include <cstdint>

#include "engine/physics/ColliderDesc.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

class RigidBody;

// Base of the collider components. A collider belongs to the nearest rigid body on its object or above
// it; without one it is static. Trigger colliders report overlaps (onTriggerEnter) instead of pushing.
class Collider : public Component {
public:
    ~Collider() override;
    bool isTrigger = false;
    Vector3 center;  // local offset of the shape, m

    // The shape in the collider's own object space, before scale.
    virtual ColliderDesc shape() const = 0;
    // The rigid body it belongs to, or null when static.
    RigidBody* attachedRigidBody() const;
    std::uint64_t colliderId() const { return id_; }

    void onEnable() override;
    void onDisable() override;

    template <class T>
    static void reflectBase(TypeBuilder<T>& t) {
        t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }

private:
    friend class PhysicsSystem;
    std::uint64_t id_ = 0;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    ColliderDesc shape() const override;
    static void reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderDesc shape() const override;
    static void reflect(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z
    ColliderDesc shape() const override;
    static void reflect(TypeBuilder<CapsuleCollider>& t);
};

// A mesh given by its points (convex: the hull of the points; otherwise triangles, for static ground).
class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    ColliderDesc shape() const override;
    static void reflect(TypeBuilder<MeshCollider>& t);
};

// Ground from a grid of heights: heights[row * columns + column], columns along +X and rows along +Z from
// the object's origin (plus center), cellSize apart.
class HeightFieldCollider : public Collider {
public:
    int columns = 0;
    int rows = 0;
    Vector3 cellSize{1, 1, 1};
    std::vector<float> heights;
    ColliderDesc shape() const override;
    static void reflect(TypeBuilder<HeightFieldCollider>& t);
};

}  // namespace engine
