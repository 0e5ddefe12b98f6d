#include "host/physics/vessel_step.h"

#include <algorithm>
#include <cmath>

#include "host/physics/air_data.h"
#include "host/physics/ground.h"
#include "host/physics/ground_contact.h"
#include "host/physics/orbit_step.h"
#include "host/physics/orientation.h"
#include "host/physics/pilot_control.h"
#include "host/physics/rigid_body.h"
#include "host/physics/sub_step.h"
#include "host/physics/thrust.h"
#include "host/physics/vessel_loads.h"
#include "host/world/vessel_records.h"
#include "host/world/world.h"

namespace host {
namespace {

constexpr double kRestSpeed = 0.05; // m/s
constexpr double kRestTurn = 0.01;  // rad/s
constexpr double kRestTime = 0.5;   // s at rest on the points before the vessel is landed
constexpr double kClearTime = 0.5;  // s off the ground before a contact is a new touchdown

// pmi holds the principal moments per unit of mass, so they are scaled by the mass of this step.
VECTOR3 inertiaOf(const Vessel& v, double mass) {
    return _V(v.pmi.x * mass, v.pmi.y * mass, v.pmi.z * mass);
}

BodyState bodyState(const Vessel& v) {
    BodyState s;
    s.pos = v.pos;
    s.vel = v.vel;
    s.rot = v.rot;
    s.angVel = v.angVel;
    return s;
}

void setBodyState(Vessel& v, const BodyState& s) {
    v.pos = s.pos;
    v.vel = s.vel;
    v.rot = s.rot;
    v.angVel = s.angVel;
}

BodyLoads bodyLoads(const Vessel& v, const VesselLoads& loads, const VECTOR3& contactForce,
                    const VECTOR3& contactTorque) {
    BodyLoads b;
    b.force = loads.nonGravity() + contactForce;
    b.torque = loads.torque() + contactTorque;
    b.mass = loads.mass;
    b.inertia = inertiaOf(v, loads.mass);
    // Rotational drag: torque -rotDrag * w * q * (largest cross section) per axis.
    const double area = std::max({v.crossSections.x, v.crossSections.y, v.crossSections.z});
    for (int i = 0; i < 3; ++i)
        if (b.inertia.data[i] > 0.0)
            b.rotDamping.data[i] =
                v.rotDrag.data[i] * loads.air.dynPressure * area / b.inertia.data[i];
    return b;
}

void logTouchdown(const Vessel& v, double t) {
    if (!v.world) return;
    const VECTOR3 up = unit(v.pos);
    const VECTOR3 vel = vesselGroundVelocity(v);
    // Positive when rising, so a touchdown is normally logged with a negative vspeed; groundspeed
    // is what remains once this part is removed.
    const double climb = dotp(vel, up);
    const Planet& planet = planetFor(v);
    const AttitudeAngles a = attitudeAngles(planet, v.pos, v.rot);
    // The place under the vessel with the planet as it stands at t, within the frame.
    const SurfaceCoords place =
        surfaceCoords(tmul(planet.rotationAt(v.world->startMjd(), t), v.pos));
    std::vector<EventField> fields = {EventField::str("name", v.name),
                                      EventField::num("vspeed", climb),
                                      EventField::num("groundspeed", length(vel - up * climb)),
                                      EventField::num("pitch", a.pitch * DEG),
                                      EventField::num("bank", a.bank * DEG),
                                      EventField::num("lat", place.lat * DEG),
                                      EventField::num("lon", place.lng * DEG)};
    const LandingTarget& target = v.world->landingTarget();
    if (target.valid()) {
        const RunwayOffset o = runwayOffset(target, place.lng, place.lat, planet.radius);
        fields.push_back(EventField::str("runway", target.designator));
        fields.push_back(EventField::num("along", o.along));
        fields.push_back(EventField::num("off", o.off));
    }
    // The time is rounded to whole microseconds, so 12.34567891 is logged as 12.345679.
    v.world->events().add(std::round(t * 1e6) / 1e6, "touchdown", fields);
}

// A first contact after the vessel was clear of the ground is a touchdown.
void noteContact(Vessel& v, int touching, double dt, double t) {
    if (touching == 0) {
        v.clearTime += dt;
        if (v.clearTime >= kClearTime) v.groundContact = false;
        return;
    }
    v.clearTime = 0.0;
    if (v.groundContact) return;
    v.groundContact = true;
    logTouchdown(v, t);
}

// Still on its points, relative to the turning ground, for long enough:
// landed where it stands at the end of the step (time t).
void noteRest(Vessel& v, int touching, const VesselLoads& loads, double dt, double t) {
    const Planet& planet = planetFor(v);
    const bool still = touching > 0 && length(vesselGroundVelocity(v)) < kRestSpeed &&
                       length(v.angVel - planetTurnInVessel(planet, v.rot)) < kRestTurn &&
                       !forcesMoveIt(v, loads);
    // The time at rest must be unbroken, as one step that is not still starts it again from zero.
    // Steps of 0.02 s need about 25 in a row.
    v.restTime = still ? v.restTime + dt : 0.0;
    if (v.restTime < kRestTime) return;
    // The planet as it stands at t, which lies before the frame's end.
    const MATRIX3 turned = v.world ? planet.rotationAt(v.world->startMjd(), t) : planet.rotation();
    const SurfacePlace place = surfacePlaceOn(turned, v);
    v.landed = true;
    v.lng = place.lng;
    v.lat = place.lat;
    v.hdg = place.hdg;
    v.restTime = 0.0;
    // lng, lat and hdg were taken with the planet turned to t, but placeLanded uses the planet's
    // own date. The vessel so keeps its spot on the ground while its global position moves along
    // with it.
    placeLanded(v, planet);
}

void consume(Vessel& v, double pressure, double dt) {
    if (!v.thrustersMayRun) return;
    bool running = false;
    for (const auto& t : v.thrusters) {
        Tank* tank = t->tank;
        running = running || t->level > 0.0;
        if (!tank || tank->mass <= 0.0 || t->level <= 0.0) continue;
        tank->mass = std::max(
            0.0, tank->mass - thrusterOutput(thrusterParams(*t), t->level, pressure).flow * dt);
    }
    v.thrustersMayRun = running;
    cutThrustersOnEmptyTanks(v);
}

} // namespace

void cutThrustersOnEmptyTanks(Vessel& v) {
    if (!v.thrustersMayRun) return; // nothing to cut
    if (std::none_of(v.tanks.begin(), v.tanks.end(), [](const auto& k) { return k->mass <= 0.0; }))
        return; // a vessel has a few tanks and many thrusters
    for (const auto& t : v.thrusters)
        if (t->tank && t->tank->mass <= 0.0) t->level = 0.0;
}

void consumePropellant(Vessel& v, double dt) {
    consume(v, vesselAirData(v).atm.pressure, dt);
}

void driveControlSurfaceAnimations(Vessel& v) {
    if (v.controlSurfaces.empty()) return;
    // The surface count is compared as well as the levels, so a newly added surface gets its
    // animation state even when no level has changed.
    if (v.drivenSurfaces == v.controlSurfaces.size() &&
        std::equal(std::begin(v.controlLevels), std::end(v.controlLevels),
                   std::begin(v.drivenLevels)))
        return;
    std::copy(std::begin(v.controlLevels), std::end(v.controlLevels), std::begin(v.drivenLevels));
    v.drivenSurfaces = v.controlSurfaces.size();
    for (const auto& c : v.controlSurfaces) {
        const int type = static_cast<int>(c->type);
        if (type < 0 || type >= 6 || c->anim >= v.animations.size()) continue;
        // Maps a level from -1 to 1 onto an animation state from 0 to 1, with neutral at 0.5.
        v.animations[c->anim].state = 0.5 * (v.controlLevels[type] + 1.0);
    }
}

void stepVessel(Vessel& v, double dt, double startTime) {
    const Planet& planet = planetFor(v);
    cutThrustersOnEmptyTanks(v);
    controlStep(v, dt);
    const VesselLoads loads = computeLoads(v);
    v.lastForces = forceSummary(v, loads);

    if (v.landed) {
        v.groundContact = true;
        v.clearTime = 0.0;
        if (!forcesMoveIt(v, loads)) {
            placeLanded(v, planet);
            consume(v, loads.air.atm.pressure, dt);
            return;
        }
        // Pushed off its rest: free again from the resting pose.
        placeLanded(v, planet);
        v.landed = false;
        v.restTime = 0.0;
    }

    const ContactLoads contact = groundContactLoads(v, planet, dt);
    noteContact(v, contact.touching, dt, startTime);
    v.lastForces.total += contact.force;
    v.lastForces.torque += contact.torque;

    BodyState s = bodyState(v);
    integrateBody(s, bodyLoads(v, loads, contact.force, contact.torque), planet.mu, dt);
    setBodyState(v, s);
    consume(v, loads.air.atm.pressure, dt);

    noteRest(v, contact.touching, loads, dt, startTime + dt);
}

void stepOnOrbit(Vessel& v, const VesselLoads& loads, double dt, double startTime) {
    const Planet& planet = planetFor(v);
    v.lastForces = forceSummary(v, loads);
    noteContact(v, 0, dt, startTime);
    v.restTime = 0.0;

    BodyState s = bodyState(v);
    const BodyLoads b = bodyLoads(v, loads, _V(0, 0, 0), _V(0, 0, 0));
    const double mass = b.mass > 0.0 ? b.mass : 1.0;
    enckeStep(s.pos, s.vel, mul(s.rot, b.force) / mass, planet.mu, dt);
    // The rotation in sub-steps of its own, as short as the ordinary steps'
    // rule for the rate (a tenth of a radian), with the frame's torque held.
    const double parts = std::max(1.0, std::ceil(dt / turnStepLimit(s.angVel) - 1e-9));
    const double h = dt / parts;
    for (double i = 0; i < parts; ++i)
        integrateRotation(s, b, h);
    setBodyState(v, s);
    consume(v, loads.air.atm.pressure, dt);
}

} // namespace host
