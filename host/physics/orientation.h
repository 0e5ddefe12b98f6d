// Placement of a landed vessel and its surface coordinates (the Euler-angle
// conventions live in host/physics/frames.h).
#pragma once

namespace host {

struct Vessel;
struct Planet;

// Sets pos, vel, rot and angVel of a landed vessel from lng, lat, hdg.
void placeLanded(Vessel& v, const Planet& planet);

// Longitude, latitude and heading of a vessel from its position and rotation.
void surfaceCoordinates(const Vessel& v, double* lng, double* lat, double* hdg);

} // namespace host
