#include "host/physics/orientation.h"

#include <cstring>

#include "host/physics/ground.h"
#include "host/physics/planet.h"
#include "host/world/vessel.h"

namespace host {

// Landed placement follows the ground model, so that a vessel placed here
// stands exactly where the physics keeps it. A landed vessel is put in place
// every frame, mostly at the same place on the planet: its pose in the planet
// frame is worked out again only when what it depends on changed, and then
// turned with the planet into the global frame.
void placeLanded(Vessel& v, const Planet& planet) {
    double from[13] = {v.lng, v.lat, v.hdg, planet.radius};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            from[4 + 3 * i + k] = v.touchdown[i].data[k];
    Vessel::RestPose& rest = v.restPose;
    if (!rest.valid || std::memcmp(from, rest.from, sizeof from) != 0) {
        const Pose p = landedPose(v.lng, v.lat, v.hdg, v.touchdown, planet.radius);
        std::memcpy(rest.from, from, sizeof from);
        rest.pos = p.pos;
        rest.rot = p.rot;
        rest.valid = true;
    }
    v.pos = planet.toGlobal(rest.pos);
    v.rot = mul(planet.rotation(), rest.rot);
    v.vel = planet.groundVelocity(v.pos);
    v.angVel = planetTurnInVessel(planet, v.rot);
}

VECTOR3 planetTurnInVessel(const Planet& planet, const MATRIX3& rot) {
    // The body turns with the planet, about its axis at its rate: each of its
    // points then moves as the ground under it (carriedVelocity's convention).
    return tmul(rot, planet.axis()) * planet.rotationRate();
}

SurfacePlace surfacePlaceOn(const MATRIX3& planetRot, const Vessel& v) {
    const MATRIX3 toPlanet = transpose(planetRot);
    return surfacePlace(Pose{mul(toPlanet, v.pos), mul(toPlanet, v.rot)}, v.touchdown);
}

} // namespace host
