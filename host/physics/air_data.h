// Attitude angles relative to the local horizon, and the air data a vessel
// sees (the atmosphere does not move, so airspeed is the velocity).
#pragma once

#include "OrbiterAPI.h"
#include "host/physics/atmosphere.h"

namespace host {

struct AttitudeAngles {
    double pitch = 0.0;   // asin(u_z), u = local up in the vessel frame
    double bank = 0.0;    // atan2(u_x, u_y), positive = left wing down
    double heading = 0.0; // nose direction clockwise from north, [0, 2 pi)
};

// pos: planet-centred global position; rot: vessel frame -> global.
AttitudeAngles attitudeAngles(const VECTOR3& pos, const MATRIX3& rot);

// Heading of a vessel-frame direction: its horizontal part clockwise from
// north. A direction (nearly) along the vertical falls back to the belly
// direction -y, which points where the nose did before pitching up.
double headingOf(const VECTOR3& pos, const MATRIX3& rot);

struct AirData {
    VECTOR3 shipAirspeed{};    // vessel frame
    VECTOR3 horizonAirspeed{}; // horizon frame (x east, y up, z north)
    double airspeed = 0.0;
    double aoa = 0.0;  // atan2(-v_y, v_z)
    double slip = 0.0; // atan2(-v_x, v_z)
    double altitude = 0.0;
    AtmosphereState atm;
    double dynPressure = 0.0; // 1/2 rho V^2
    double mach = 0.0;        // 0 outside the atmosphere
};

AirData airData(const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot, double planetRadius);

// Reynolds number for a length (0 without air).
double reynoldsNumber(const AtmosphereState& atm, double speed, double length);

} // namespace host
