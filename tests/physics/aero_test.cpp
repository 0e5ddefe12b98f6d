/*
 * Checks the host's drag laws, thruster output and aerodynamic force sums against values worked
 * out by hand. The force tests build a Flow from a chosen velocity with flowAt, pass it to one of
 * the add functions and read lift, drag, force and torque from a ForceSum that starts empty. A
 * coefficient callback with fixed results stands between the airfoil code and the expected forces,
 * and records its arguments in a shared global, so a test that counts calls has to reset that
 * first. The vessel frame has x to the right, y up and z forward, and torque is force cross arm,
 * in that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/aero_forces.h"
#include "host/physics/drag_laws.h"
#include "host/physics/thrust.h"
#include "test_util.h"

using namespace host;

TEST(DragLaws, InducedAndWaveDrag) {
    // The coefficient is the lift coefficient squared over pi times aspect ratio times efficiency,
    // hence 0.25 for a lift coefficient of 0.5.
    EXPECT_NEAR(oapiGetInducedDrag(0.5, 2.1, 0.82), 0.25 / (PI * 2.1 * 0.82), 1e-15);
    EXPECT_EQ(oapiGetInducedDrag(0.0, 1.5, 0.6), 0.0);
    // The drag is zero up to M1, rises linearly to the maximum at M2 and stays there until M3.
    // Mach 0.875 is halfway up the ramp, so 0.02. Beyond M3 it falls with sqrt((M3^2 - 1) / (M^2 -
    // 1)), which is 1 at M3, so the curve has no jump there.
    struct Case {
        double mach, expected;
    };
    // M1 0.75, M2 1.0, M3 1.1, maximum 0.04.
    const Case cases[] = {
        {0.5, 0.0},
        {0.75, 0.0},
        {0.875, 0.02},
        {1.0, 0.04},
        {1.05, 0.04},
        {1.1, 0.04},
        {2.0, 0.04 * std::sqrt((1.21 - 1.0) / 3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mach);
        EXPECT_NEAR(oapiGetWaveDrag(c.mach, 0.75, 1.0, 1.1, 0.04), c.expected, 1e-15);
    }
}

TEST(Thrust, PressureRuleAndPropellantFlow) {
    struct Case {
        double isp0, ispRef, pRef, pressure, level, thrust, flow;
    };
    const double f = 1000.0;
    // Thrust loses the share pressure / pRef * (1 - ispRef / isp0), while the flow depends on the
    // level only. Fourth row: 0.5 * 0.2 = 0.1 is lost, so 1000 * 0.5 * 0.9 = 450. Fifth row: the
    // loss is 2 * 2/3, more than everything, so thrust stops at 0 while propellant still flows.
    const Case cases[] = {
        {3000, 0, 101400, 101400, 1.0, 1000.0, f / 3000},        // no reference: no loss
        {3000, 2400, 101400, 0, 1.0, 1000.0, f / 3000},          // vacuum
        {3000, 2400, 101400, 101400, 1.0, 800.0, f / 3000},      // at reference: isp ratio
        {3000, 2400, 101400, 50700, 0.5, 450.0, 0.5 * f / 3000}, // half level, half pressure
        {3000, 1000, 100000, 200000, 1.0, 0.0, f / 3000},        // never below zero
        {3000, 2400, 101400, 101400, 0.0, 0.0, 0.0},             // off
    };
    for (const Case& c : cases) {
        ThrusterParams params;
        params.max0 = f;
        params.isp0 = c.isp0;
        params.ispRef = c.ispRef;
        params.pRef = c.pRef;
        params.efficiency = 1.0;
        const ThrusterOutput out = thrusterOutput(params, c.level, c.pressure);
        EXPECT_NEAR(out.thrust, c.thrust, 1e-9);
        EXPECT_NEAR(out.flow, c.flow, 1e-12);
    }
    ThrusterParams params;
    params.max0 = f;
    params.isp0 = 3000;
    params.efficiency = 0.5;
    // Efficiency scales the isp: 3000 * 0.5 = 1500, so the same nominal thrust takes twice the
    // propellant.
    EXPECT_NEAR(thrusterOutput(params, 1.0, 0.0).flow, f / 1500, 1e-12);
}

namespace {

struct Seen {
    double aoa = 0, mach = 0, re = 0;
    int calls = 0;
} g_seen;

// Ignores its inputs apart from recording them, so the expected forces are plain multiples of
// dynamic pressure times area.
void fixedCoefficients(double aoa, double M, double Re, double* cl, double* cm, double* cd) {
    g_seen.aoa = aoa;
    g_seen.mach = M;
    g_seen.re = Re;
    ++g_seen.calls;
    *cl = 0.5;
    *cm = 0.01;
    *cd = 0.1;
}

// Density 1 makes the dynamic pressure half the speed squared: 5000 at 100 m/s. Mach is fixed at
// 0.6 whatever the speed, so a test can recognise it in the callback.
Flow flowAt(const VECTOR3& v) {
    AirData d;
    d.shipAirspeed = v;
    d.airspeed = length(v);
    d.atm.density = 1.0;
    d.atm.pressure = 80000.0;
    d.atm.temperature = 280.0;
    d.dynPressure = 0.5 * d.airspeed * d.airspeed;
    d.mach = 0.6;
    return flowFrom(d, true);
}

} // namespace

TEST(Aero, VerticalAirfoilLiftDragAndMoment) {
    const VECTOR3 v = _V(0, -30, 100); // sinking: positive angle of attack
    const Flow flow = flowAt(v);
    ForceSum sum;
    g_seen = {};
    addAirfoil(sum, flow, LIFT_VERTICAL, _V(0, 0, -2), fixedCoefficients, 5.0, 20.0);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_NEAR(g_seen.aoa, std::atan2(30.0, 100.0), 1e-15);
    EXPECT_DOUBLE_EQ(g_seen.mach, 0.6);
    EXPECT_NEAR(g_seen.re, reynoldsNumber(flow.atm, flow.speed, 5.0), 1e-6);
    EXPECT_GT(g_seen.re, 1e6);
    const double qs = flow.q * 20.0;
    // Lift is perpendicular to the velocity in the y-z plane: (0, 100, 30) times (0, -30, 100)
    // gives -3000 + 3000 = 0.
    const VECTOR3 liftDir = unit(_V(0, 100, 30)); // up and slightly forward
    expectVecNear(sum.lift, liftDir * (0.5 * qs), 1e-9);
    expectVecNear(sum.drag, unit(v) * (-0.1 * qs), 1e-9);
    expectVecNear(sum.force, sum.lift + sum.drag, 1e-9);
    // Torque of the force behind the centre plus the pitching moment.
    const VECTOR3 expectTorque = crossp(sum.force, _V(0, 0, -2)) + _V(0.01 * qs * 5.0, 0, 0);
    expectVecNear(sum.torque, expectTorque, 1e-6);
    // In numbers, q * S is 109000, the upward force about 55300 and the arm -2, which gives
    // -110700. The pitching moment adds only 5450, so the sum stays negative.
    EXPECT_LT(sum.torque.x, 0.0); // lift behind the centre pitches the nose down
}

TEST(Aero, HorizontalAirfoilGetsTheSideslipAndPushesSideways) {
    const VECTOR3 v = _V(-20, 0, 100); // drifting left: positive sideslip
    const Flow flow = flowAt(v);
    ForceSum sum;
    addAirfoil(sum, flow, LIFT_HORIZONTAL, _V(0, 0, 0), fixedCoefficients, 5.0, 20.0);
    EXPECT_NEAR(g_seen.aoa, std::atan2(20.0, 100.0), 1e-15);
    // The same rule turned into the x-z plane: (100, 0, 20) is perpendicular to the velocity. With
    // the reference point at the origin the force has no arm, so only the moment about y remains.
    expectVecNear(unit(sum.lift), unit(_V(100, 0, 20)), 1e-12);
    EXPECT_NEAR(sum.torque.y, 0.01 * flow.q * 20.0 * 5.0, 1e-9);
    EXPECT_EQ(sum.torque.x, 0.0);
}

TEST(Aero, ControlSurfacesDragElementsAndBodyDrag) {
    const Flow flow = flowAt(_V(0, 0, 100));
    const double q = flow.q;
    struct Case {
        AIRCTRL_TYPE type;
        int axis;
        VECTOR3 ref;
        VECTOR3 dir;
    };
    const Case cases[] = {
        {AIRCTRL_ELEVATOR, AIRCTRL_AXIS_XPOS, _V(4.2, 0, -5.67), _V(0, 1, 0)},
        {AIRCTRL_AILERON, AIRCTRL_AXIS_XNEG, _V(14.8, 0, -5.58), _V(0, -1, 0)},
        {AIRCTRL_RUDDER, AIRCTRL_AXIS_YPOS, _V(9.5, 0, -5.75), _V(1, 0, 0)},
        {AIRCTRL_RUDDER, AIRCTRL_AXIS_AUTO, _V(0, 0, -5), _V(1, 0, 0)},
        {AIRCTRL_AILERON, AIRCTRL_AXIS_AUTO, _V(-3, 0, -5), _V(0, 1, 0)},
        {AIRCTRL_ELEVATOR, AIRCTRL_AXIS_YNEG, _V(0, 0, -5), _V(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        ForceSum sum;
        // The level is negative, so dir is the push for a negative level. Drag takes the level's
        // magnitude and leaves out the lift slope 0.7, so it points backwards for either sign.
        // With the automatic axis the rudder pushes along x and the aileron along y.
        addControlSurface(sum, flow, c.type, c.axis, c.ref, 2.0, 0.7, -0.5);
        expectVecNear(sum.lift, c.dir * (0.5 * 2.0 * 0.7 * q), 1e-9);
        expectVecNear(sum.drag, _V(0, 0, -0.5 * 2.0 * q), 1e-9);
    }
    // Elevator up (positive level) pushes the tail down: nose up.
    ForceSum elev;
    addControlSurface(elev, flow, AIRCTRL_ELEVATOR, AIRCTRL_AXIS_XPOS, _V(0, 0, -5.67), 4.5, 0.7,
                      1.0);
    EXPECT_GT(elev.torque.x, 0.0);

    ForceSum drag;
    addDragElement(drag, flow, 0.5, 0.8, _V(0, -1, 0));
    expectVecNear(drag.drag, _V(0, 0, -0.4 * q), 1e-9);
    EXPECT_LT(drag.torque.x, 0.0); // drag below the centre pitches the nose down

    // Body drag chooses cw by the direction of the flow along z.
    for (double sign : {1.0, -1.0}) {
        // Forward flight takes the first coefficient, 0.1, and backward flight the second, 0.3;
        // both use the z cross-section of 30.
        ForceSum body;
        addBodyDrag(body, flowAt(_V(0, 0, 100 * sign)), 0.1, 0.3, 0.5, 0.6, _V(10, 20, 30));
        expectVecNear(body.drag, _V(0, 0, -sign * (sign > 0 ? 0.1 : 0.3) * 30 * q), 1e-9);
    }
    ForceSum diag;
    addBodyDrag(diag, flowAt(_V(60, -80, 0)), 0.1, 0.3, 0.5, 0.6, _V(10, 20, 30));
    // Each axis gets the squared share of the speed along it: 0.6^2 = 0.36 for x and 0.8^2 = 0.64
    // for y. The signs oppose the motion.
    expectVecNear(diag.drag, _V(-0.5 * 10 * 0.36, 0.6 * 20 * 0.64, 0) * q, 1e-9);

    // No air: nothing.
    ForceSum none;
    // At zero speed there is no flow direction, and dividing by the speed would give NaN. The
    // tolerance of 0 demands an exact zero.
    Flow still = flowAt(_V(0, 0, 0));
    addAirfoil(none, still, LIFT_VERTICAL, _V(0, 0, 0), fixedCoefficients, 1, 1);
    addBodyDrag(none, still, 0.1, 0.1, 0.1, 0.1, _V(1, 1, 1));
    expectVecNear(none.force, _V(0, 0, 0), 0.0);
}
