/*
 * Finds the thruster levels that cancel an angular velocity, handling the three axes
 * independently.
 */
#include "host/physics/kill_rotation.h"

namespace host {
namespace {

double axisLevel(double w, double accelPos, double accelNeg, double dt) {
    if (w == 0.0 || dt <= 0.0) return 0.0;
    const double accel = w > 0.0 ? accelNeg : accelPos;
    if (accel <= 0.0) return 0.0;
    // With w = 0.02, accel = 0.1 and dt = 1 the result is -0.2; a faster spin saturates at full
    // level and takes several steps.
    double level = (w > 0.0 ? w : -w) / (accel * dt);
    if (level > 1.0) level = 1.0;
    return w > 0.0 ? -level : level;
}

} // namespace

VECTOR3 killRotationLevels(const VECTOR3& angVel, const VECTOR3& accelPos, const VECTOR3& accelNeg,
                           double dt) {
    return _V(axisLevel(angVel.x, accelPos.x, accelNeg.x, dt),
              axisLevel(angVel.y, accelPos.y, accelNeg.y, dt),
              axisLevel(angVel.z, accelPos.z, accelNeg.z, dt));
}

} // namespace host
