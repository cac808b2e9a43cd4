#pragma once

#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/physics/BodyDesc.hpp"
#include "engine/physics/WheelSettings.hpp"
#include "engine/physics/detail/BodyRecord.hpp"

namespace engine::detail {

// Checks body and wheel descriptions and turns a body's colliders into Bullet shapes.
class BodyBuilder {
  public:
    // Empty when the description is usable, else what is wrong with it.
    static std::string check(const BodyDesc& desc);
    static std::string check(const WheelSettings& settings);

    // Builds the shapes, the root shape and the centre of mass of a checked description; no Bullet body yet.
    static void buildShapes(const BodyDesc& desc, BodyRecord& record);
    // Volume-weighted centre of the solid colliders (of all when none is solid), body-local.
    static btVector3 automaticCenterOfMass(const BodyRecord& record);
    // Moves the centre of mass: the offset and the compound's child placements follow. The caller fixes
    // the Bullet body's transform.
    static void placeCenterOfMass(BodyRecord& record, const btVector3& localPoint);
};

}  // namespace engine::detail
