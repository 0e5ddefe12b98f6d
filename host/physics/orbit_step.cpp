#include "host/physics/orbit_step.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/physics/atmosphere.h"
#include "host/physics/ground_contact.h"
#include "host/physics/kepler.h"
#include "host/physics/pilot_control.h"
#include "host/physics/planet.h"
#include "host/physics/sub_step.h"
#include "host/physics/vessel_loads.h"
#include "host/physics/vessel_step.h"

namespace host {
namespace {

constexpr double kStabiliseFraction = 0.01; // of the orbit covered in one frame
// Largest velocity change the perturbation may make over a stabilised
// frame, as a fraction of the speed: beyond it the sub-steps take over.
constexpr double kPerturbationLimit = 1e-3;
constexpr double kContactMargin = 2.0; // m between the orbit's lowest point and the ground

bool pilotIdle(const PilotInput& p) {
    const auto zero = [](double x) { return x == 0.0; };
    return std::all_of(std::begin(p.rotation), std::end(p.rotation), zero) &&
           std::all_of(std::begin(p.translation), std::end(p.translation), zero) && !p.fullMain &&
           !p.fullRetro;
}

// Lowest distance from the centre on the two-body orbit through pos and vel.
double periapsisRadius(const VECTOR3& pos, const VECTOR3& vel, double mu) {
    const double r = length(pos);
    const VECTOR3 e = (pos * (dotp(vel, vel) - mu / r) - vel * dotp(pos, vel)) / mu;
    const VECTOR3 h = crossp(pos, vel);
    return dotp(h, h) / (mu * (1.0 + length(e)));
}

// No touchdown point can meet the ground within dt: the orbit never comes
// that low, or the ground is beyond reach at the present speed.
bool clearOfGround(const Vessel& v, const Planet& planet, const AirData& air, double periapsis,
                   double dt) {
    if (periapsis - planet.radius - touchdownReach(v) > kContactMargin) return true;
    return !groundWithinReach(v, planet, air, dt);
}

// The air at the lowest the vessel may come within dt: not below the orbit's
// periapsis, nor below where its present descent and the full gravity would
// take it; its speed there as the orbit's energy gives it.
AirData lowestAir(const Vessel& v, const Planet& planet, const AirData& air, double periapsis,
                  double dt) {
    const double r = length(v.pos);
    const double descent =
        std::fabs(dotp(v.pos, v.vel)) / r * dt + 0.5 * planet.mu / (r * r) * dt * dt;
    const double low = std::max(periapsis, r - descent);
    if (!(low < r)) return air;
    AirData a = air;
    a.altitude = low - planet.radius;
    a.atm = standardAtmosphere(a.altitude);
    const double speed2 =
        std::max(0.0, air.airspeed * air.airspeed + 2.0 * planet.mu * (1.0 / low - 1.0 / r));
    a.airspeed = std::sqrt(speed2);
    a.dynPressure = 0.5 * a.atm.density * speed2;
    return a;
}

} // namespace

double orbitStepFraction(const VECTOR3& pos, const VECTOR3& vel, double dt) {
    const double r = length(pos);
    return r > 0.0 ? length(vel) * dt / (2.0 * PI * r) : 0.0;
}

bool advanceOnOrbit(Vessel& v, const Planet& planet, double dt, double startTime) {
    if (v.landed || v.navmodes != 0 || !pilotIdle(v.pilot) || !(length(v.pos) > 0.0) ||
        !(planet.mu > 0.0))
        return false;
    const AirData& air = vesselAirData(v);
    const double periapsis = periapsisRadius(v.pos, v.vel, planet.mu);
    if (airStepLimit(v, lowestAir(v, planet, air, periapsis, dt)) < dt ||
        !clearOfGround(v, planet, air, periapsis, dt))
        return false;
    const bool stabilised = orbitStepFraction(v.pos, v.vel, dt) > kStabiliseFraction;
    if (!stabilised && anyThrust(v)) return false;

    cutThrustersOnEmptyTanks(v);
    VesselLoads loads = computeLoads(v);
    const double mass = loads.mass > 0.0 ? loads.mass : 1.0;
    if (length(loads.nonGravity()) / mass * dt > kPerturbationLimit * length(v.vel)) return false;

    // The pilot is idle: the controls only move the surfaces back to their set levels.
    double levels[6];
    std::copy(std::begin(v.controlLevels), std::end(v.controlLevels), levels);
    controlStep(v, dt);
    if (!std::equal(std::begin(levels), std::end(levels), std::begin(v.controlLevels)))
        loads = computeLoads(v);
    v.orbitStabilised = stabilised;
    stepOnOrbit(v, loads, dt, startTime);
    return true;
}

void enckeStep(VECTOR3& pos, VECTOR3& vel, const VECTOR3& perturbation, double mu, double dt) {
    const VECTOR3 start = pos;
    keplerStep(pos, vel, mu, dt);
    if (perturbation.x == 0.0 && perturbation.y == 0.0 && perturbation.z == 0.0) return;
    // The deviation grows as a t^2 / 2. The gravity gradient acts on it as
    // (mu / r^3) (3 (u.d) u - d), taken linear in time between its values at
    // the start and the end of the step and integrated twice with that growth.
    const auto tide = [&](const VECTOR3& at) {
        const double r = length(at);
        const VECTOR3 u = at / r;
        return (u * (3.0 * dotp(u, perturbation)) - perturbation) * (mu / (r * r * r));
    };
    const VECTOR3 t0 = tide(start), t1 = tide(pos);
    const double t2 = dt * dt;
    pos = pos + perturbation * (0.5 * t2) + (t0 * (1.0 / 60) + t1 * (1.0 / 40)) * (t2 * t2);
    vel = vel + perturbation * dt + (t0 * (1.0 / 24) + t1 * (1.0 / 8)) * (t2 * dt);
}

} // namespace host
