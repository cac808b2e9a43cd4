#include "game/vehicle/GroundShadow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game {

void GroundShadow::reflect(engine::TypeBuilder<GroundShadow>& t) {
    t.field("lift", &GroundShadow::lift)
        .field("fadeHeight", &GroundShadow::fadeHeight)
        .field("reach", &GroundShadow::reach);
}

void GroundShadow::start() {
    fullScale_ = transform().localScale();
    if (engine::SceneObject* owner = object().parent()) {
        truck_ = engine::Handle<engine::Transform>(&owner->transform());
        object().setParent(nullptr);
    }
    lateUpdate();
}

void GroundShadow::lateUpdate() {
    if (!truck_) {
        engine::SceneObject::destroy(&object());
        return;
    }
    const engine::Transform& truck = *truck_;
    // A truck put away (the garage shows one at a time) takes its patch with it.
    if (!truck.object().activeInHierarchy()) {
        transform().setLocalScale(engine::Vector3::zero());
        return;
    }
    const engine::RigidBody* body = truck.object().getComponentInParent<engine::RigidBody>();
    // From a little above the root, so a truck sunk into soft ground still finds it. Only where the ground
    // is matters, so the physics world is asked straight (no collider or body components looked up).
    const engine::Vector3 from = truck.position() + engine::Vector3(0, 1.0f, 0);
    engine::QueryFilter filter;
    if (body) filter.ignoreBody = body->bodyId();
    auto hit = engine::PhysicsSystem::scene().raycast(from, engine::Vector3::down(), reach + 1.0f, filter);
    if (!hit || hit->normal.y < 0.2f) {
        transform().setLocalScale(engine::Vector3::zero());
        return;
    }
    const float height = std::max(0.0f, hit->distance - 1.0f);
    const float size = std::clamp(1.0f - height / fadeHeight, 0.0f, 1.0f);
    transform().setLocalScale(fullScale_ * size);

    engine::Vector3 ahead = truck.forward();
    ahead = ahead - hit->normal * engine::Vector3::dot(ahead, hit->normal);
    if (ahead.sqrMagnitude() < 1e-6f) ahead = engine::Vector3::forward();
    transform().setPositionAndRotation(hit->point + hit->normal * lift,
                                       engine::Quaternion::lookRotation(ahead.normalized(), hit->normal));
}

}  // namespace game
