// Osculating two-body elements from a position and velocity relative to the
// planet, referred to the global frame's x-z plane (the ecliptic) with +y
// (the ecliptic north pole) as the pole.
#pragma once

#include "OrbiterAPI.h"

namespace host {

// Fills el (and prm when not null). Angles are referred to the x-z plane
// with the longitudes counted from the global +x axis. A radial state
// (no angular momentum) gives only a and e (e = 1). Returns false for a
// position at the centre.
bool elementsFromState(const VECTOR3& pos, const VECTOR3& vel, double mu, ELEMENTS& el,
                       ORBITPARAM* prm);

} // namespace host
