// Placement of a landed vessel and its surface coordinates (the Euler-angle
// conventions live in host/physics/frames.h).
#pragma once

#include "OrbiterAPI.h"
#include "host/physics/ground.h"

namespace host {

struct Vessel;
struct Planet;

// Sets pos, vel, rot and angVel of a landed vessel from lng, lat, hdg: it
// stands there and turns with the planet.
void placeLanded(Vessel& v, const Planet& planet);

// The vessel-frame angular velocity of a body at rotation rot turning with the planet.
VECTOR3 planetTurnInVessel(const Planet& planet, const MATRIX3& rot);

// The surface place of a vessel with the planet turned by planetRot (planet
// frame -> global), which may be another moment's than the planet's date.
SurfacePlace surfacePlaceOn(const MATRIX3& planetRot, const Vessel& v);

} // namespace host
