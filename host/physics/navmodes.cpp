#include "host/physics/navmodes.h"

#include <algorithm>
#include <cmath>

#include "VesselAPI.h"
#include "host/physics/air_data.h"
#include "host/physics/vessel_loads.h"
#include "host/world/vessel_records.h"

namespace host {
namespace {

constexpr unsigned bit(int mode) {
    return 1u << mode;
}
// Every mode but hold altitude turns the vessel; they exclude each other.
constexpr unsigned kAttitudeModes = bit(NAVMODE_KILLROT) | bit(NAVMODE_HLEVEL) |
                                    bit(NAVMODE_PROGRADE) | bit(NAVMODE_RETROGRADE) |
                                    bit(NAVMODE_NORMAL) | bit(NAVMODE_ANTINORMAL);

constexpr THGROUP_TYPE kRotPos[3] = {THGROUP_ATT_PITCHUP, THGROUP_ATT_YAWLEFT,
                                     THGROUP_ATT_BANKRIGHT};
constexpr THGROUP_TYPE kRotNeg[3] = {THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWRIGHT,
                                     THGROUP_ATT_BANKLEFT};

// Turning: the rate aimed at is the error over this time (or three steps,
// whichever is longer), and never above the cap.
constexpr double kTurnTime = 1.0;        // s
constexpr double kMaxTurnRate = 0.1;     // rad/s
constexpr double kHoldAltRate = 0.5;     // 1/s, natural frequency of the altitude hold
constexpr double kHoldAltStepping = 0.3; // the hold's rate times the step stays below this

double axisLevel(double w, double accelPos, double accelNeg, double dt) {
    if (w == 0.0 || dt <= 0.0) return 0.0;
    const double accel = w > 0.0 ? accelNeg : accelPos;
    if (accel <= 0.0) return 0.0;
    double level = (w > 0.0 ? w : -w) / (accel * dt);
    if (level > 1.0) level = 1.0;
    return w > 0.0 ? -level : level;
}

// Torque of a group at full level, vessel frame.
VECTOR3 groupTorque(const ThrusterGroup& g, double pressure) {
    VECTOR3 m = _V(0, 0, 0);
    for (const Thruster* t : g.thrusters) {
        Thruster full = *t;
        full.level = 1.0;
        const double f = thrusterForce(full, pressure);
        const double dl = length(t->dir);
        if (f > 0.0 && dl > 0.0) m += crossp(t->dir * (f / dl), t->pos);
    }
    return m;
}

// Angular acceleration at full level of the groups driving +w and -w per axis.
struct Authority {
    VECTOR3 pos{}, neg{};
};

Authority rotationAuthority(const Vessel& v, double pressure) {
    Authority a;
    const double mass = v.mass();
    for (int axis = 0; axis < 3; ++axis) {
        const double inertia = v.pmi.data[axis] * mass;
        if (inertia <= 0.0) continue;
        if (const ThrusterGroup* g = v.groupOfType(kRotPos[axis]))
            a.pos.data[axis] = std::max(groupTorque(*g, pressure).data[axis], 0.0) / inertia;
        if (const ThrusterGroup* g = v.groupOfType(kRotNeg[axis]))
            a.neg.data[axis] = std::max(-groupTorque(*g, pressure).data[axis], 0.0) / inertia;
    }
    return a;
}

// Rotation (vessel frame) that turns the nose onto a direction given in the
// vessel frame; the roll about the nose is free. Body vectors turn as
// db/dt = b x w, so the nose moves towards d for w along d x z.
VECTOR3 noseError(const VECTOR3& d) {
    const double len = length(d);
    if (len <= 0.0) return _V(0, 0, 0);
    const VECTOR3 u = d / len;
    const VECTOR3 axis = _V(u.y, -u.x, 0.0); // u x z
    const double s = length(axis);
    const double angle = std::atan2(s, u.z);
    if (s < 1e-12) return u.z > 0.0 ? _V(0, 0, 0) : _V(angle, 0, 0);
    return axis * (angle / s);
}

// The direction the nose is to point at (global), or zero when there is none.
VECTOR3 noseTarget(const Vessel& v, int mode) {
    // Prograde and normal are taken in the non-rotating frame, as in the
    // simulator. The frame is left-handed, so the angular momentum is -(r x v) by the
    // component formula.
    const VECTOR3 normal = crossp(v.vel, v.pos);
    switch (mode) {
    case NAVMODE_PROGRADE:
        return v.vel;
    case NAVMODE_RETROGRADE:
        return -v.vel;
    case NAVMODE_NORMAL:
        return normal;
    case NAVMODE_ANTINORMAL:
        return -normal;
    default:
        return _V(0, 0, 0);
    }
}

VECTOR3 attitudeError(const Vessel& v, int mode) {
    if (mode == NAVMODE_HLEVEL) {
        // Pitch down by the pitch, bank right by the (left-wing-down) bank.
        const AttitudeAngles a = attitudeAngles(planetFor(v), v.pos, v.rot);
        return _V(-a.pitch, 0.0, a.bank);
    }
    return noseError(tmul(v.rot, noseTarget(v, mode)));
}

void setRotationLevels(Vessel& v, const VECTOR3& levels) {
    for (int axis = 0; axis < 3; ++axis)
        setAttitudeRotLevel(v, axis, levels.data[axis]);
}

// Hover level that brings the altitude back to the target: gravity less the
// centrifugal lift of the horizontal speed, plus a critically damped pull.
void holdAltitude(Vessel& v, double pressure, double h) {
    ThrusterGroup* g = v.groupOfType(THGROUP_HOVER);
    if (!g) return;
    const Planet& planet = planetFor(v);
    const double r = length(v.pos);
    if (r <= 0.0) return;
    const VECTOR3 up = v.pos / r;
    double lift = 0.0; // N along the local vertical at full level
    for (const Thruster* t : g->thrusters) {
        Thruster full = *t;
        full.level = 1.0;
        const double dl = length(t->dir);
        if (dl > 0.0) lift += thrusterForce(full, pressure) * dotp(mul(v.rot, t->dir / dl), up);
    }
    if (lift <= 0.0) {
        setGroupLevel(v, g, 0.0);
        return;
    }
    const double vs = dotp(v.vel, up);
    const double horizontal2 = std::max(dotp(v.vel, v.vel) - vs * vs, 0.0);
    const double gravity = planet.mu / (r * r) - horizontal2 / r;
    const double wn = std::min(kHoldAltRate, kHoldAltStepping / h);
    const double accel =
        gravity + wn * wn * (v.pilot.holdAltitude - (r - planet.radius)) - 2.0 * wn * vs;
    setGroupLevel(v, g, std::clamp(v.mass() * accel / lift, 0.0, 1.0));
}

} // namespace

bool isNavmode(int mode) {
    return mode >= NAVMODE_KILLROT && mode <= NAVMODE_HOLDALT;
}

bool navmodeActive(const Vessel& v, int mode) {
    return isNavmode(mode) && (v.navmodes & bit(mode)) != 0;
}

bool setNavmode(Vessel& v, int mode, bool on) {
    if (!isNavmode(mode)) return false;
    if (navmodeActive(v, mode) == on) return true;
    const bool attitude = (kAttitudeModes & bit(mode)) != 0;
    if (on && attitude)
        for (int other = NAVMODE_KILLROT; other <= NAVMODE_HOLDALT; ++other)
            if (other != mode && (kAttitudeModes & bit(other)) && navmodeActive(v, other))
                setNavmode(v, other, false);
    if (on) {
        v.navmodes |= bit(mode);
        if (mode == NAVMODE_HOLDALT) v.pilot.holdAltitude = length(v.pos) - planetFor(v).radius;
    } else {
        v.navmodes &= ~bit(mode);
        if (attitude) setRotationLevels(v, _V(0, 0, 0));
    }
    if (auto* c = v.callbacks) c->clbkNavMode(mode, on);
    return true;
}

void navmodeStep(Vessel& v, double h) {
    if (!v.navmodes || h <= 0.0) return;
    if (navmodeActive(v, NAVMODE_KILLROT) && length(v.angVel) < kKillRotationDone)
        setNavmode(v, NAVMODE_KILLROT, false);
    const double pressure = vesselAirData(v).atm.pressure;
    if (const unsigned attitude = v.navmodes & kAttitudeModes) {
        int mode = NAVMODE_KILLROT;
        while (!(attitude & bit(mode)))
            ++mode;
        const Authority a = rotationAuthority(v, pressure);
        setRotationLevels(
            v, mode == NAVMODE_KILLROT
                   ? killRotationLevels(v.angVel, a.pos, a.neg, h)
                   : attitudeHoldLevels(attitudeError(v, mode), v.angVel, a.pos, a.neg, h));
    }
    if (navmodeActive(v, NAVMODE_HOLDALT)) holdAltitude(v, pressure, h);
}

VECTOR3 killRotationLevels(const VECTOR3& angVel, const VECTOR3& accelPos, const VECTOR3& accelNeg,
                           double dt) {
    return _V(axisLevel(angVel.x, accelPos.x, accelNeg.x, dt),
              axisLevel(angVel.y, accelPos.y, accelNeg.y, dt),
              axisLevel(angVel.z, accelPos.z, accelNeg.z, dt));
}

VECTOR3 attitudeHoldLevels(const VECTOR3& error, const VECTOR3& angVel, const VECTOR3& accelPos,
                           const VECTOR3& accelNeg, double dt) {
    VECTOR3 levels{};
    if (dt <= 0.0) return levels;
    const double tau = std::max(kTurnTime, 3.0 * dt);
    for (int i = 0; i < 3; ++i) {
        const double e = error.data[i];
        // Turning towards +e is stopped by the group driving the other way.
        const double brake = e > 0.0 ? accelNeg.data[i] : accelPos.data[i];
        const double cap = std::min(std::sqrt(brake * std::fabs(e)), kMaxTurnRate);
        const double target = std::clamp(e / tau, -cap, cap);
        const double dw = target - angVel.data[i];
        const double accel = dw > 0.0 ? accelPos.data[i] : accelNeg.data[i];
        if (accel > 0.0) levels.data[i] = std::clamp(dw / (accel * dt), -1.0, 1.0);
    }
    return levels;
}

} // namespace host
