#pragma once

namespace engine {

// How addForce and its kin treat their vector: Force (N, spread over the next step, mass-dependent),
// Acceleration (m/s², over the next step), Impulse (N·s, at once), VelocityChange (m/s, at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
