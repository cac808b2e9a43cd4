/*
 * Picks the cameras to draw and the light that acts as the sun, and turns a camera's transform
 * into matrices and screen positions. onEnable() and onDisable() keep static lists of cameras and
 * lights; drawOrder() and sun() try these first and walk the World only when the lists cannot
 * settle the answer. The lists hold plain pointers without ownership or locking, so the
 * destructors take their object out as well, and calls must not overlap between threads.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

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

namespace {
// Enabled cameras and lights on active objects, so a frame need not walk the whole scene to find them.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<Light*>& enabledLights() {
    static std::vector<Light*> list;
    return list;
}
int& lightCount() {
    static int count = 0;
    return count;
}
template <class T>
void forget(std::vector<T*>& list, T* item) {
    // Does nothing when the item is not in the list, so onDisable() followed by the destructor is
    // fine.
    std::erase(list, item);
}
}  // namespace

Camera::~Camera() {
    // Covers a camera destroyed while still listed, which would leave a dangling pointer for
    // drawOrder().
    forget(enabledCameras(), this);
}

void Camera::onEnable() {
    enabledCameras().push_back(this);
}

void Camera::onDisable() {
    forget(enabledCameras(), this);
}

std::vector<Camera*> Camera::drawOrder() {
    // A copy, so that filtering and sorting leave the shared list in the order of enabling.
    std::vector<Camera*> cameras = enabledCameras();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Cameras of one depth keep their order in the hierarchy, which only a walk of the scene gives.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        if (cameras[i]->depth == cameras[i - 1]->depth) {
            // Depths are sorted by now, so equal ones are neighbours: 0, 1, 1 is caught at the
            // third camera. The list is then rebuilt from the scene, and the stable sort keeps
            // hierarchy order within a depth.
            cameras = World::current().findAllOfType<Camera>();
            std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
            std::stable_sort(cameras.begin(), cameras.end(),
                             [](Camera* a, Camera* b) { return a->depth < b->depth; });
            break;
        }
    return cameras;
}

Light::Light() {
    // Counts disabled lights too. sun() needs this, since a disabled light may come first in the
    // hierarchy: with two lights and one enabled, the count of 2 rules out the shortcut.
    ++lightCount();
}

Light::~Light() {
    --lightCount();
    forget(enabledLights(), this);
}

void Light::onEnable() {
    enabledLights().push_back(this);
}

void Light::onDisable() {
    forget(enabledLights(), this);
}

Light* Light::sun() {
    // The usual scene has one light, enabled: no walk needed.
    if (lightCount() == 1 && enabledLights().size() == 1 && enabledLights()[0]->isActiveAndEnabled())
        return enabledLights()[0];
    return World::current().findFirstOfType<Light>();
}

Camera* Camera::main() {
    // Tagged objects without a usable camera are passed over, and the search goes on.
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
    // Distance along the camera's forward axis, in world units. It is negative behind the camera,
    // where x and y still get values, so callers must check z before using them.
    Vector3 local = Quaternion::inverse(transform().rotation()) * (world - transform().position());
    // A point level with the camera has no place on the screen, and dividing by w would blow up.
    if (std::abs(clip.w) < 1e-6f) return {0, 0, local.z};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Maps -1..1 to pixels: on a 1280x720 screen, nx = 0 and ny = 0.5 give (640, 540).
    return {(nx * 0.5f + 0.5f) * float(w), (ny * 0.5f + 0.5f) * float(h), local.z};
}

}  // namespace engine
