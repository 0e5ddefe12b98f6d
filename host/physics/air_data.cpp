#include "host/physics/air_data.h"

#include <cmath>

#include "host/physics/frames.h"

namespace host {

AttitudeAngles attitudeAngles(const VECTOR3& pos, const MATRIX3& rot) {
    AttitudeAngles a;
    const MATRIX3 hor = horizonFrame(pos);
    const VECTOR3 upGlobal = _V(hor.m12, hor.m22, hor.m32);
    const VECTOR3 u = tmul(rot, upGlobal);
    const double uz = u.z > 1.0 ? 1.0 : (u.z < -1.0 ? -1.0 : u.z);
    a.pitch = std::asin(uz);
    a.bank = std::atan2(u.x, u.y);
    a.heading = headingOf(pos, rot);
    return a;
}

double headingOf(const VECTOR3& pos, const MATRIX3& rot) {
    const MATRIX3 hor = horizonFrame(pos);
    VECTOR3 h = tmul(hor, mul(rot, _V(0, 0, 1)));
    if (h.x * h.x + h.z * h.z < 1e-12) h = tmul(hor, mul(rot, _V(0, -1, 0)));
    return wrapTwoPi(std::atan2(h.x, h.z));
}

AirData airData(const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot, double planetRadius) {
    AirData d;
    d.shipAirspeed = tmul(rot, vel);
    d.horizonAirspeed = tmul(horizonFrame(pos), vel);
    d.airspeed = length(vel);
    const VECTOR3& v = d.shipAirspeed;
    d.aoa = std::atan2(-v.y, v.z);
    d.slip = std::atan2(-v.x, v.z);
    d.altitude = length(pos) - planetRadius;
    d.atm = standardAtmosphere(d.altitude);
    d.dynPressure = 0.5 * d.atm.density * d.airspeed * d.airspeed;
    const double a = speedOfSound(d.atm.temperature);
    d.mach = a > 0.0 ? d.airspeed / a : 0.0;
    return d;
}

double reynoldsNumber(const AtmosphereState& atm, double speed, double length) {
    const double mu = airViscosity(atm.temperature);
    return mu > 0.0 ? atm.density * speed * length / mu : 0.0;
}

} // namespace host
