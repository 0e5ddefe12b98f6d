/*
 * Derives a frame from the three touchdown points and uses it in both directions: landedPose
 * builds a pose from longitude, latitude and heading, and surfacePlace reads those back from a
 * pose.
 */
#include "host/physics/ground.h"

#include <cmath>

namespace host {

TouchdownFrame touchdownFrame(const VECTOR3 td[3]) {
    TouchdownFrame f;
    VECTOR3 n = crossp(td[2] - td[0], td[1] - td[0]);
    const double nl = length(n);
    f.up = nl > 1e-12 ? n / nl : _V(0, 1, 0);
    VECTOR3 fwd = _V(0, 0, 1) - f.up * f.up.z;
    if (length(fwd) < 1e-6) fwd = _V(0, -1, 0) - f.up * -f.up.y;
    if (length(fwd) < 1e-6) fwd = _V(1, 0, 0) - f.up * f.up.x;
    f.forward = unit(fwd);
    f.right = crossp(f.up, f.forward);
    // td[0] lies in the plane, so with up = (0, 1, 0) and points at y = -2 the height is 2.
    f.height = -dotp(f.up, td[0]);
    return f;
}

Pose landedPose(double lng, double lat, double hdg, const VECTOR3 td[3], double planetRadius) {
    const TouchdownFrame f = touchdownFrame(td);
    const VECTOR3 ground = surfacePosition(lng, lat, planetRadius);
    const MATRIX3 hor = horizonFrame(ground);
    const VECTOR3 east = _V(hor.m11, hor.m21, hor.m31);
    const VECTOR3 up = _V(hor.m12, hor.m22, hor.m32);
    const VECTOR3 north = _V(hor.m13, hor.m23, hor.m33);
    const VECTOR3 ahead = north * std::cos(hdg) + east * std::sin(hdg);
    const VECTOR3 side = crossp(up, ahead);
    Pose p;
    // The transpose takes vessel axes to touchdown axes, and the left matrix takes those to planet
    // axes, which lays the touchdown plane level.
    p.rot = mul(fromColumns(side, up, ahead), transpose(fromColumns(f.right, f.up, f.forward)));
    p.pos = up * (planetRadius + f.height);
    return p;
}

SurfacePlace surfacePlace(const Pose& pose, const VECTOR3 td[3]) {
    SurfacePlace s;
    const SurfaceCoords c = surfaceCoords(pose.pos);
    s.lng = c.lng;
    s.lat = c.lat;
    const TouchdownFrame f = touchdownFrame(td);
    // In horizon axes x is east and z is north, so a forward direction due east gives atan2(1, 0),
    // a heading of pi/2.
    const VECTOR3 h = tmul(horizonFrame(pose.pos), mul(pose.rot, f.forward));
    s.hdg = wrapTwoPi(std::atan2(h.x, h.z));
    return s;
}

double lowestTouchdownAltitude(const Pose& pose, const VECTOR3 td[3], double planetRadius) {
    double lowest = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double alt = length(pose.pos + mul(pose.rot, td[i])) - planetRadius;
        if (i == 0 || alt < lowest) lowest = alt;
    }
    return lowest;
}

} // namespace host
