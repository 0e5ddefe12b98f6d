/*
 * Turns the air data of one moment into aerodynamic forces and torques in the vessel frame.
 * flowFrom condenses an AirData into a Flow; the element functions read it and add their shares to
 * the caller's ForceSum. They leave the sum untouched when the flow is inactive, so no direction
 * is taken from a still airspeed.
 */
#include "host/physics/aero_forces.h"

#include <cmath>

namespace host {
namespace {

// Zero for a vector too short to have a direction, such as a vertical airfoil's lift vector when
// the airspeed lies wholly along x.
VECTOR3 unitOrZero(const VECTOR3& v) {
    const double l = length(v);
    return l > 1e-12 ? v / l : _V(0, 0, 0);
}

} // namespace

// The order F x r sets the sign: an upward force of 1 at z = 2 gives a torque of +2 about x.
void ForceSum::add(const VECTOR3& f, const VECTOR3& at) {
    force += f;
    torque += crossp(f, at);
}

// The lift is a breakdown of force and already contained in it, so adding the two would count it
// twice.
void ForceSum::addLift(const VECTOR3& f, const VECTOR3& at) {
    add(f, at);
    lift += f;
}

void ForceSum::addDrag(const VECTOR3& f, const VECTOR3& at) {
    add(f, at);
    drag += f;
}

Flow flowFrom(const AirData& d, bool withAngles) {
    Flow f;
    f.v = d.shipAirspeed;
    f.speed = length(d.shipAirspeed);
    if (f.speed > 0.0) f.dragDir = f.v * (-1.0 / f.speed);
    f.q = d.dynPressure;
    f.mach = d.mach;
    // addAirfoil and addSimpleLift read these angles; a flow made without them shows both
    // functions an angle of 0.
    if (withAngles) {
        f.aoa = d.aoa();
        f.slip = d.slip();
    }
    f.atm = d.atm;
    return f;
}

void addAirfoil(ForceSum& sum, const Flow& flow, AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                AirfoilCoeffFunc cf, double chord, double area, double liftFactor,
                double dragFactor) {
    if (!cf || !flow.active()) return;
    const bool vertical = align == LIFT_VERTICAL;
    const double angle = vertical ? flow.aoa : flow.slip;
    const double re = reynoldsNumber(flow.atm, flow.speed, chord);
    double cl = 0.0, cm = 0.0, cd = 0.0;
    cf(angle, flow.mach, re, &cl, &cm, &cd);
    const VECTOR3& v = flow.v;
    const VECTOR3 liftDir =
        vertical ? unitOrZero(_V(0.0, v.z, -v.y)) : unitOrZero(_V(v.z, 0.0, -v.x));
    const double qs = flow.q * area;
    sum.addLift(liftDir * (qs * cl * liftFactor), ref);
    sum.addDrag(flow.dragDir * (qs * cd * dragFactor), ref);
    // A pure couple, so it goes straight into the torque without a lever arm; the lift and drag
    // factors do not scale it.
    const double moment = cm * qs * chord;
    if (vertical)
        sum.torque.x += moment;
    else
        sum.torque.y += moment;
}

VECTOR3 controlSurfaceDirection(AIRCTRL_TYPE type, int axis, const VECTOR3& ref) {
    if (axis == AIRCTRL_AXIS_AUTO) {
        if (type == AIRCTRL_RUDDER || type == AIRCTRL_RUDDERTRIM)
            axis = AIRCTRL_AXIS_YPOS;
        else if (type == AIRCTRL_AILERON)
            axis = ref.x < 0.0 ? AIRCTRL_AXIS_XPOS : AIRCTRL_AXIS_XNEG;
        else
            axis = AIRCTRL_AXIS_XPOS;
    }
    switch (axis) {
    case AIRCTRL_AXIS_YPOS:
        return _V(1, 0, 0);
    case AIRCTRL_AXIS_YNEG:
        return _V(-1, 0, 0);
    case AIRCTRL_AXIS_XNEG:
        return _V(0, -1, 0);
    default:
        return _V(0, 1, 0);
    }
}

void addControlSurface(ForceSum& sum, const Flow& flow, AIRCTRL_TYPE type, int axis,
                       const VECTOR3& ref, double area, double dCl, double level) {
    if (!flow.active() || level == 0.0) return;
    const VECTOR3 dir = controlSurfaceDirection(type, axis, ref);
    // Level 0.5, area 2, dCl 1.5 and q 1000 on XPOS give -1500 along y, which raises the nose when
    // ref lies behind the centre.
    sum.addLift(dir * (-level * area * dCl * flow.q), ref);
    sum.addDrag(flow.dragDir * (std::fabs(level) * area * flow.q), ref);
}

void addDragElement(ForceSum& sum, const Flow& flow, double value, double factor,
                    const VECTOR3& ref) {
    if (!flow.active()) return;
    sum.addDrag(flow.dragDir * (factor * value * flow.q), ref);
}

void addBodyDrag(ForceSum& sum, const Flow& flow, double cwZPos, double cwZNeg, double cwX,
                 double cwY, const VECTOR3& crossSections) {
    if (!flow.active()) return;
    const VECTOR3 u = flow.v / flow.speed;
    const double cwZ = u.z > 0.0 ? cwZPos : cwZNeg;
    // u |u| squares a component but keeps its sign: u.x = -0.6 gives -0.36, hence a force towards
    // +x, against the motion.
    const VECTOR3 f = _V(-cwX * crossSections.x * u.x * std::fabs(u.x),
                         -cwY * crossSections.y * u.y * std::fabs(u.y),
                         -cwZ * crossSections.z * u.z * std::fabs(u.z)) *
                      flow.q;
    sum.addDrag(f, _V(0, 0, 0));
}

void addSimpleLift(ForceSum& sum, const Flow& flow, LiftCoeffFunc cf, double area) {
    if (!cf || !flow.active()) return;
    const VECTOR3 dir = unitOrZero(_V(0.0, flow.v.z, -flow.v.y));
    // Acts at the origin, so unlike an airfoil it adds no torque.
    sum.addLift(dir * (cf(flow.aoa) * flow.q * area), _V(0, 0, 0));
}

} // namespace host
