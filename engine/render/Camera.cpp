#include "engine/render/Camera.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor);
}

void Light::reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity);
}

Camera* Camera::main() {
    for (auto* o : SceneObject::findWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Matrix4x4 Camera::projection(float aspect) const {
    return Matrix4x4::perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::view() const {
    // Scale plays no part in what a camera sees.
    return Matrix4x4::trs(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Vector3 Camera::worldToScreenPoint(Vector3 world, int w, int h) const {
    Vector4 clip =
        projection(h > 0 ? float(w) / float(h) : 1.f) * (view() * Vector4(world.x, world.y, world.z, 1.f));
    Vector3 local = Quaternion::inverse(transform().rotation()) * (world - transform().position());
    if (std::abs(clip.w) < 1e-6f) return {0, 0, local.z};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    return {(nx * 0.5f + 0.5f) * float(w), (ny * 0.5f + 0.5f) * float(h), local.z};
}

}  // namespace engine
