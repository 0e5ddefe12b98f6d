#include "host/scenario/saved_state.h"

#include "host/physics/frames.h"
#include "host/physics/ground.h"
#include "host/physics/orientation.h"
#include "host/physics/vessel_loads.h"
#include "host/scenario/number_text.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

namespace host {
namespace {

// attachChild refuses cycles, so every chain ends at a free or landed vessel;
// the bound only keeps damaged links from recursing without end.
constexpr int kMaxChain = 256;

// What the text of v with the given decimals reads back as, scaled as the
// reader scales it.
VECTOR3 kept(const VECTOR3& v, int decimals, double scale) {
    return _V(keptNumber(v.x, decimals), keptNumber(v.y, decimals), keptNumber(v.z, decimals)) *
           scale;
}

BodyState freeState(const Vessel& v) {
    BodyState s;
    s.pos = kept(v.pos, kPosDecimals, 1.0);
    s.vel = kept(v.vel, kVelDecimals, 1.0);
    // VROT is left out when it prints as zero; the reader then keeps zero.
    s.angVel = kept(v.angVel * DEG, kSpinDecimals, RAD);
    s.rot = rotationFromEuler(kept(eulerAngles(v) * DEG, kAngleDecimals, RAD));
    return s;
}

BodyState landedState(const Vessel& v) {
    const double lng = keptNumber(v.lng * DEG, kSurfaceDecimals) * RAD;
    const double lat = keptNumber(v.lat * DEG, kSurfaceDecimals) * RAD;
    const double hdg = keptNumber(v.hdg * DEG, kHeadingDecimals) * RAD;
    const Planet& planet = planetFor(v);
    const Pose p = landedPose(lng, lat, hdg, v.touchdown, planet.radius);
    BodyState s;
    s.pos = planet.toGlobal(p.pos);
    s.rot = mul(planet.rotation(), p.rot);
    s.vel = planet.groundVelocity(s.pos);
    s.angVel = planetTurnInVessel(planet, s.rot);
    return s;
}

BodyState savedState(const Vessel& v, int depth) {
    const Attachment* own = v.pointOnParent();
    if (own && own->other && own->mate && depth < kMaxChain)
        return stateOnParent(savedState(*own->other, depth + 1), *own->mate, *own);
    return v.landed ? landedState(v) : freeState(v);
}

} // namespace

BodyState savedState(const Vessel& v) {
    return savedState(v, 0);
}

} // namespace host
