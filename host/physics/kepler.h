// Two-body motion about the planet's centre, solved exactly: the state a
// time later on the orbit that a position and velocity define.
#pragma once

#include "OrbiterAPI.h"

namespace host {

// Moves pos and vel along their two-body orbit about a centre of gravitational
// parameter mu by dt (either sign), for any orbit: ellipse, parabola or
// hyperbola. Returns false, changing nothing, for a position at the centre.
bool keplerStep(VECTOR3& pos, VECTOR3& vel, double mu, double dt);

} // namespace host
