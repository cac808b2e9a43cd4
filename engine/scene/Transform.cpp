/*
 * Keeps local position, rotation and scale as the source and derives the world matrix and rotation
 * from them on demand. A setter stores the local value and calls invalidate(), which marks the
 * subtree stale; the next read calls refresh(), which brings the ancestors up to date first. World
 * setters convert through the parent and end in the local setters. Watched transforms whose world
 * values may have changed are also gathered in one shared list, emptied by takeChangedWatched().
 */
#include "engine/scene/Transform.hpp"

#include <algorithm>

#include "engine/scene/SceneObject.hpp"

namespace engine {

namespace {
std::vector<Transform*>& changedWatched() {
    static std::vector<Transform*> list;
    return list;
}
}  // namespace

Transform::~Transform() {
    // The list holds plain pointers, so a listed transform must leave it before it dies. Pointers
    // already handed out by takeChangedWatched() are not covered.
    if (listed_) std::erase(changedWatched(), this);
}

void Transform::setWatched(bool watched) {
    watched_ = watched;
    // Listed once at the start, so a change made before (still unread) is not missed.
    if (watched_ && !listed_) {
        listed_ = true;
        changedWatched().push_back(this);
    }
}

std::vector<Transform*> Transform::takeChangedWatched() {
    std::vector<Transform*> out;
    out.swap(changedWatched());
    for (Transform* t : out)
        t->listed_ = false;
    return out;
}

void Transform::invalidate() {
    ++version_;
    // Before the walk stops at a stale transform: a watched one that went stale was listed then, and
    // stays listed until its reader takes the list (and reads it fresh).
    if (watched_ && !listed_) {
        listed_ = true;
        changedWatched().push_back(this);
    }
    // A stale transform's descendants are stale too, so the walk stops at the first stale one. (They
    // counted a change when they went stale, and worldVersion() refreshes: a reader that took a version
    // saw them up to date, so it sees the next change.)
    if (dirty_) return;
    dirty_ = true;
    for (auto* c : object().children())
        c->transform().invalidate();
}

// Reading the parent's matrix refreshes the parent too, so an up-to-date transform has up-to-date
// ancestors. invalidate() relies on that when it stops at a stale transform.
void Transform::refresh() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent()) {
        world_ = p->localToWorldMatrix() * local;
        worldRotation_ = p->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vector3 position) {
    localPosition_ = position;
    invalidate();
}

void Transform::setLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.normalized();
    invalidate();
}

void Transform::setLocalScale(Vector3 scale) {
    localScale_ = scale;
    invalidate();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().getPosition();
}

// Solves for the local position under the parent: with an unrotated, unscaled parent at x = 2,
// world x = 5 becomes local x = 3. It ends in the virtual setLocalPosition(), so an override there
// sees world moves as well.
void Transform::setPosition(Vector3 position) {
    if (Transform* p = parent())
        setLocalPosition(p->localToWorldMatrix().inverse().multiplyPoint3x4(position));
    else
        setLocalPosition(position);
}

Quaternion Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(Quaternion rotation) {
    if (Transform* p = parent())
        setLocalRotation(Quaternion::inverse(p->rotation()) * rotation);
    else
        setLocalRotation(rotation);
}

void Transform::setPositionAndRotation(Vector3 position, Quaternion rotation) {
    setPosition(position);
    setRotation(rotation);
}

// Multiplies the local scales up the chain per axis, without rotations: 3 under a parent of 2
// gives 6. With rotated, unevenly scaled ancestors this is an approximation of the matrix's real
// scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = Vector3::scale(s, p->localScale_);
    return s;
}

void Transform::translate(Vector3 delta, Space space) {
    // Turned but not scaled, so the distance moved is in world units even under a scaled parent.
    if (space == Space::Self) delta = transformDirection(delta);
    setPosition(position() + delta);
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::euler(eulerDegrees);
    // Multiplying on the right turns about the own axes, on the left about the world axes.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::angleAxis(degrees, axis));
    else
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // The limit is on the squared length, so a target nearer than 1e-6 gives no usable direction
    // and the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

// Points take translation, rotation and scale, vectors rotation and scale, directions just
// rotation. For an unrotated root at x = 1 with scale 2, an input of x = 1 becomes 3 as a point, 2
// as a vector and 1 as a direction.
Vector3 Transform::transformPoint(Vector3 point) const {
    return localToWorldMatrix().multiplyPoint3x4(point);
}
Vector3 Transform::inverseTransformPoint(Vector3 point) const {
    return localToWorldMatrix().inverse().multiplyPoint3x4(point);
}
Vector3 Transform::transformDirection(Vector3 direction) const {
    return rotation() * direction;
}
Vector3 Transform::inverseTransformDirection(Vector3 direction) const {
    return Quaternion::inverse(rotation()) * direction;
}
Vector3 Transform::transformVector(Vector3 vector) const {
    return localToWorldMatrix().multiplyVector(vector);
}
Vector3 Transform::inverseTransformVector(Vector3 vector) const {
    return localToWorldMatrix().inverse().multiplyVector(vector);
}

Transform* Transform::parent() const {
    SceneObject* p = object().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    object().setParent(parent ? &parent->object() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return object().childCount();
}

Transform* Transform::child(int index) const {
    SceneObject* c = object().child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view nameOrPath) const {
    SceneObject* c = object().findChild(nameOrPath);
    return c ? &c->transform() : nullptr;
}

void Transform::setRenderPose(Vector3 position, Quaternion rotation) {
    // The local values and version_ are untouched, so position() and the watchers still see the
    // real pose.
    hasRenderPose_ = true;
    renderPosition_ = position;
    renderRotation_ = rotation;
}

Matrix4x4 Transform::renderMatrix() const {
    if (!hasRenderPose_) return localToWorldMatrix();
    return Matrix4x4::trs(renderPosition_, renderRotation_, lossyScale());
}

}  // namespace engine
