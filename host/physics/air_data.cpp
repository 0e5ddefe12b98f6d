#include "host/physics/air_data.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/physics/frames.h"

namespace host {

namespace {

double headingIn(const MATRIX3& hor, const MATRIX3& rot) {
    VECTOR3 h = tmul(hor, mul(rot, _V(0, 0, 1)));
    if (h.x * h.x + h.z * h.z < 1e-12) h = tmul(hor, mul(rot, _V(0, -1, 0)));
    return wrapTwoPi(std::atan2(h.x, h.z));
}

AttitudeAngles anglesIn(const MATRIX3& hor, const MATRIX3& rot) {
    AttitudeAngles a;
    const VECTOR3 upGlobal = _V(hor.m12, hor.m22, hor.m32);
    const VECTOR3 u = tmul(rot, upGlobal);
    const double uz = u.z > 1.0 ? 1.0 : (u.z < -1.0 ? -1.0 : u.z);
    a.pitch = std::asin(uz);
    a.bank = std::atan2(u.x, u.y);
    a.heading = headingIn(hor, rot);
    return a;
}

AirData airDataIn(const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot, double planetRadius) {
    AirData d;
    d.shipAirspeed = tmul(rot, vel);
    d.airspeed = length(vel);
    d.altitude = length(pos) - planetRadius;
    d.atm = standardAtmosphere(d.altitude);
    d.dynPressure = 0.5 * d.atm.density * d.airspeed * d.airspeed;
    const double a = speedOfSound(d.atm.temperature);
    d.mach = a > 0.0 ? d.airspeed / a : 0.0;
    return d;
}

// Bit for bit, so that -0 and 0 differ and a NaN equals itself: the cached
// results are those of exactly this state. Word by word and inline, stopping
// at the first difference: a library call would cost more than the comparison.
template <class T> bool same(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint64_t) == 0, "whole words");
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(T); i += sizeof(std::uint64_t)) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, pa + i, sizeof wa);
        std::memcpy(&wb, pb + i, sizeof wb);
        if (wa != wb) return false;
    }
    return true;
}

} // namespace

AttitudeAngles attitudeAngles(const VECTOR3& pos, const MATRIX3& rot) {
    return anglesIn(horizonFrame(pos), rot);
}

double headingOf(const VECTOR3& pos, const MATRIX3& rot) {
    return headingIn(horizonFrame(pos), rot);
}

AirData airData(const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot, double planetRadius) {
    return airDataIn(pos, vel, rot, planetRadius);
}

const MATRIX3& AirDataCache::horizon(const VECTOR3& pos) {
    if (!horizonValid_ || !same(pos, horizonPos_)) {
        horizon_ = horizonFrame(pos);
        horizonPos_ = pos;
        horizonValid_ = true;
    }
    return horizon_;
}

const AttitudeAngles& AirDataCache::angles(const VECTOR3& pos, const MATRIX3& rot) {
    if (!anglesValid_ || !same(pos, anglesPos_) || !same(rot, anglesRot_)) {
        angles_ = anglesIn(horizon(pos), rot);
        anglesPos_ = pos;
        anglesRot_ = rot;
        anglesValid_ = true;
    }
    return angles_;
}

const AirData& AirDataCache::air(const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot,
                                 double planetRadius) {
    AirKey key;
    key.pos = pos;
    key.vel = vel;
    key.rot = rot;
    key.radius = planetRadius;
    if (!airValid_ || std::memcmp(&key, &airKey_, sizeof key) != 0) {
        air_ = airDataIn(pos, vel, rot, planetRadius);
        airKey_ = key;
        airValid_ = true;
    }
    return air_;
}

double reynoldsNumber(const AtmosphereState& atm, double speed, double length) {
    const double mu = airViscosity(atm.temperature);
    return mu > 0.0 ? atm.density * speed * length / mu : 0.0;
}

} // namespace host
