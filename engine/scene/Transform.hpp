#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

enum class Space { Self, World };

// Placement of a scene object: local position, rotation and scale relative to the parent, with the world
// values derived and cached. Euler angles are degrees, applied Z, then X, then Y.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion rotation);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);

    Vector3 position() const;
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    void setPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 lossyScale() const;
    // Grows whenever the world values may have changed (this transform or an ancestor was moved, turned,
    // scaled or reparented). While it returns the same number, position(), rotation() and lossyScale()
    // read back the same: a cheap test for code that caches a pose.
    std::uint64_t worldVersion() const {
        refresh();
        return version_;
    }

    // For the one system that keeps the world poses of many transforms that seldom move (the physics'
    // unmoving colliders): a watched transform goes on a list whenever its world values may have changed,
    // so that system reads the list instead of asking every transform each step.
    void setWatched(bool watched);
    // The watched transforms that may have changed since the last call, each once; the list empties.
    static std::vector<Transform*> takeChangedWatched();

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void translate(Vector3 delta, Space space = Space::Self);
    // Rotates by Euler angles (degrees) about the own axes (Space::Self) or the world axes.
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float degrees);
    void lookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void lookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }

    Vector3 transformPoint(Vector3 point) const;
    Vector3 inverseTransformPoint(Vector3 point) const;
    Vector3 transformDirection(Vector3 direction) const;
    Vector3 inverseTransformDirection(Vector3 direction) const;
    Vector3 transformVector(Vector3 vector) const;
    Vector3 inverseTransformVector(Vector3 vector) const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Hierarchy, as on the object.
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    Transform* find(std::string_view nameOrPath) const;

    // Pose used for drawing this frame; physics sets it between two steps, otherwise the real pose.
    void setRenderPose(Vector3 position, Quaternion rotation);
    void clearRenderPose() { hasRenderPose_ = false; }
    bool hasRenderPose() const { return hasRenderPose_; }
    Matrix4x4 renderMatrix() const;

  protected:
    // Marks this transform and every descendant's cached world values stale.
    void invalidate();
    virtual void onParentChanged() {}

  private:
    friend class SceneObject;
    friend class World;
    void refresh() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 world_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
    bool watched_ = false;
    bool listed_ = false;  // on the changed list
    bool hasRenderPose_ = false;
    Vector3 renderPosition_;
    Quaternion renderRotation_;
};

}  // namespace engine
