// Osculating two-body elements from a position and velocity relative to the
// planet (global frame, north pole +y).
#pragma once

#include "OrbiterAPI.h"

namespace host {

// Fills el (and prm when not null). Angles are referred to the equatorial
// plane with the longitudes counted from the global +x axis. A radial state
// (no angular momentum) gives only a and e (e = 1). Returns false for a
// position at the centre.
bool elementsFromState(const VECTOR3& pos, const VECTOR3& vel, double mu, ELEMENTS& el,
                       ORBITPARAM* prm);

} // namespace host
