#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/PhysicsPose.hpp"
#include "engine/physics/detail/BodyRecord.hpp"
#include "engine/physics/detail/RayCaster.hpp"
#include "engine/physics/detail/WheelState.hpp"

namespace engine::detail {

// The wheels of one body for one step: a cast per wheel, suspension, tyre friction with the wheel's own
// spin (substepped), and low-speed holding. Impulses go onto the Bullet body before it integrates.
class WheelSolver {
  public:
    // Collider user data of a hit object and compound child.
    using UserDataOf = std::function<std::uint64_t(const btCollisionObject&, int child)>;

    static void step(BodyRecord& body, const std::vector<WheelState*>& wheels, btCollisionWorld& world,
                     RayCaster& rays, std::uint32_t castMask, float dt, const UserDataOf& userDataOf);
    // Static load per wheel (N) that holds the body level at rest: least-squares spread of the weight
    // over the mounts that keeps the moments about the centre of mass zero.
    static std::vector<float> restLoads(const BodyRecord& body, const std::vector<WheelState*>& wheels);
    static PhysicsPose wheelPose(const WheelState& wheel, const btTransform& bodyPose);

    static constexpr int kSubsteps = 8;
    static constexpr float kHoldSpeed = 1.0f;       // m/s: below it, contacts are held
    static constexpr float kSlipFloor = 1.0f;       // m/s: the speed floor of both slip measures
    static constexpr float kBumpStiffness = 10.0f;  // times the spring, past full compression
    static constexpr int kHoldIterations = 8;
};

}  // namespace engine::detail
