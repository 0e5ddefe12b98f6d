/*
 * Sums the thrust, aerodynamic, added and gravity loads on a vessel, and supplies the air,
 * attitude and thruster values behind them. The state queries go through the vessel's airCache
 * with the planet from planetFor, so loads and instruments read the same air. computeLoads builds
 * a VesselLoads and leaves the vessel's state as it is; forceSummary then turns that into the
 * reported totals.
 */
#include "host/physics/vessel_loads.h"

#include <algorithm>

#include "host/physics/rigid_body.h"
#include "host/physics/thrust.h"
#include "host/world/world.h"

namespace host {

const Planet& planetFor(const Vessel& v) {
    if (v.world) return v.world->planet();
    if (World* w = World::current()) return w->planet();
    static const Planet fallback;
    return fallback;
}

const AirData& vesselAirData(const Vessel& v) {
    return v.airCache.air(planetFor(v), v.pos, v.vel, v.rot);
}

const AttitudeAngles& vesselAttitude(const Vessel& v) {
    return v.airCache.angles(planetFor(v), v.pos, v.rot);
}

const MATRIX3& vesselHorizon(const Vessel& v) {
    return v.airCache.horizon(planetFor(v), v.pos);
}

// The horizon matrix turns horizon axes into global ones, so tmul, which applies its transpose,
// goes the other way.
VECTOR3 vesselHorizonAirspeed(const Vessel& v) {
    return tmul(vesselHorizon(v), vesselAirData(v).airVelocity);
}

VECTOR3 vesselGroundVelocity(const Vessel& v) {
    return v.vel - planetFor(v).groundVelocity(v.pos);
}

ThrusterParams thrusterParams(const Thruster& t) {
    ThrusterParams params;
    params.max0 = t.max0 * t.thrustFactor;
    params.isp0 = t.isp0 * t.ispFactor;
    params.ispRef = t.ispRef * t.ispFactor;
    params.pRef = t.pRef;
    params.efficiency = t.tank ? t.tank->efficiency : 1.0;
    return params;
}

double thrusterForce(const Thruster& t, double pressure) {
    if (!t.tank || t.tank->mass <= 0.0) return 0.0;
    return thrusterOutput(thrusterParams(t), t.level, pressure).thrust;
}

namespace {

bool anyDeflected(const double (&levels)[6]) {
    bool any = false;
    for (double level : levels)
        any = any || level != 0.0;
    return any;
}

} // namespace

VesselLoads computeLoads(const Vessel& v) {
    VesselLoads l;
    l.mass = v.mass();
    const AirData& air = vesselAirData(v);
    // Only wings and lift functions need the flow's angles. They are taken
    // from the cached air data, so that they are kept for later queries.
    const Flow flow = flowFrom(air, !v.airfoils.empty() || v.liftCoeffFunc);
    // The loads need their own copy: stepVessel still reads this pressure for the propellant after
    // the vessel has moved.
    l.air = air;

    // With thrustersMayRun false the loop ends before its first pass.
    for (size_t i = 0; v.thrustersMayRun && i < v.thrusters.size(); ++i) {
        const auto& t = v.thrusters[i];
        if (t->level <= 0.0) continue; // idle thrusters give nothing
        const double f = thrusterForce(*t, l.air.atm.pressure);
        if (f <= 0.0) continue;
        // dir may have any length above zero; dividing by it leaves a force of size f. With dir
        // (0, 0, 2) and f = 1000 the force is (0, 0, 1000).
        const double dl = length(t->dir);
        if (dl <= 0.0) continue;
        const VECTOR3 force = t->dir * (f / dl);
        l.thrust += force;
        // Force comes first in the product, here and for the added forces; swapping the operands
        // would flip the torque's sign.
        l.thrustTorque += crossp(force, t->pos);
    }

    // Airfoils replace the body drag and simple lift altogether: a single one is enough to switch
    // both off.
    if (!v.airfoils.empty()) {
        for (const auto& a : v.airfoils)
            addAirfoil(l.aero, flow, a->align, a->ref, a->cf, a->c, a->S, v.factors.lift,
                       v.factors.drag);
    } else {
        addBodyDrag(l.aero, flow, v.cwZPos, v.cwZNeg, v.cwX, v.cwY,
                    v.crossSections * v.factors.drag);
        addSimpleLift(l.aero, flow, v.liftCoeffFunc, v.crossSections.y * v.factors.lift);
    }
    // A surface whose type stands at level 0 adds nothing, so while every
    // level is neutral the surfaces are not even looked at.
    if (!v.controlSurfaces.empty() && anyDeflected(v.controlLevels)) {
        for (const auto& c : v.controlSurfaces) {
            const int type = static_cast<int>(c->type);
            // The range test keeps a type outside 0 to 5 from indexing past the six levels; such a
            // surface counts as neutral.
            const double level = type >= 0 && type < 6 ? v.controlLevels[type] : 0.0;
            addControlSurface(l.aero, flow, c->type, c->axis, c->ref, c->area, c->dCl, level);
        }
    }
    for (const auto& d : v.dragElements)
        if (d->drag) addDragElement(l.aero, flow, *d->drag, d->factor * v.factors.drag, d->ref);

    for (const AppliedForce& f : v.addedForces) {
        l.added += f.force;
        l.addedTorque += crossp(f.force, f.at);
    }

    // Gravity is computed in the global frame, and the transpose of rot brings it into the
    // vessel's.
    l.weight = tmul(v.rot, gravityAcceleration(v.pos, planetFor(v).mu) * l.mass);
    return l;
}

ForceSummary forceSummary(const Vessel& v, const VesselLoads& loads) {
    ForceSummary s;
    s.weight = loads.weight;
    s.thrust = loads.thrust;
    s.lift = loads.aero.lift;
    s.drag = loads.aero.drag;
    // At rest only the totals are zeroed; weight, thrust, lift and drag above keep their separate
    // values.
    if (v.landed) {
        s.total = _V(0, 0, 0);
        s.torque = _V(0, 0, 0);
    } else {
        s.total = loads.nonGravity() + loads.weight;
        s.torque = loads.torque();
    }
    return s;
}

} // namespace host
