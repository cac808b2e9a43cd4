/*
 * Finds the nearest hit of a segment and hands it to the caller's result, whose closest hit
 * fraction the shape tests read and lower as the cast goes on. A long segment walks the
 * broadphase; a short one reuses or fills a cached region, then walks the world's movable objects
 * and the region's fixed ones. Both ways meet in one per-object test that answers boxes
 * analytically, meshes kept by the region from stored triangles, and the rest through Bullet.
 * Regions hold raw object pointers and copied placements, so a change to a fixed object has to be
 * announced before the next cast.
 */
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
    // Each axis bounds the segment between two parallel faces; the box is hit where the latest
    // entry comes before the earliest exit. With a = (-3, 0, 0), b = (1, 0, 0) and h = (1, 1, 1),
    // x gives near = 2 / 4 = 0.5 and far = 1, so the hit is at 0.5 with normal (-1, 0, 0).
    double enter = -kInfinity, exit = kInfinity;
    int enterAxis = -1;
    double enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const double origin = a[i], delta = static_cast<double>(b[i]) - a[i], half = h[i];
        // A segment parallel to these faces has nothing to divide by: either it lies outside them
        // for its whole length, or this axis sets no limit.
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
    // The entry is negative when the start is inside, and enterAxis is still -1 when the segment
    // is too short to cross any axis; both go on to the inside case.
    if (enterAxis >= 0 && enter >= 0) {
        fraction = enter;
        normal[enterAxis] = static_cast<btScalar>(enterSign);
        return true;
    }
    // Starts inside: the way out is through the nearest face.
    int axis = 0;
    double depth = kInfinity;
    for (int i = 0; i < 3; ++i) {
        // Distance to the nearer of the two faces on this axis: with h = (2, 1, 1) and a = (1.5,
        // 0, 0) the depths are 0.5, 1 and 1, so the normal is +x.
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
        // Replaces whatever shape info the hit carried, so a mesh child reports its child index
        // and not its triangle. The info lives only for this call, so the outer callback has to
        // read it before returning.
        btCollisionWorld::LocalShapeInfo info{-1, child};
        r.m_localShapeInfo = &info;
        m_closestHitFraction = outer.addSingleResult(r, normalInWorldSpace);
        m_collisionObject = outer.m_collisionObject;
        return m_closestHitFraction;
    }
    FilteredRayCallback& outer;
    int child;
};

// What Bullet's ray test does with a mesh triangle it hits: the normal to world space, the hit reported
// with the triangle's part and index.
struct MeshTriangleRay : btTriangleRaycastCallback {
    MeshTriangleRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                    const btCollisionObject& object, const btTransform& placement)
        : btTriangleRaycastCallback(from, to, result.m_flags),
          result(result),
          object(object),
          placement(placement) {}
    // Bullet stores the returned fraction as the new limit, so later triangles have to be nearer
    // to be reported.
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int index) override {
        btCollisionWorld::LocalShapeInfo info{part, index};
        btCollisionWorld::LocalRayResult hit(&object, &info, placement.getBasis() * normalLocal, fraction);
        return result.addSingleResult(hit, true);
    }
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject& object;
    const btTransform& placement;
};

// Tests one segment against objects, driven either by the broadphase, which calls process()
// itself, or by a list walk through visit(), which first does the bounds check. The region is null
// on the broadphase path, and then meshes go through Bullet.
class BroadphaseRay : public btBroadphaseRayCallback {
  public:
    BroadphaseRay(const btVector3& from, const btVector3& to, FilteredRayCallback& result,
                  const RayCaster::Region* region = nullptr)
        : from_(btTransform(btQuaternion::getIdentity(), from)),
          to_(btTransform(btQuaternion::getIdentity(), to)),
          result_(result),
          region_(region) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction has unit length, so this is the ray's length and caps the distances
        // btRayAabb2 accepts. From (0, 0, 0) to (0, -2, 0) it is 2.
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
        // Checked before the shape, so a hit at the start ends a list walk at the next object
        // whose bounds the ray meets.
        if (result_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        testShape(*object, object->getCollisionShape(), object->getWorldTransform(), -1);
        return true;
    }

  private:
    // Recurses through compounds, carrying the world placement down. The child index is the
    // position in the innermost compound, the same numbering keepMeshes() stores, which is what
    // lets cachedMesh() match them.
    void testShape(btCollisionObject& object, const btCollisionShape* shape, const btTransform& placement,
                   int child) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            testBox(object, static_cast<const btBoxShape&>(*shape), placement, child);
        } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                testShape(object, compound.getChildShape(i), placement * compound.getChildTransform(i), i);
        } else if (const RayCaster::MeshInRegion* mesh = cachedMesh(object, child)) {
            if (child < 0) {
                testTriangles(*mesh, result_);
            } else {
                ChildRayResult forward(result_, child);
                testTriangles(*mesh, forward);
            }
        } else if (child < 0) {
            btCollisionWorld::rayTestSingle(from_, to_, &object, shape, placement, result_);
        } else {
            ChildRayResult forward(result_, child);
            btCollisionWorld::rayTestSingle(from_, to_, &object, shape, placement, forward);
        }
    }

    // Null sends the shape on to Bullet's own test: no region is in use, or the region did not
    // keep this shape, such as a mesh on an object that can move.
    const RayCaster::MeshInRegion* cachedMesh(const btCollisionObject& object, int child) const {
        if (!region_) return nullptr;
        for (const RayCaster::MeshInRegion& m : region_->meshes)
            if (m.object == &object && m.child == child) return &m;
        return nullptr;
    }

    // As Bullet's ray test of a triangle mesh, over the triangles the region kept.
    void testTriangles(const RayCaster::MeshInRegion& mesh, btCollisionWorld::RayResultCallback& result) {
        if (result.m_closestHitFraction <= 0) return;
        // The placement is the one stored when the region was filled, which holds as long as the
        // fixed object has not moved since.
        const btTransform toLocal = mesh.placement.inverse();
        const btVector3 from = toLocal * from_.getOrigin(), to = toLocal * to_.getOrigin();
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        MeshTriangleRay ray(from, to, result, *mesh.object, mesh.placement);
        ray.m_hitFraction = result.m_closestHitFraction;
        for (const RayCaster::Triangle& t : mesh.triangles) {
            if (t.max.x() < lo.x() || t.min.x() > hi.x() || t.max.y() < lo.y() || t.min.y() > hi.y() ||
                t.max.z() < lo.z() || t.min.z() > hi.z())
                continue;
            btVector3 v[3] = {t.vertices[0], t.vertices[1], t.vertices[2]};
            ray.processTriangle(v, t.part, t.index);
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
    const RayCaster::Region* region_;
};

// Keeps the triangles a mesh reports for a box, with slack on their bounds.
struct KeepTriangles : btTriangleCallback {
    explicit KeepTriangles(std::vector<RayCaster::Triangle>& out) : out(out) {}
    void processTriangle(btVector3* v, int part, int index) override {
        RayCaster::Triangle t;
        for (int i = 0; i < 3; ++i)
            t.vertices[i] = v[i];
        t.min = v[0];
        t.max = v[0];
        t.min.setMin(v[1]);
        t.min.setMin(v[2]);
        t.max.setMax(v[1]);
        t.max.setMax(v[2]);
        // Gives flat triangles some thickness: one lying at y = 0 gets bounds from -0.05 to 0.05.
        const btVector3 slack(kSlack, kSlack, kSlack);
        t.min -= slack;
        t.max += slack;
        t.part = part;
        t.index = index;
        out.push_back(t);
    }
    static constexpr btScalar kSlack = 0.05f;
    std::vector<RayCaster::Triangle>& out;
};

// The region box in a shape's own space (the bounds of its eight corners there).
void boxInShapeSpace(const btVector3& min, const btVector3& max, const btTransform& placement, btVector3& lo,
                     btVector3& hi) {
    const btTransform toLocal = placement.inverse();
    // The three bits of i choose min or max on each axis; 5 (binary 101) is max x, min y, max z.
    // For a turned shape the result is larger than the region, so it may take in extra triangles
    // but leaves none out.
    for (int i = 0; i < 8; ++i) {
        btVector3 corner((i & 1) ? max.x() : min.x(), (i & 2) ? max.y() : min.y(),
                         (i & 4) ? max.z() : min.z());
        btVector3 p = toLocal * corner;
        if (i == 0) {
            lo = hi = p;
        } else {
            lo.setMin(p);
            hi.setMax(p);
        }
    }
}

// Stores one entry per mesh or height field, descending compounds as testShape() does so the child
// numbers agree. Other shapes are left for the ray test to handle.
void keepMeshes(RayCaster::Region& region, const btCollisionObject& object, const btCollisionShape* shape,
                const btTransform& placement, int child) {
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            keepMeshes(region, object, compound.getChildShape(i), placement * compound.getChildTransform(i),
                       i);
        return;
    }
    const int type = shape->getShapeType();
    if (type != TRIANGLE_MESH_SHAPE_PROXYTYPE && type != TERRAIN_SHAPE_PROXYTYPE) return;
    RayCaster::MeshInRegion mesh;
    mesh.object = &object;
    mesh.shape = shape;
    mesh.placement = placement;
    mesh.child = child;
    btVector3 lo, hi;
    boxInShapeSpace(region.min, region.max, placement, lo, hi);
    KeepTriangles keep(mesh.triangles);
    static_cast<const btConcaveShape*>(shape)->processAllTriangles(&keep, lo, hi);
    // Stored even with no triangles: the empty entry tells the ray test that nothing of this mesh
    // is near, where a missing one would send it to Bullet's full test.
    region.meshes.push_back(std::move(mesh));
}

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
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    // The diagonal of the bounds is the ray's length, compared squared: a ray spanning 30 by 30 m
    // has 1800 against 1600 and walks the broadphase.
    if ((rayMax - rayMin).length2() > kShortRay * kShortRay) {
        BroadphaseRay ray(from, to, result);
        world_.getBroadphase()->rayTest(from, to, ray);
        return;
    }
    const Region& region = regionFor(rayMin, rayMax);
    BroadphaseRay ray(from, to, result, &region);
    for (btCollisionObject* object : world_.movable()) {
        // movable() leaves out static rigid bodies only, so an object tagged fixed can still be
        // listed; it is tested with the region's fixed objects instead, not twice.
        if (ObjectTags::isFixed(*object)) continue;
        if (!ray.visit(*object)) return;
    }
    for (btCollisionObject* object : region.fixed)
        if (!ray.visit(*object)) return;
}

// Returns a region that holds the whole ray, refilling one of the two if neither does. The
// reference is good until a later call refills the same slot.
RayCaster::Region& RayCaster::regionFor(const btVector3& rayMin, const btVector3& rayMax) {
    ++uses_;
    Region* oldest = &regions_[0];
    for (Region& r : regions_) {
        if (r.valid && contains(r.min, r.max, rayMin, rayMax)) {
            r.lastUse = uses_;
            return r;
        }
        // An invalid slot is taken before a valid one, and between valid ones the least recently
        // used goes: with last uses 7 and 5 the second is refilled.
        if (!r.valid || (oldest->valid && r.lastUse < oldest->lastUse)) oldest = &r;
    }
    Region& r = *oldest;
    const btVector3 margin(kRegionMargin, kRegionMargin, kRegionMargin);
    // The margin lets following rays nearby reuse the region. A ray from (0, 1, 0) to (0, 0, 0)
    // fills (-4, -4, -4) to (4, 5, 4).
    r.min = rayMin - margin;
    r.max = rayMax + margin;
    r.fixed.clear();
    r.meshes.clear();
    FixedInBox gather(r.fixed);
    world_.getBroadphase()->aabbTest(r.min, r.max, gather);
    for (const btCollisionObject* object : r.fixed)
        keepMeshes(r, *object, object->getCollisionShape(), object->getWorldTransform(), -1);
    r.valid = true;
    r.lastUse = uses_;
    return r;
}

void RayCaster::fixedChanged(const btVector3& aabbMin, const btVector3& aabbMax) {
    // Only the flag is cleared; the old pointers stay in the lists but are not read before the
    // slot is refilled.
    for (Region& r : regions_)
        if (r.valid && overlaps(r.min, r.max, aabbMin, aabbMax)) r.valid = false;
}

void RayCaster::forgetRegions() {
    for (Region& r : regions_)
        r.valid = false;
}

}  // namespace engine::detail
