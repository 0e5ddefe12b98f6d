// Contact of the touchdown points with the ground: each point is a spring and
// a damper along the local vertical, with rolling and lateral friction and,
// on the left and right points, wheel brakes along the ground.
#pragma once

#include "host/physics/vessel_loads.h"
#include "host/world/vessel.h"

namespace host {

// Stiffness the three-point SetTouchdownPoints gives each point, N/m.
double defaultTouchdownStiffness(double emptyMass);

struct ContactLoads {
    VECTOR3 force{}, torque{}; // vessel frame
    int touching = 0;          // points on or below the ground
};

// Distance of the farthest touchdown point from the vessel's centre, m.
double touchdownReach(const Vessel& v);

// The ground's loads on the vessel in its present state, for a step of length
// h: friction never does more than bring a point to rest within the step, so
// it cannot set a resting vessel in motion.
ContactLoads groundContactLoads(const Vessel& v, const Planet& planet, double h);

// Whether the forces other than gravity move a resting vessel: they lift it,
// or push it along the ground harder than rolling friction and brakes hold it.
bool forcesMoveIt(const Vessel& v, const VesselLoads& loads);

// Longest step that integrates the points' springs and dampers stably.
double contactStepLimit(const Vessel& v);

// Brake level acting on one side (0 left, 1 right): the larger of the set
// level and this frame's.
double wheelbrakeLevelOf(const Vessel& v, int side);

} // namespace host
