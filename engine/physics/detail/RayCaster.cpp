#include "engine/physics/detail/RayCaster.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/physics/detail/ObjectTags.hpp"
#include "engine/physics/detail/StepWorld.hpp"

namespace engine::detail {

namespace {

// Segment a..b in the box's own frame against the box of half extents h: the entry fraction in [0, 1]
// and the outward normal of the entry face.
bool segmentHitsBox(const btVector3& a, const btVector3& b, const btVector3& h, double& fraction,
                    btVector3& normal) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double enter = -kInfinity, exit = kInfinity;
    int enterAxis = -1;
    double enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const double origin = a[i], delta = static_cast<double>(b[i]) - a[i], half = h[i];
        if (std::fabs(delta) < 1e-12) {
            if (origin < -half || origin > half) return false;
            continue;
        }
        double near = (-half - origin) / delta, far = (half - origin) / delta;
        double sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, far);
        if (enter > exit || exit < 0 || enter > 1) return false;
    }
    normal.setZero();
    if (enterAxis >= 0 && enter >= 0) {
        fraction = enter;
        normal[enterAxis] = static_cast<btScalar>(enterSign);
        return true;
    }
    // Starts inside: the way out is through the nearest face.
    int axis = 0;
    double depth = kInfinity;
    for (int i = 0; i < 3; ++i) {
        double d = h[i] - std::fabs(static_cast<double>(a[i]));
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    fraction = 0;
    normal[axis] = a[axis] < 0 ? -1.0f : 1.0f;
    return true;
}

// Passes a child shape's hits on to the caster's result, naming the compound child as Bullet does.
struct ChildRayResult : btCollisionWorld::RayResultCallback {
    ChildRayResult(FilteredRayCallback& outer, int child) : outer(outer), child(child) {
        m_closestHitFraction = outer.m_closestHitFraction;
        m_flags = outer.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        r.m_localShapeInfo = &info;
        m_closestHitFraction = outer.addSingleResult(r, normalInWorldSpace);
        m_collisionObject = outer.m_collisionObject;
        return m_closestHitFraction;
    }
    FilteredRayCallback& outer;
    int child;
};

class BroadphaseRay : public btBroadphaseRayCallback {
  public:
    BroadphaseRay(const btVector3& from, const btVector3& to, FilteredRayCallback& result)
        : from_(btTransform(btQuaternion::getIdentity(), from)),
          to_(btTransform(btQuaternion::getIdentity(), to)),
          result_(result) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    // Like the broadphase's walk: the ray against the object's bounds, then the object itself. False once
    // a hit at the ray's start has been found (nothing can be nearer).
    bool visit(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return true;
        btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar tmin = 1;
        if (!btRayAabb2(from_.getOrigin(), m_rayDirectionInverse, m_signs, bounds, tmin, 0, m_lambda_max))
            return true;
        return process(proxy);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        testShape(*object, object->getCollisionShape(), object->getWorldTransform(), -1);
        return true;
    }

  private:
    void testShape(btCollisionObject& object, const btCollisionShape* shape, const btTransform& placement,
                   int child) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            testBox(object, static_cast<const btBoxShape&>(*shape), placement, child);
        } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                testShape(object, compound.getChildShape(i), placement * compound.getChildTransform(i), i);
        } else if (child < 0) {
            btCollisionWorld::rayTestSingle(from_, to_, &object, shape, placement, result_);
        } else {
            ChildRayResult forward(result_, child);
            btCollisionWorld::rayTestSingle(from_, to_, &object, shape, placement, forward);
        }
    }

    void testBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& placement,
                 int child) {
        double fraction;
        btVector3 normal;
        if (!segmentHitsBox(placement.invXform(from_.getOrigin()), placement.invXform(to_.getOrigin()),
                            box.getHalfExtentsWithMargin(), fraction, normal)) {
            return;
        }
        if (fraction >= result_.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &info : nullptr,
                                             placement.getBasis() * normal, static_cast<btScalar>(fraction));
        result_.addSingleResult(hit, true);
    }

    btTransform from_, to_;
    FilteredRayCallback& result_;
};

// Gathers the fixed objects whose bounds meet a box.
struct FixedInBox : btBroadphaseAabbCallback {
    explicit FixedInBox(std::vector<btCollisionObject*>& out) : out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object && ObjectTags::isFixed(*object)) out.push_back(object);
        return true;
    }
    std::vector<btCollisionObject*>& out;
};

bool overlaps(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
    return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
           aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

bool contains(const btVector3& outerMin, const btVector3& outerMax, const btVector3& innerMin,
              const btVector3& innerMax) {
    return outerMin.x() <= innerMin.x() && outerMin.y() <= innerMin.y() && outerMin.z() <= innerMin.z() &&
           innerMax.x() <= outerMax.x() && innerMax.y() <= outerMax.y() && innerMax.z() <= outerMax.z();
}

}  // namespace

void RayCaster::cast(const btVector3& from, const btVector3& to, FilteredRayCallback& result) {
    BroadphaseRay ray(from, to, result);
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    if ((rayMax - rayMin).length2() > kShortRay * kShortRay) {
        world_.getBroadphase()->rayTest(from, to, ray);
        return;
    }
    for (btCollisionObject* object : world_.movable()) {
        if (ObjectTags::isFixed(*object)) continue;
        if (!ray.visit(*object)) return;
    }
    for (btCollisionObject* object : regionFor(rayMin, rayMax).fixed)
        if (!ray.visit(*object)) return;
}

RayCaster::Region& RayCaster::regionFor(const btVector3& rayMin, const btVector3& rayMax) {
    ++uses_;
    Region* oldest = &regions_[0];
    for (Region& r : regions_) {
        if (r.valid && contains(r.min, r.max, rayMin, rayMax)) {
            r.lastUse = uses_;
            return r;
        }
        if (!r.valid || (oldest->valid && r.lastUse < oldest->lastUse)) oldest = &r;
    }
    Region& r = *oldest;
    const btVector3 margin(kRegionMargin, kRegionMargin, kRegionMargin);
    r.min = rayMin - margin;
    r.max = rayMax + margin;
    r.fixed.clear();
    FixedInBox gather(r.fixed);
    world_.getBroadphase()->aabbTest(r.min, r.max, gather);
    r.valid = true;
    r.lastUse = uses_;
    return r;
}

void RayCaster::fixedChanged(const btVector3& aabbMin, const btVector3& aabbMax) {
    for (Region& r : regions_)
        if (r.valid && overlaps(r.min, r.max, aabbMin, aabbMax)) r.valid = false;
}

void RayCaster::forgetRegions() {
    for (Region& r : regions_)
        r.valid = false;
}

}  // namespace engine::detail
