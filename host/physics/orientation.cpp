#include "host/physics/orientation.h"

#include "host/physics/ground.h"
#include "host/world/vessel.h"

namespace host {

// Landed placement follows the ground model, so that a vessel placed here
// stands exactly where the physics keeps it.
void placeLanded(Vessel& v, const Planet& planet) {
    const Pose p = landedPose(v.lng, v.lat, v.hdg, v.touchdown, planet.radius);
    v.pos = p.pos;
    v.rot = p.rot;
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
