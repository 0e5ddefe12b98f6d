#include "host/physics/sub_step.h"

#include <algorithm>
#include <cmath>

#include "host/physics/air_data.h"
#include "host/physics/ground.h"
#include "host/physics/ground_contact.h"
#include "host/physics/vessel_loads.h"

namespace host {
namespace {

constexpr double kDenseStep = 0.02;     // s, in dense air and on the ground
constexpr double kDenseAir = 10.0;      // Pa of dynamic pressure
constexpr double kOrbitFraction = 2e-4; // of the orbit's time scale sqrt(r^3 / mu)
constexpr double kTurnPerStep = 0.1;    // rad of rotation per sub-step
constexpr double kControlledStep = 0.1; // s, while a navigation mode steers
constexpr double kContactMargin = 2.0;  // m above the ground counted as near it
constexpr double kDragFraction = 0.01;  // of the airspeed drag may take away in one sub-step

// Only body drag acts on it, through its centre: air cannot turn it.
bool bodyDragOnly(const Vessel& v) {
    return v.airfoils.empty() && v.controlSurfaces.empty() && v.dragElements.empty() &&
           !v.liftCoeffFunc;
}

// The largest drag area of the body (drag coefficient times cross section), m^2.
double bodyDragArea(const Vessel& v) {
    const VECTOR3& a = v.crossSections;
    return std::max({v.cwZPos * a.z, v.cwZNeg * a.z, v.cwX * a.x, v.cwY * a.y, 0.0});
}

} // namespace

double turnStepLimit(const VECTOR3& angVel) {
    const double turn = length(angVel);
    return turn > 0.0 ? kTurnPerStep / turn : HUGE_VAL;
}

double airStepLimit(const Vessel& v, const AirData& air) {
    // Down to the dense-air step as the dynamic pressure grows: the air's
    // torques on wings and surfaces are stiff. A body that only drags steps
    // by how fast the drag slows it.
    if (!(air.atm.density > 0.0)) return HUGE_VAL;
    const double q = air.dynPressure;
    if (bodyDragOnly(v)) {
        const double mass = v.mass();
        const double slowing = mass > 0.0 ? q * bodyDragArea(v) / mass : 0.0;
        return slowing > 0.0 ? kDragFraction * air.airspeed / slowing : HUGE_VAL;
    }
    if (q >= kDenseAir) return kDenseStep;
    if (q > 0.0) return kDenseStep * std::sqrt(kDenseAir / q);
    return HUGE_VAL;
}

bool groundWithinReach(const Vessel& v, const Planet& planet, const AirData& air, double h) {
    // No touchdown point reaches farther from the centre than the farthest
    // one: well above that, the points need not be placed.
    const double reach = length(vesselGroundVelocity(v)) * h + kContactMargin;
    if (air.altitude - touchdownReach(v) > reach + 1.0) return false;
    return lowestTouchdownAltitude(Pose{v.pos, v.rot}, v.touchdown, planet.radius) < reach;
}

double subStepLimit(const Vessel& v, const Planet& planet) {
    // A resting vessel moves only when pushed off; then the ground sets the pace.
    if (v.landed)
        return anyThrust(v) && forcesMoveIt(v, computeLoads(v)) ? contactStepLimit(v) : HUGE_VAL;

    const double r = length(v.pos);
    double h =
        r > 0.0 && planet.mu > 0.0 ? kOrbitFraction * std::sqrt(r * r * r / planet.mu) : kDenseStep;
    h = std::min(h, turnStepLimit(v.angVel));
    if (v.navmodes != 0) h = std::min(h, kControlledStep);
    const AirData& air = vesselAirData(v);
    h = std::min(h, airStepLimit(v, air));
    // On the ground, or able to reach it within the step.
    if (groundWithinReach(v, planet, air, h)) h = std::min(h, contactStepLimit(v));
    return h;
}

bool anyThrust(const Vessel& v) {
    if (v.thrustersMayRun)
        for (const auto& t : v.thrusters)
            if (t->level > 0.0) return true;
    return !v.addedForces.empty();
}

} // namespace host
