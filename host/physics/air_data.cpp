/*
 * Works out how a vessel is turned against a reference frame and how the air flows past it. The
 * free functions compute afresh on each call, while AirDataCache keeps its last results beside the
 * inputs they came from. Both routes end in the same helpers, so they agree. The cache returns
 * references to its own members, which a later query in another state overwrites.
 */
#include "host/physics/air_data.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/physics/frames.h"

namespace host {

namespace {

// The columns of hor are east, up and north, so tmul yields the nose's components along them: due
// east is x = 1, z = 0, heading pi/2.
double headingIn(const MATRIX3& hor, const MATRIX3& rot) {
    VECTOR3 h = tmul(hor, mul(rot, _V(0, 0, 1)));
    // Within about a millionth of a radian of the vertical, the horizontal part is too short to
    // give a bearing.
    if (h.x * h.x + h.z * h.z < 1e-12) h = tmul(hor, mul(rot, _V(0, -1, 0)));
    return wrapTwoPi(std::atan2(h.x, h.z));
}

AttitudeAngles anglesIn(const MATRIX3& hor, const MATRIX3& rot) {
    AttitudeAngles a;
    const VECTOR3 upGlobal = _V(hor.m12, hor.m22, hor.m32);
    const VECTOR3 u = tmul(rot, upGlobal);
    // Rounding can leave u.z a hair beyond 1 when the nose points straight up, and asin would then
    // return NaN.
    const double uz = u.z > 1.0 ? 1.0 : (u.z < -1.0 ? -1.0 : u.z);
    a.pitch = std::asin(uz);
    a.bank = std::atan2(u.x, u.y);
    a.heading = headingIn(hor, rot);
    return a;
}

AirData airDataIn(const Planet& planet, const VECTOR3& pos, const VECTOR3& vel,
                  const MATRIX3& rot) {
    AirData d;
    d.airVelocity = vel - planet.airVelocity(pos);
    d.shipAirspeed = tmul(rot, d.airVelocity);
    d.airspeed = length(d.airVelocity);
    d.altitude = length(pos) - planet.radius;
    d.atm = standardAtmosphere(d.altitude);
    // Scaled before the dynamic pressure is formed, so the forces follow the factor; pressure and
    // temperature stay standard.
    d.atm.density *= planet.densityFactor;
    d.dynPressure = 0.5 * d.atm.density * d.airspeed * d.airspeed;
    const double a = speedOfSound(d.atm.temperature);
    // A temperature of 0 gives a speed of sound of 0, which must not become a divisor.
    d.mach = a > 0.0 ? d.airspeed / a : 0.0;
    return d;
}

// Bit for bit equal (so a NaN state never matches and -0 differs from 0).
// Word by word inline: a call to memcmp costs more than these few compares.
template <class T> bool same(const T& a, const T& b) {
    // T must also be free of padding, whose stray bytes could make equal states differ.
    static_assert(sizeof(T) % sizeof(uint64_t) == 0, "whole words");
    const char* pa = reinterpret_cast<const char*>(&a);
    const char* pb = reinterpret_cast<const char*>(&b);
    uint64_t diff = 0;
    for (size_t i = 0; i < sizeof(T); i += sizeof(uint64_t)) {
        uint64_t wa, wb;
        std::memcpy(&wa, pa + i, sizeof wa);
        std::memcpy(&wb, pb + i, sizeof wb);
        diff |= wa ^ wb;
    }
    return diff == 0;
}

} // namespace

AttitudeAngles attitudeIn(const MATRIX3& reference, const MATRIX3& rot) {
    return anglesIn(reference, rot);
}

AttitudeAngles attitudeAngles(const Planet& planet, const VECTOR3& pos, const MATRIX3& rot) {
    return anglesIn(planet.horizon(pos), rot);
}

double headingOf(const Planet& planet, const VECTOR3& pos, const MATRIX3& rot) {
    return headingIn(planet.horizon(pos), rot);
}

AirData airData(const Planet& planet, const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot) {
    return airDataIn(planet, pos, vel, rot);
}

const MATRIX3& AirDataCache::horizon(const Planet& planet, const VECTOR3& pos) {
    const double turn = planet.rotationAngle();
    // The planet's turn belongs to the key because the horizon frame can change while pos stays
    // the same.
    if (!horizonValid_ || !same(pos, horizonPos_) || !same(turn, horizonTurn_)) {
        horizon_ = planet.horizon(pos);
        horizonPos_ = pos;
        horizonTurn_ = turn;
        horizonValid_ = true;
    }
    return horizon_;
}

const AttitudeAngles& AirDataCache::angles(const Planet& planet, const VECTOR3& pos,
                                           const MATRIX3& rot) {
    const double turn = planet.rotationAngle();
    if (!anglesValid_ || !same(pos, anglesPos_) || !same(rot, anglesRot_) ||
        !same(turn, anglesTurn_)) {
        // horizon() checks its own key, so a vessel that only rotates reuses the frame and
        // recomputes just the angles.
        angles_ = anglesIn(horizon(planet, pos), rot);
        anglesPos_ = pos;
        anglesRot_ = rot;
        anglesTurn_ = turn;
        anglesValid_ = true;
    }
    return angles_;
}

const AirData& AirDataCache::air(const Planet& planet, const VECTOR3& pos, const VECTOR3& vel,
                                 const MATRIX3& rot) {
    // Whatever airDataIn reads from the planet has to be in this key, or a change of it would
    // return stale air data.
    AirKey key;
    key.pos = pos;
    key.vel = vel;
    key.rot = rot;
    key.radius = planet.radius;
    key.turn = planet.rotationAngle();
    key.windSpeed = planet.windSpeed;
    key.windFrom = planet.windFrom;
    key.densityFactor = planet.densityFactor;
    if (!airValid_ || !same(key, airKey_)) {
        // The new AirData also drops the remembered angles of attack and slip, which belonged to
        // the old airspeed.
        air_ = airDataIn(planet, pos, vel, rot);
        airKey_ = key;
        airValid_ = true;
    }
    return air_;
}

// At sea level, density 1.225, speed 100, length 2 and viscosity 1.79e-5 give about 1.4e7.
double reynoldsNumber(const AtmosphereState& atm, double speed, double length) {
    const double mu = airViscosity(atm.temperature);
    return mu > 0.0 ? atm.density * speed * length / mu : 0.0;
}

} // namespace host
