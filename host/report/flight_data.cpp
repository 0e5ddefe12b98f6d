/*
 * Fills a pilot's instrument readings from a vessel, one block for each bit in the parts mask,
 * converting radians to degrees. Air, attitude and horizon values come through the cached queries
 * of vessel_loads. The engine block instead reads lastForces, which the physics step stores, so
 * its g belongs to the last step taken.
 */
#include "host/report/flight_data.h"

#include <cmath>

#include "host/physics/air_data.h"
#include "host/physics/frames.h"
#include "host/physics/orbital_elements.h"
#include "host/physics/vessel_loads.h"
#include "host/world/vessel.h"
#include "host/world/world.h"

namespace host {

namespace {

const double kDeg = 180.0 / PI;
constexpr double kStandardGravity = 9.81;

// A vessel without a group of this type reads as level 0.
double groupLevelOf(const Vessel& v, THGROUP_TYPE type) {
    const ThrusterGroup* g = v.groupOfType(type);
    return g ? v.groupLevel(*g) : 0.0;
}

} // namespace

void fillFlightData(const Vessel& v, unsigned parts, FlightData* out) {
    FlightData& d = *out;
    if (parts & kFlightAir) {
        const AirData& air = vesselAirData(v);
        d.alt = air.altitude;
        d.airspeed = air.airspeed;
        d.mach = air.mach;
        d.dynp = air.dynPressure;
    }
    if (parts & kFlightHorizon) {
        // In the horizon frame y is up and x and z are level: (3, -2, 4) gives a vspeed of -2 and
        // a groundspeed of 5.
        const VECTOR3 horizonGround = tmul(vesselHorizon(v), vesselGroundVelocity(v));
        d.vspeed = horizonGround.y;
        d.groundspeed = std::hypot(horizonGround.x, horizonGround.z);
    }
    if (parts & kFlightAoa) {
        const AirData& air = vesselAirData(v);
        d.aoa = air.aoa() * kDeg;
        d.slip = air.slip() * kDeg;
    }
    if (parts & kFlightAttitude) {
        const AttitudeAngles& att = vesselAttitude(v);
        d.pitch = att.pitch * kDeg;
        d.bank = att.bank * kDeg;
        d.heading = att.heading * kDeg;
    }
    if (parts & kFlightOrbit) {
        const Planet& planet = planetFor(v);
        ELEMENTS el{};
        ORBITPARAM prm{};
        // These zeros stand when no elements can be derived from the state.
        d.apo = d.peri = 0.0;
        if (elementsFromState(v.pos, v.vel, planet.mu, el, &prm)) {
            // An open orbit (a < 0) has no apoapsis; its periapsis is a (1 - e) all the same.
            d.peri = el.a * (1.0 - el.e) - planet.radius;
            // Elements measure from the planet's centre, so the radius comes off: a = 7,000 km, e
            // = 0.01 and a radius of 6,371 km give 699 km, and 559 km for the periapsis.
            d.apo = el.a > 0.0 ? el.a * (1.0 + el.e) - planet.radius : INFINITY;
        }
    }
    if (parts & kFlightMass) {
        d.mass = v.mass();
        // Must be reset, since the loop adds onto whatever the caller's record held.
        d.fuel = 0.0;
        for (const auto& t : v.tanks)
            d.fuel += t->mass;
    }
    if (parts & kFlightEngines) {
        const double main = groupLevelOf(v, THGROUP_MAIN), retro = groupLevelOf(v, THGROUP_RETRO);
        // Main wins when both groups run: main 0.2 with retro 0.4 reads 0.2, while retro 0.4 alone
        // reads -0.4.
        d.main = main > 0.0 ? main : (retro > 0.0 ? -retro : 0.0);
        d.hover = groupLevelOf(v, THGROUP_HOVER);
        // Taking the weight out leaves what an accelerometer feels. A landed vessel's total is
        // zero, so the remainder is its weight reversed and it reads about 1 g near an Earth-like
        // surface.
        const VECTOR3 a = v.lastForces.total - v.lastForces.weight;
        const double mass = v.mass();
        d.g = mass > 0.0 ? length(a) / mass / kStandardGravity : 0.0;
        d.landed = v.landed;
    }
    if (parts & kFlightPlace) {
        const Planet& planet = planetFor(v);
        const SurfaceCoords c = planet.coords(v.pos);
        d.lon = c.lng * kDeg;
        d.lat = c.lat * kDeg;
        const LandingTarget* t = v.world ? &v.world->landingTarget() : nullptr;
        // NAN marks a missing world or target, so that it cannot pass for a distance of 0.
        d.range = t && t->valid()
                      ? surfaceDistance(c.lng, c.lat, t->lng, t->lat, planet.radius) / 1000.0
                      : NAN;
    }
    if (parts & kFlightRates) {
        d.pitchrate = v.angVel.x * kDeg;
        d.yawrate = v.angVel.y * kDeg;
        d.bankrate = v.angVel.z * kDeg;
    }
}

FlightData flightData(const Vessel& v) {
    // Each part bit is in kFlightAll, so every block runs.
    FlightData d;
    fillFlightData(v, kFlightAll, &d);
    return d;
}

} // namespace host
