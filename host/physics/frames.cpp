/*
 * Builds and converts rotation matrices, surface positions and angles, with no shared state.
 * Matrices act on column vectors, so a frame's axes are its columns and the transpose of a
 * rotation undoes it. surfacePosition, surfaceCoords and horizonFrame share one convention:
 * longitude runs from +x towards +z, and latitude rises towards +y.
 */
#include "host/physics/frames.h"

#include <cmath>

namespace host {

MATRIX3 identityMatrix() {
    return _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

MATRIX3 transpose(const MATRIX3& m) {
    return _M(m.m11, m.m21, m.m31, m.m12, m.m22, m.m32, m.m13, m.m23, m.m33);
}

MATRIX3 fromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
    return _M(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

MATRIX3 orthonormalised(const MATRIX3& m) {
    VECTOR3 z = unit(_V(m.m13, m.m23, m.m33));
    VECTOR3 y = _V(m.m12, m.m22, m.m32);
    y = unit(y - z * dotp(y, z));
    // x is rebuilt from y and z and the input's first column is ignored, so even a mirrored matrix
    // comes out as a proper rotation.
    VECTOR3 x = crossp(y, z);
    return fromColumns(x, y, z);
}

MATRIX3 rotationFromEuler(const VECTOR3& arot) {
    const double ca = std::cos(arot.x), sa = std::sin(arot.x);
    const double cb = std::cos(arot.y), sb = std::sin(arot.y);
    const double cg = std::cos(arot.z), sg = std::sin(arot.z);
    const MATRIX3 rx = _M(1, 0, 0, 0, ca, sa, 0, -sa, ca);
    const MATRIX3 ry = _M(cb, 0, -sb, 0, 1, 0, sb, 0, cb);
    const MATRIX3 rz = _M(cg, sg, 0, -sg, cg, 0, 0, 0, 1);
    return mul(mul(rx, ry), rz);
}

VECTOR3 eulerFromRotation(const MATRIX3& r) {
    // In rotationFromEuler's product this entry is -sin(arot.y). Rounding can push it just past 1,
    // where asin would give NaN.
    const double m13 = r.m13 > 1.0 ? 1.0 : (r.m13 < -1.0 ? -1.0 : r.m13);
    return _V(std::atan2(r.m23, r.m33), -std::asin(m13), std::atan2(r.m12, r.m11));
}

VECTOR3 surfacePosition(double lng, double lat, double radius) {
    const double cl = std::cos(lat);
    return _V(radius * cl * std::cos(lng), radius * std::sin(lat), radius * cl * std::sin(lng));
}

SurfaceCoords surfaceCoords(const VECTOR3& pos) {
    SurfaceCoords s;
    s.radius = length(pos);
    // At the centre there is no direction to divide out, so longitude and latitude stay 0.
    if (s.radius <= 0.0) return s;
    s.lng = std::atan2(pos.z, pos.x);
    double sinLat = pos.y / s.radius;
    sinLat = sinLat > 1.0 ? 1.0 : (sinLat < -1.0 ? -1.0 : sinLat);
    s.lat = std::asin(sinLat);
    return s;
}

MATRIX3 horizonFrame(const VECTOR3& pos) {
    // The sines and cosines of longitude and latitude straight from the
    // position, without the angles (longitude 0 over a pole).
    const double rho = std::sqrt(pos.x * pos.x + pos.z * pos.z);
    const double r = std::sqrt(rho * rho + pos.y * pos.y);
    const double cn = rho > 0.0 ? pos.x / rho : 1.0, sn = rho > 0.0 ? pos.z / rho : 0.0;
    const double cl = r > 0.0 ? rho / r : 1.0, sl = r > 0.0 ? pos.y / r : 0.0;
    const VECTOR3 up = _V(cl * cn, sl, cl * sn);
    const VECTOR3 east = _V(-sn, 0.0, cn);
    const VECTOR3 north = _V(-sl * cn, cl, -sl * sn);
    return fromColumns(east, up, north);
}

double wrapTwoPi(double a) {
    if (!(a > -PI2 && a < PI2)) a = std::fmod(a, PI2); // fmod would give back a
    if (a < 0.0) a += PI2;
    // A tiny negative such as -1e-20 rounds to exactly PI2 in the addition above, which the
    // half-open range excludes.
    if (a >= PI2) a = 0.0;
    return a;
}

double wrapPi(double a) {
    a = wrapTwoPi(a);
    return a > PI ? a - PI2 : a;
}

} // namespace host
