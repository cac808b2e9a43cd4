/*
 * Connects collider components to the physics system. Enabling, disabling and destroying a
 * collider are forwarded to the PhysicsSystem singleton, while shape() turns the component's
 * fields into a ColliderDesc. The reflect functions register those fields by name, the shared ones
 * through reflectBase.
 */
#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

RigidBody* Collider::attachedRigidBody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent; the nearest
    // ancestor comes next.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->getComponent<RigidBody>()) return rb;
    return nullptr;
}

Collider::~Collider() {
    // An id of 0, the default, skips the call. The derived part is already gone here, so
    // colliderDestroyed must not call shape().
    if (id_) PhysicsSystem::instance().colliderDestroyed(*this);
}

void Collider::onEnable() { PhysicsSystem::instance().colliderEnabled(*this); }
void Collider::onDisable() { PhysicsSystem::instance().colliderDisabled(*this); }

ColliderDesc BoxCollider::shape() const { return ColliderDesc::box(size, center); }
ColliderDesc SphereCollider::shape() const { return ColliderDesc::sphere(radius, center); }
ColliderDesc CapsuleCollider::shape() const { return ColliderDesc::capsule(radius, height, direction, center); }

ColliderDesc MeshCollider::shape() const {
    ColliderDesc d;
    if (convex) {
        d = ColliderDesc::convexMesh(vertices);
    } else {
        // The component holds int indices and the description needs unsigned ones, so they are
        // converted into a new vector.
        std::vector<std::uint32_t> idx(triangles.begin(), triangles.end());
        d = ColliderDesc::triangleMesh(vertices, std::move(idx));
    }
    // Neither mesh factory takes a centre, so it is set for both branches here.
    d.center = center;
    return d;
}

ColliderDesc HeightFieldCollider::shape() const {
    // center is passed as the grid's corner, not its middle.
    return ColliderDesc::heightField(columns, rows, cellSize, heights, center);
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    reflectBase(t);
    t.field("size", &BoxCollider::size);
}
void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    reflectBase(t);
    t.field("radius", &SphereCollider::radius);
}
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    reflectBase(t);
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}
void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    reflectBase(t);
    t.field("convex", &MeshCollider::convex)
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
}
void HeightFieldCollider::reflect(TypeBuilder<HeightFieldCollider>& t) {
    reflectBase(t);
    t.field("columns", &HeightFieldCollider::columns)
        .field("rows", &HeightFieldCollider::rows)
        .field("cellSize", &HeightFieldCollider::cellSize)
        .field("heights", &HeightFieldCollider::heights);
}

}  // namespace engine
