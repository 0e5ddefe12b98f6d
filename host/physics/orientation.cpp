#include "host/physics/orientation.h"

#include <cstring>

#include "host/physics/ground.h"
#include "host/world/vessel.h"

namespace host {

// Landed placement follows the ground model, so that a vessel placed here
// stands exactly where the physics keeps it. A landed vessel is put in place
// every frame, mostly at the same place: the pose is worked out again only
// when what it depends on changed.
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
    v.pos = rest.pos;
    v.rot = rest.rot;
    v.vel = _V(0, 0, 0);
    v.angVel = _V(0, 0, 0);
}

void surfaceCoordinates(const Vessel& v, double* lng, double* lat, double* hdg) {
    const SurfacePlace sp = surfacePlace(Pose{v.pos, v.rot}, v.touchdown);
    if (lng) *lng = sp.lng;
    if (lat) *lat = sp.lat;
    if (hdg) *hdg = sp.hdg;
}

} // namespace host
