// Kill-rotation navigation mode: attitude levels against the angular velocity.
#pragma once

#include "OrbiterAPI.h"

namespace host {

// The mode ends itself once the angular velocity is below this, rad/s.
constexpr double kKillRotationDone = 1e-5;

// Rotation level per axis (positive drives +w) that stops the rotation within
// one step where the thrusters allow. accelPos/accelNeg: angular acceleration
// magnitudes at full level of the group driving +w / -w on each axis.
VECTOR3 killRotationLevels(const VECTOR3& angVel, const VECTOR3& accelPos, const VECTOR3& accelNeg,
                           double dt);

} // namespace host
