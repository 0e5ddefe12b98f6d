// Long frames in orbit in one step. A free vessel whose frame the sub-step
// rules would split only for the orbit's or its rotation's sake (no air dense
// enough to limit the step down to the lowest point the frame may reach, no
// ground within reach, no navigation mode, no pilot input) moves on its
// osculating orbit, and what else acts on it is integrated as the deviation
// from that orbit; its rotation takes sub-steps of its own.
// When a frame covers more than 1 % of the orbit this is the simulator's
// orbit stabilisation (Encke's method): thrust and added forces may act too,
// as long as their change to the velocity over the frame stays small. Below
// that limit only a coast (no thrust, no added force) is taken this way.
#pragma once

#include "OrbiterAPI.h"

namespace host {

struct Planet;
struct Vessel;

// The frame's step as a fraction of the orbit: v dt / (2 pi r).
double orbitStepFraction(const VECTOR3& pos, const VECTOR3& vel, double dt);

// Takes the frame (dt from startTime) in one step on the orbit when the
// vessel's state allows it, and sets its orbitStabilised; false, with the
// vessel's state unchanged, when it must be integrated by sub-steps.
bool advanceOnOrbit(Vessel& v, const Planet& planet, double dt, double startTime);

// Encke's step from a zero deviation: pos and vel along their two-body orbit
// by dt, plus the deviation a perturbing acceleration (global frame, held
// over the step) makes, with the change of the central gravity along it to
// first order in the deviation.
void enckeStep(VECTOR3& pos, VECTOR3& vel, const VECTOR3& perturbation, double mu, double dt);

} // namespace host
