#include "host/physics/planet.h"

#include <cmath>

namespace host {
namespace {

constexpr double kDay = 86400.0; // s

MATRIX3 rotY(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return _M(c, 0, -s, 0, 1, 0, s, 0, c);
}

MATRIX3 rotX(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return _M(1, 0, 0, 0, c, -s, 0, s, c);
}

// The generator of rotY: d rotY(a)/da = kTurnY * rotY(a).
const MATRIX3 kTurnY = _M(0, 0, -1, 0, 0, 0, 1, 0, 0);

MATRIX3 scaled(const MATRIX3& m, double f) {
    MATRIX3 r = m;
    for (double& x : r.data)
        x *= f;
    return r;
}

MATRIX3 sum(const MATRIX3& a, const MATRIX3& b) {
    MATRIX3 r = a;
    for (int i = 0; i < 9; ++i)
        r.data[i] += b.data[i];
    return r;
}

struct Orientation {
    double precession = 0.0, angle = 0.0;
    MATRIX3 rot{};
};

// The date as a day number and seconds past it: the turn since the reference
// date is reduced to a fraction of a turn before the seconds are added, so
// the angle keeps its precision whatever the date.
Orientation orientationAt(const Planet& p, double mjd, double seconds) {
    const double days = mjd - p.referenceMjd;
    const double d = days + seconds / kDay;
    Orientation o;
    o.precession = p.precessionLng0 + PI2 * d / p.precessionPeriod;
    const double turns = days * kDay / p.siderealPeriod;
    const double fraction = std::isfinite(turns) ? turns - std::floor(turns) : 0.0;
    o.angle = p.rotationOffset + PI2 * (fraction + seconds / p.siderealPeriod) +
              (p.precessionLng0 - o.precession) * std::cos(p.obliquity);
    o.rot = mul(mul(rotY(o.precession), rotX(p.obliquity)), rotY(o.angle));
    return o;
}

} // namespace

Planet::Planet() : Object(Kind::Planet) {
    name = "Earth";
    setDate(referenceMjd);
}

MATRIX3 Planet::rotationAt(double mjd, double seconds) const {
    return orientationAt(*this, mjd, seconds).rot;
}

void Planet::setDate(double mjd, double seconds) {
    const Orientation o = orientationAt(*this, mjd, seconds);
    mjd_ = mjd + seconds / kDay;
    angle_ = o.angle;
    precession_ = o.precession;
    rot_ = o.rot;
    // R = Ry(L) Rx(e) Ry(phi): both angles turn about a y axis, so
    // dR/dt R^T = phi' (R kTurnY R^T) + L' kTurnY.
    const double precessionRate = PI2 / (precessionPeriod * kDay);
    spin_ = PI2 / siderealPeriod - precessionRate * std::cos(obliquity);
    turn_ =
        sum(scaled(mul(mul(rot_, kTurnY), transpose(rot_)), spin_), scaled(kTurnY, precessionRate));
}

VECTOR3 Planet::airVelocity(const VECTOR3& pos) const {
    const VECTOR3 ground = groundVelocity(pos);
    if (windSpeed == 0.0) return ground;
    // Blowing from windFrom: towards the opposite direction, in the horizon
    // frame (east, up, north).
    const double from = windFrom * RAD;
    const VECTOR3 wind = _V(-std::sin(from) * windSpeed, 0.0, -std::cos(from) * windSpeed);
    return ground + mul(horizon(pos), wind);
}

} // namespace host
