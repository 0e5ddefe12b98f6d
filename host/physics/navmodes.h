// Navigation modes: kill rotation, level with the horizon, prograde,
// retrograde, normal, antinormal (all through the attitude thruster groups)
// and hold altitude (through the hover group).
#pragma once

#include "OrbiterAPI.h"
#include "host/world/vessel.h"

namespace host {

// Kill rotation ends itself once the angular velocity is below this, rad/s.
constexpr double kKillRotationDone = 1e-5;

bool isNavmode(int mode); // NAVMODE_KILLROT .. NAVMODE_HOLDALT
bool navmodeActive(const Vessel& v, int mode);

// Switches a mode on or off. The attitude modes (all but hold altitude)
// exclude each other; an attitude mode going off leaves the rotation groups at
// 0; hold altitude keeps the altitude it is switched on at. The vessel's
// clbkNavMode hears of every change. False for an unknown mode.
bool setNavmode(Vessel& v, int mode, bool on);

// One physics sub-step of the active modes: sets the attitude and hover levels.
void navmodeStep(Vessel& v, double h);

// Rotation level per axis (positive drives +w) that stops the rotation within
// one step where the thrusters allow. accelPos/accelNeg: angular acceleration
// magnitudes at full level of the group driving +w / -w on each axis.
VECTOR3 killRotationLevels(const VECTOR3& angVel, const VECTOR3& accelPos, const VECTOR3& accelNeg,
                           double dt);

// Levels per axis that turn the vessel by `error` (vessel frame, rad, the
// rotation that brings it to its target attitude; 0 on a free axis) and then
// hold it there, with the rotation rate limited so that it can always stop in
// time.
VECTOR3 attitudeHoldLevels(const VECTOR3& error, const VECTOR3& angVel, const VECTOR3& accelPos,
                           const VECTOR3& accelNeg, double dt);

} // namespace host
