// Attitude angles relative to the local horizon, and the air data a vessel
// sees. The air turns with the planet: airspeed is the velocity relative to it.
#pragma once

#include <cmath>

#include "OrbiterAPI.h"
#include "host/physics/atmosphere.h"
#include "host/physics/planet.h"

namespace host {

struct AttitudeAngles {
    double pitch = 0.0;   // asin(u_z), u = local up in the vessel frame
    double bank = 0.0;    // atan2(u_x, u_y), positive = left wing down
    double heading = 0.0; // nose direction clockwise from north, [0, 2 pi)
};

// pos: planet-centred global position; rot: vessel frame -> global.
AttitudeAngles attitudeAngles(const Planet& planet, const VECTOR3& pos, const MATRIX3& rot);
// The same angles against any reference frame given like a horizon frame:
// columns "east", "up" and "north" (heading 0) in global coordinates.
AttitudeAngles attitudeIn(const MATRIX3& reference, const MATRIX3& rot);

// Heading of a vessel-frame direction: its horizontal part clockwise from
// north. A direction (nearly) along the vertical falls back to the belly
// direction -y, which points where the nose did before pitching up.
double headingOf(const Planet& planet, const VECTOR3& pos, const MATRIX3& rot);

struct AirData {
    VECTOR3 airVelocity{};  // global frame, relative to the air
    VECTOR3 shipAirspeed{}; // the same in the vessel frame
    double airspeed = 0.0;
    double altitude = 0.0;
    AtmosphereState atm;
    double dynPressure = 0.0; // 1/2 rho V^2
    double mach = 0.0;        // 0 outside the atmosphere

    // The angles are worked out when first asked for (most vessels never
    // need them) and kept: the pilot's instruments and the first sub-step's
    // loads of a frame read the same air data. shipAirspeed is therefore set
    // only before the first query.
    double aoa() const {
        if (!aoaKnown_) {
            aoa_ = std::atan2(-shipAirspeed.y, shipAirspeed.z);
            aoaKnown_ = true;
        }
        return aoa_;
    }
    double slip() const {
        if (!slipKnown_) {
            slip_ = std::atan2(-shipAirspeed.x, shipAirspeed.z);
            slipKnown_ = true;
        }
        return slip_;
    }

  private:
    mutable double aoa_ = 0.0, slip_ = 0.0;
    mutable bool aoaKnown_ = false, slipKnown_ = false;
};

// vel: global (non-rotating) velocity.
AirData airData(const Planet& planet, const VECTOR3& pos, const VECTOR3& vel, const MATRIX3& rot);

// Air data, attitude angles and horizon frame of one vessel, kept with the
// state they were computed from. A query in an unchanged state reuses them;
// any change of position, velocity or rotation (a physics sub-step, a state a
// module sets) or of the planet's rotation computes them afresh, so the results are exactly those
// of computing them on every query.
class AirDataCache {
  public:
    const MATRIX3& horizon(const Planet& planet, const VECTOR3& pos);
    const AttitudeAngles& angles(const Planet& planet, const VECTOR3& pos, const MATRIX3& rot);
    const AirData& air(const Planet& planet, const VECTOR3& pos, const VECTOR3& vel,
                       const MATRIX3& rot);

  private:
    bool horizonValid_ = false, anglesValid_ = false, airValid_ = false;
    VECTOR3 horizonPos_{};
    double horizonTurn_ = 0.0;
    MATRIX3 horizon_{};
    VECTOR3 anglesPos_{};
    double anglesTurn_ = 0.0;
    MATRIX3 anglesRot_{};
    AttitudeAngles angles_;
    // The state the air data was computed from, in one block so that a query
    // compares it in one go.
    struct AirKey {
        VECTOR3 pos{}, vel{};
        MATRIX3 rot{};
        double radius = 0.0, turn = 0.0; // turn: the planet's rotation angle
        double windSpeed = 0.0, windFrom = 0.0, densityFactor = 1.0;
    };
    static_assert(sizeof(AirKey) == 20 * sizeof(double), "no padding to compare");
    AirKey airKey_;
    AirData air_;
};

// Reynolds number for a length (0 without air).
double reynoldsNumber(const AtmosphereState& atm, double speed, double length);

} // namespace host
