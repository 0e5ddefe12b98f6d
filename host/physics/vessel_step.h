// One vessel's own physics step (vessels that follow a parent are placed
// by the followers pass instead).
#pragma once

#include "host/world/vessel.h"

namespace host {

struct VesselLoads;

// Empty tanks force their thrusters to level 0.
void cutThrustersOnEmptyTanks(Vessel& v);

// Propellant drawn by the thrusters over dt at the ambient pressure.
void consumePropellant(Vessel& v, double dt);

// Control-surface animations follow their surface's level: state (level + 1) / 2.
void driveControlSurfaceAnimations(Vessel& v);

// One physics sub-step of length dt starting at simulation time startTime
// (the time a touchdown event carries).
void stepVessel(Vessel& v, double dt, double startTime);

// The whole frame in one step on the osculating orbit (orbit_step.h decides
// when): the loads, computed at the frame's start, held through it.
void stepOnOrbit(Vessel& v, const VesselLoads& loads, double dt, double startTime);

} // namespace host
