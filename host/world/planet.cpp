/*
 * Works out the planet's orientation for a date. orientationAt derives the precession and rotation
 * angles from the days since referenceMjd and builds the matrix from them; rotationAt returns that
 * matrix for any date and changes nothing, while setDate stores the angles, matrix and turning
 * rates together, so that they belong to the same date.
 */
#include "host/world/planet.h"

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

Orientation orientationAt(const Planet& p, double mjd) {
    const double d = mjd - p.referenceMjd;
    Orientation o;
    o.precession = p.precessionLng0 + PI2 * d / p.precessionPeriod;
    // precessionPeriod is in days but siderealPeriod in seconds, hence kDay in this term only.
    o.angle = p.rotationOffset + PI2 * d * kDay / p.siderealPeriod +
              (p.precessionLng0 - o.precession) * std::cos(p.obliquity);
    o.rot = mul(mul(rotY(o.precession), rotX(p.obliquity)), rotY(o.angle));
    return o;
}

} // namespace

Planet::Planet() : Object(Kind::Planet) {
    name = "Earth";
    // Fills the stored orientation at once; at this date d is 0, so the angle is just
    // rotationOffset.
    setDate(referenceMjd);
}

MATRIX3 Planet::rotationAt(double mjd) const {
    return orientationAt(*this, mjd).rot;
}

void Planet::setDate(double mjd) {
    const Orientation o = orientationAt(*this, mjd);
    mjd_ = mjd;
    angle_ = o.angle;
    precession_ = o.precession;
    rot_ = o.rot;
    // R = Ry(L) Rx(e) Ry(phi): both angles turn about a y axis, so
    // dR/dt R^T = phi' (R kTurnY R^T) + L' kTurnY.
    const double precessionRate = PI2 / (precessionPeriod * kDay);
    // The time derivative of the angle in orientationAt, including its cosine term; the two must
    // change together.
    spin_ = PI2 / siderealPeriod - precessionRate * std::cos(obliquity);
    turn_ =
        sum(scaled(mul(mul(rot_, kTurnY), transpose(rot_)), spin_), scaled(kTurnY, precessionRate));
}

} // namespace host
