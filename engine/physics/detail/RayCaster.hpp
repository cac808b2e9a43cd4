#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/detail/FilteredCallback.hpp"

namespace engine::detail {

class StepWorld;

// Nearest ray hit in a world, as btCollisionWorld::rayTest would report it into `result`, except that
// boxes (whole bodies or compound children) are hit analytically: Bullet's convex ray tests tilt the
// normal near box edges and miss parts of boxes hundreds of metres wide. A ray that starts inside a box
// hits it at distance 0 with the normal of the nearest face.
//
// Short rays (the wheels' casts, a few a step near the same place) do not walk the broadphase: the fixed
// objects around the place are gathered once into a region and tested from there, objects that can
// move are tested from the world's short list of them. A fixed object that comes, goes or moves
// (fixedChanged) drops the regions it touches. A region also keeps the triangles of fixed triangle meshes
// and height fields that lie in it, so a ray tests those few instead of walking the mesh's tree or the
// field's grid.
class RayCaster {
  public:
    struct Triangle {
        btVector3 vertices[3];  // in the mesh shape's space, scaled as the shape reports them
        btVector3 min, max;     // with a little slack: Bullet's hit test accepts grazing points
        int part = 0, index = 0;
    };
    struct MeshInRegion {
        const btCollisionObject* object = nullptr;
        const btCollisionShape* shape = nullptr;
        btTransform placement;  // of the shape in the world
        int child = -1;         // compound child, -1 for the object's own shape
        std::vector<Triangle> triangles;
    };
    struct Region {
        bool valid = false;
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        std::vector<btCollisionObject*> fixed;  // in the broadphase's order
        std::vector<MeshInRegion> meshes;
        unsigned long long lastUse = 0;
    };

    explicit RayCaster(StepWorld& world) : world_(world) {}

    void cast(const btVector3& from, const btVector3& to, FilteredRayCallback& result);
    // A fixed object's bounds, before it goes or moves and after it comes or has moved.
    void fixedChanged(const btVector3& aabbMin, const btVector3& aabbMax);
    void forgetRegions();

    // Rays longer than this across (m) walk the broadphase; regions reach this far around a ray.
    static constexpr float kShortRay = 40.0f;
    static constexpr float kRegionMargin = 4.0f;

  private:
    Region& regionFor(const btVector3& rayMin, const btVector3& rayMax);

    StepWorld& world_;
    Region regions_[2];
    unsigned long long uses_ = 0;
};

}  // namespace engine::detail
