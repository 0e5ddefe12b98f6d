#include "host/physics/vessel_step.h"

#include <algorithm>

#include "host/physics/ground.h"
#include "host/physics/kill_rotation.h"
#include "host/physics/rigid_body.h"
#include "host/physics/thrust.h"
#include "host/physics/vessel_loads.h"
#include "host/world/vessel_records.h"

namespace host {
namespace {

constexpr THGROUP_TYPE kRotPos[3] = {THGROUP_ATT_PITCHUP, THGROUP_ATT_YAWLEFT,
                                     THGROUP_ATT_BANKRIGHT};
constexpr THGROUP_TYPE kRotNeg[3] = {THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWRIGHT,
                                     THGROUP_ATT_BANKLEFT};

VECTOR3 inertiaOf(const Vessel& v, double mass) {
    return _V(v.pmi.x * mass, v.pmi.y * mass, v.pmi.z * mass);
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

void setRotationLevel(Vessel& v, int axis, double level) {
    v.rotLevel.data[axis] = level;
    if (ThrusterGroup* g = v.groupOfType(kRotPos[axis])) setGroupLevel(v, g, std::max(level, 0.0));
    if (ThrusterGroup* g = v.groupOfType(kRotNeg[axis])) setGroupLevel(v, g, std::max(-level, 0.0));
}

bool killRotationActive(const Vessel& v) {
    return (v.navmodes & (1u << NAVMODE_KILLROT)) != 0;
}

void endKillRotation(Vessel& v) {
    v.navmodes &= ~(1u << NAVMODE_KILLROT);
    for (int axis = 0; axis < 3; ++axis)
        setRotationLevel(v, axis, 0.0);
}

void settle(Vessel& v) {
    const Pose p = landedPose(v.lng, v.lat, v.hdg, v.touchdown, planetFor(v).radius);
    v.pos = p.pos;
    v.rot = p.rot;
    v.vel = _V(0, 0, 0);
    v.angVel = _V(0, 0, 0);
}

void consume(Vessel& v, double pressure, double dt) {
    for (const auto& t : v.thrusters) {
        Tank* tank = t->tank;
        if (!tank || tank->mass <= 0.0 || t->level <= 0.0) continue;
        ThrusterParams params;
        params.max0 = t->max0;
        params.isp0 = t->isp0;
        params.ispRef = t->ispRef;
        params.pRef = t->pRef;
        params.efficiency = tank->efficiency;
        tank->mass =
            std::max(0.0, tank->mass - thrusterOutput(params, t->level, pressure).flow * dt);
    }
    cutThrustersOnEmptyTanks(v);
}

} // namespace

void cutThrustersOnEmptyTanks(Vessel& v) {
    if (std::none_of(v.tanks.begin(), v.tanks.end(), [](const auto& k) { return k->mass <= 0.0; }))
        return; // a vessel has a few tanks and many thrusters
    for (const auto& t : v.thrusters)
        if (t->tank && t->tank->mass <= 0.0) t->level = 0.0;
}

void applyKillRotation(Vessel& v, double dt) {
    if (!killRotationActive(v)) return;
    if (length(v.angVel) < kKillRotationDone) {
        endKillRotation(v);
        return;
    }
    const double pressure = vesselAirData(v).atm.pressure;
    const VECTOR3 inertia = inertiaOf(v, v.mass());
    VECTOR3 accelPos{}, accelNeg{};
    for (int axis = 0; axis < 3; ++axis) {
        const double i = inertia.data[axis];
        if (i <= 0.0) continue;
        if (const ThrusterGroup* g = v.groupOfType(kRotPos[axis]))
            accelPos.data[axis] = std::max(groupTorque(*g, pressure).data[axis], 0.0) / i;
        if (const ThrusterGroup* g = v.groupOfType(kRotNeg[axis]))
            accelNeg.data[axis] = std::max(-groupTorque(*g, pressure).data[axis], 0.0) / i;
    }
    const VECTOR3 levels = killRotationLevels(v.angVel, accelPos, accelNeg, dt);
    for (int axis = 0; axis < 3; ++axis)
        setRotationLevel(v, axis, levels.data[axis]);
}

void consumePropellant(Vessel& v, double dt) {
    consume(v, vesselAirData(v).atm.pressure, dt);
}

void driveControlSurfaceAnimations(Vessel& v) {
    for (const auto& c : v.controlSurfaces) {
        const int type = static_cast<int>(c->type);
        if (type < 0 || type >= 6 || c->anim >= v.animations.size()) continue;
        v.animations[c->anim].state = 0.5 * (v.controlLevels[type] + 1.0);
    }
}

void stepVessel(Vessel& v, double dt) {
    const Planet& planet = planetFor(v);
    cutThrustersOnEmptyTanks(v);
    applyKillRotation(v, dt);
    const VesselLoads loads = computeLoads(v);
    v.lastForces = forceSummary(v, loads);

    if (v.landed) {
        // Resting until the other forces outweigh gravity along the local vertical.
        const VECTOR3 up = unit(v.pos);
        const double push = dotp(mul(v.rot, loads.nonGravity()), up);
        const double weight = -dotp(mul(v.rot, loads.weight), up);
        if (push <= weight) {
            settle(v);
            consume(v, loads.air.atm.pressure, dt);
            return;
        }
        v.landed = false;
        v.vel = _V(0, 0, 0);
        v.angVel = _V(0, 0, 0);
    }

    BodyState s;
    s.pos = v.pos;
    s.vel = v.vel;
    s.rot = v.rot;
    s.angVel = v.angVel;
    BodyLoads b;
    b.force = loads.nonGravity();
    b.torque = loads.torque();
    b.mass = loads.mass;
    b.inertia = inertiaOf(v, loads.mass);
    // Rotational drag: torque -rotDrag * w * q * (largest cross section) per axis.
    const double area = std::max({v.crossSections.x, v.crossSections.y, v.crossSections.z});
    for (int i = 0; i < 3; ++i)
        if (b.inertia.data[i] > 0.0)
            b.rotDamping.data[i] =
                v.rotDrag.data[i] * loads.air.dynPressure * area / b.inertia.data[i];
    integrateBody(s, b, planet.mu, dt);
    v.pos = s.pos;
    v.vel = s.vel;
    v.rot = s.rot;
    v.angVel = s.angVel;
    consume(v, loads.air.atm.pressure, dt);

    // Touching down on the touchdown points while not climbing: landed.
    const Pose pose{v.pos, v.rot};
    if (lowestTouchdownAltitude(pose, v.touchdown, planet.radius) < 0.0 &&
        dotp(v.vel, unit(v.pos)) <= 0.0) {
        const SurfacePlace place = surfacePlace(pose, v.touchdown);
        v.landed = true;
        v.lng = place.lng;
        v.lat = place.lat;
        v.hdg = place.hdg;
        settle(v);
    }
    if (killRotationActive(v) && length(v.angVel) < kKillRotationDone) endKillRotation(v);
}

} // namespace host
