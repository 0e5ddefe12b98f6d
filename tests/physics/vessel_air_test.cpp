// Air data, aerodynamic surfaces, elements and the HUD through the host.
#include <gtest/gtest.h>

#include <cmath>

#include "host/draw/hud.h"
#include "host/physics/atmosphere.h"
#include "host/physics/frames.h"
#include "host/physics/orbital_elements.h"
#include "test_util.h"
#include "world_fixture.h"

using VesselAir = PhysicsWorld;

namespace {

// The coefficient callback has no context argument, so it leaves its latest inputs and a running
// call count in this global, where the test can read them.
struct Seen {
    double aoa = 0, mach = 0, re = 0;
    int calls = 0;
} g_wing;

// Returns the same coefficients whatever the flow, so the wing's expected lift and drag reduce to
// 0.8 * q * 20 and 0.05 * q * 20.
void wingCoefficients(double aoa, double M, double Re, double* cl, double* cm, double* cd) {
    // The right-hand side is evaluated before the assignment, so the old count is read, raised by
    // one and kept while the other fields are replaced.
    g_wing = {aoa, M, Re, g_wing.calls + 1};
    *cl = 0.8;
    *cm = 0.0;
    *cd = 0.05;
}

// Level at 10 km heading north over (0, 0), climbing at 5 degrees with the nose 10 degrees up.
struct Glide {
    // On the x axis at (0, 0), global x is up and y is north, which is why the velocity below has
    // no z part.
    VECTOR3 pos = _V(6371010.0 + 10000.0, 0, 0);
    // Members initialise in declaration order, so pos has to stay above rot.
    MATRIX3 rot = attitudeAt(pos, 0.0, 10 * RAD, 0.0);
    VECTOR3 vel = _V(std::sin(5 * RAD), std::cos(5 * RAD), 0) * 250.0;
};

} // namespace

TEST_F(VesselAir, AirDataAndSurfacesSeeTheVesselsFlow) {
    const Glide g;
    host::Vessel* v = make("W", g.pos, g.vel, host::eulerFromRotation(g.rot));
    VESSEL* vi = v->iface;
    // The angle of attack is the nose's pitch less the climb angle, 10 - 5 = 5 degrees. With no
    // bank and the nose in the plane of flight, the slip is zero.
    EXPECT_NEAR(vi->GetAOA(), 5 * RAD, 1e-9);
    EXPECT_NEAR(vi->GetSlipAngle(), 0.0, 1e-9);
    EXPECT_NEAR(vi->GetPitch(), 10 * RAD, 1e-9);
    EXPECT_NEAR(vi->GetAirspeed(), 250.0, 1e-9);
    EXPECT_NEAR(vi->GetAltitude(), 10000.0, 1e-6);
    // The expected values come from the host's own atmosphere function, so this checks that the
    // vessel samples it at its altitude, not that the model is right.
    const host::AtmosphereState atm = host::standardAtmosphere(10000.0);
    EXPECT_NEAR(vi->GetAtmPressure(), atm.pressure, 1e-9);
    EXPECT_NEAR(vi->GetAtmDensity(), atm.density, 1e-12);
    EXPECT_NEAR(vi->GetAtmTemperature(), atm.temperature, 1e-9);
    EXPECT_NEAR(vi->GetDynPressure(), 0.5 * atm.density * 250.0 * 250.0, 1e-6);
    EXPECT_NEAR(vi->GetMachNumber(), 250.0 / std::sqrt(1.4 * 287.053 * atm.temperature), 1e-12);
    VECTOR3 h, s;
    // The horizon axes are y up and z north here, so the climb lands in y. The ship vector further
    // down is the same velocity turned into the vessel's axes by the transposed rotation.
    vi->GetHorizonAirspeedVector(h);
    expectVecNear(h, _V(0, 250.0 * std::sin(5 * RAD), 250.0 * std::cos(5 * RAD)), 1e-9);
    vi->GetShipAirspeedVector(s);
    expectVecNear(s, tmul(g.rot, g.vel), 1e-9);
    VECTOR3 nose;
    vi->HorizonRot(_V(0, 0, 1), nose);
    expectVecNear(nose, _V(0, std::sin(10 * RAD), std::cos(10 * RAD)), 1e-12);

    // Body drag of a vessel without airfoils, nose first.
    vi->SetCW(0.2, 0.5, 0.6, 0.7);
    VECTOR3 d;
    vi->GetDragVector(d);
    const VECTOR3 u = unit(s);
    // u * |u| squares each component but keeps its sign, so drag opposes the flow on each axis.
    // The flow lies 5 degrees below the nose axis in vessel axes, so y gives 0.7 * 4 * -0.0076 =
    // -0.021 and z gives 0.2 * 2 * 0.992 = 0.397. Moving nose first selects 0.2 for z, not the 0.5
    // given for the other direction.
    const VECTOR3 body = _V(0.6 * 4 * u.x * std::fabs(u.x), 0.7 * 4 * u.y * std::fabs(u.y),
                            0.2 * 2 * u.z * std::fabs(u.z));
    expectVecNear(d, body * -vi->GetDynPressure(), 1e-6);

    // With a wing the body drag goes; the callback gets the vessel's air data.
    vi->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), wingCoefficients, 5.0, 20.0, 3.0);
    // The drag element keeps this variable's address, so it must stay in scope for as long as the
    // vessel's forces are queried.
    double brakes = 0.0;
    vi->CreateVariableDragElement(&brakes, 0.7, _V(0, 0, 0));
    // Cleared so that the count and the arguments checked below can come only from calls made
    // after this point.
    g_wing = {};
    VECTOR3 lift;
    vi->GetLiftVector(lift);
    // At least one call is required rather than exactly one, which leaves the host free to
    // evaluate the wing more than once per query.
    EXPECT_GE(g_wing.calls, 1);
    EXPECT_NEAR(g_wing.aoa, vi->GetAOA(), 1e-12);
    EXPECT_NEAR(g_wing.mach, vi->GetMachNumber(), 1e-12);
    EXPECT_GT(g_wing.re, 1e7);
    const double q = vi->GetDynPressure();
    // (0, s.z, -s.y) is at right angles to the flow in the vessel's y-z plane, and points towards
    // +y while the vessel moves forward.
    expectVecNear(lift, unit(_V(0, s.z, -s.y)) * (0.8 * q * 20.0), 1e-6);
    vi->GetDragVector(d);
    // With the brakes at 0 this is the wing's drag alone; any remaining body drag would show here.
    expectVecNear(d, unit(s) * (-0.05 * q * 20.0), 1e-6);
    brakes = 1.0; // read live
    VECTOR3 d2;
    vi->GetDragVector(d2);
    // Subtracting the earlier drag cancels the wing's share and leaves the brake's, which is level
    // * 0.7 * q with no separate area factor.
    expectVecNear(d2 - d, unit(s) * (-0.7 * q), 1e-6);
}

TEST_F(VesselAir, ControlSurfacesDeflectTheirAnimations) {
    const Glide g;
    host::Vessel* v = make("C", g.pos, g.vel, host::eulerFromRotation(g.rot));
    VESSEL* vi = v->iface;
    // A surface at level L puts its animation at (L + 1) / 2, so 0.5 is the neutral position for
    // both animations.
    const UINT elevator = vi->CreateAnimation(0.5);
    const UINT rudder = vi->CreateAnimation(0.5);
    vi->CreateControlSurface(AIRCTRL_ELEVATOR, 4.5, 0.7, _V(4.2, 0, -5.67), AIRCTRL_AXIS_XPOS,
                             elevator);
    vi->CreateControlSurface(AIRCTRL_RUDDER, 0.3, 0.7, _V(9.5, 0, -5.75), AIRCTRL_AXIS_YPOS,
                             rudder);
    vi->CreateControlSurface(AIRCTRL_AILERON, 1.8, -0.65, _V(14.8, 0, -5.58)); // no animation
    struct Case {
        double elevatorLevel, rudderLevel, elevatorState, rudderState;
    };
    // The states follow from (level + 1) / 2: -0.5 gives 0.25 and 0.25 gives 0.625.
    const Case cases[] = {{0, 0, 0.5, 0.5}, {1, -1, 1.0, 0.0}, {-0.5, 0.25, 0.25, 0.625}};
    for (const Case& c : cases) {
        vi->SetControlSurfaceLevel(AIRCTRL_ELEVATOR, c.elevatorLevel);
        vi->SetControlSurfaceLevel(AIRCTRL_RUDDER, c.rudderLevel);
        // The animations are moved during the frame, not by the level call, so a frame has to run
        // before they are read.
        run(1);
        EXPECT_DOUBLE_EQ(vi->GetAnimation(elevator), c.elevatorState);
        EXPECT_DOUBLE_EQ(vi->GetAnimation(rudder), c.rudderState);
    }
    // The surfaces own their animations: moved by hand with the levels
    // unchanged, they are back at the levels' states after the next frame.
    vi->SetAnimation(elevator, 0.9);
    run(1);
    EXPECT_DOUBLE_EQ(vi->GetAnimation(elevator), 0.25);
    // Elevator up pitches the nose up.
    vi->SetControlSurfaceLevel(AIRCTRL_ELEVATOR, 1.0);
    // The last case left the rudder at 0.25; it is centred so that the elevator is the one surface
    // still deflected.
    vi->SetControlSurfaceLevel(AIRCTRL_RUDDER, 0.0);
    // Earlier frames ran with deflected surfaces and may have left some rotation, so the gain is
    // measured from this rate instead of from zero.
    const double w0 = v->angVel.x;
    run(5);
    EXPECT_GT(v->angVel.x, w0);
}

// Surfaces at rest add nothing; a deflected one adds its own lift and drag,
// whichever type it is, the others at rest or not.
TEST_F(VesselAir, OnlyDeflectedSurfacesAddLiftAndDrag) {
    const Glide g;
    host::Vessel* v = make("S", g.pos, g.vel, host::eulerFromRotation(g.rot));
    VESSEL* vi = v->iface;
    // Lift and drag are taken before any surface exists, so that subtracting them later leaves
    // just what the surfaces add.
    VECTOR3 bareLift, bareDrag;
    vi->GetLiftVector(bareLift);
    vi->GetDragVector(bareDrag);
    vi->CreateControlSurface(AIRCTRL_ELEVATOR, 4.5, 0.7, _V(4.2, 0, -5.67), AIRCTRL_AXIS_XPOS);
    vi->CreateControlSurface(AIRCTRL_AILERON, 1.8, -0.65, _V(14.8, 0, -5.58));
    vi->CreateControlSurface(AIRCTRL_RUDDERTRIM, 0.5, 0.3, _V(0, 2.0, -6.0));
    const double q = vi->GetDynPressure();
    VECTOR3 s;
    vi->GetShipAirspeedVector(s);
    struct Case {
        double elevator, aileron, rudderTrim;
    };
    const Case cases[] = {{0, 0, 0}, {0, 0, -0.25}, {0, 0.5, 0}, {1, 0, 0}, {-0.5, 0.75, 0.25}};
    for (const Case& c : cases) {
        // Levels are written straight to the vessel and no frame runs, so the flow, q and the bare
        // forces stay valid for all the cases.
        v->controlLevels[AIRCTRL_ELEVATOR] = c.elevator;
        v->controlLevels[AIRCTRL_AILERON] = c.aileron;
        v->controlLevels[AIRCTRL_RUDDERTRIM] = c.rudderTrim;
        // Each surface adds -level * area * coefficient * q along its lift axis. Elevator at 1
        // gives -4.5 * 0.7 * q = -3.15 q in y: a downward push behind the centre, which raises the
        // nose. The aileron's negative coefficient and its downward axis cancel, so level 0.5
        // gives -0.585 q in y.
        const VECTOR3 extraLift = _V(0, 1, 0) * (-c.elevator * 4.5 * 0.7 * q) +
                                  _V(0, -1, 0) * (-c.aileron * 1.8 * -0.65 * q) +
                                  _V(1, 0, 0) * (-c.rudderTrim * 0.5 * 0.3 * q);
        // Drag depends on the size of the deflection, not its sign, and uses the area without the
        // lift coefficient. The last case gives 2.25 + 1.35 + 0.125 = 3.725.
        const double dragArea = std::fabs(c.elevator) * 4.5 + std::fabs(c.aileron) * 1.8 +
                                std::fabs(c.rudderTrim) * 0.5;
        VECTOR3 lift, drag;
        vi->GetLiftVector(lift);
        vi->GetDragVector(drag);
        expectVecNear(lift - bareLift, extraLift, 1e-6);
        expectVecNear(drag - bareDrag, unit(s) * (-dragArea * q), 1e-6);
    }
}

TEST_F(VesselAir, ElementsOfTheVesselsOrbit) {
    // At 1.05 times circular speed with no radial motion the vessel is at periapsis, with
    // eccentricity 1.05^2 - 1 = 0.1025.
    const double r = 6671000.0, v = std::sqrt((G * 5.973698968e24) / r) * 1.05;
    // 0.2^2 + 0.96 = 1, so the speed stays v while its y part tilts the orbit out of the x-z plane
    // by asin(0.2), about 11.5 degrees.
    host::Vessel* ves = make("O", _V(r, 0, 0), _V(0, 0.2 * v, std::sqrt(0.96) * v));
    ELEMENTS el, ref;
    ORBITPARAM prm;
    ASSERT_TRUE(ves->iface->GetElements(nullptr, el, &prm, oapiGetSimMJD()));
    ASSERT_TRUE(host::elementsFromState(_V(r, 0, 0), ves->vel, (G * 5.973698968e24), ref, nullptr));
    EXPECT_DOUBLE_EQ(el.a, ref.a);
    EXPECT_DOUBLE_EQ(el.e, ref.e);
    EXPECT_NEAR(prm.PeD, r, 1e-3); // at periapsis: speed above circular, no radial motion
    EXPECT_NEAR(el.i, std::asin(0.2), 1e-12);
}

namespace {

// Draws through the Sketchpad and returns true. The two items it draws are all the test expects on
// the surface.
class SketchHud : public VESSEL3 {
  public:
    using VESSEL3::VESSEL3;
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        lastMode = mode;
        skp->Text(hps->CX, hps->CY, "SKP", 3);
        skp->Line(0, 0, hps->W, hps->H);
        return true;
    }
    // Starts at a value no HUD mode is expected to have, so a callback that never ran shows up in
    // the mode check.
    int lastMode = -1;
};

// Draws through a Windows device context instead; the same host call must record its text and
// rectangle as draw items.
class DcHud : public VESSEL2 {
  public:
    using VESSEL2::VESSEL2;
    void clbkDrawHUD(int, const HUDPAINTSPEC* hps, HDC hdc) override {
        TextOutA(hdc, 10, hps->CY, "DISP:ATT", 8);
        Rectangle(hdc, 1, 2, 3, 4);
    }
};

} // namespace

TEST_F(VesselAir, DrawHudUsesTheSketchpadOrTheDeviceContext) {
    host::Vessel* v = make("H", _V(6371010.0 + 5000.0, 0, 0), _V(0, 100, 0));
    VESSEL* own = v->iface;
    const HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    {
        SketchHud skp(own->GetHandle());
        // The host vessel is pointed at an object on the stack that wraps the same handle, so the
        // callback under test runs against the same vessel.
        v->iface = &skp;
        const host::DrawSurface s = host::drawHud(*world, *v, hps);
        ASSERT_EQ(s.items().size(), 2u);
        EXPECT_EQ(s.items()[0].text, "SKP");
        EXPECT_EQ(s.items()[0].x0, 400);
        EXPECT_EQ(s.items()[1].kind, host::DrawItem::Kind::Line);
        // drawHud is given no mode, so the one passed to the callback comes from the host's own
        // state.
        EXPECT_EQ(skp.lastMode, HUD_SURFACE);
    }
    {
        DcHud dc(own->GetHandle());
        v->iface = &dc;
        const host::DrawSurface s = host::drawHud(*world, *v, hps);
        ASSERT_EQ(s.items().size(), 2u);
        EXPECT_EQ(s.items()[0].text, "DISP:ATT");
        EXPECT_EQ(s.items()[0].y0, 300);
        EXPECT_EQ(s.items()[1].kind, host::DrawItem::Kind::Rectangle);
    }
    // Both HUD objects are gone by now; without this the vessel would keep a dangling interface
    // pointer into teardown.
    v->iface = own;
}

// The air data and attitude answers are kept per vessel state: every change of
// position, velocity, rotation or landed state, whoever makes it, shows in the
// next query, and each answer equals a fresh computation from the state.
TEST_F(VesselAir, QueriesFollowEveryChangeOfState) {
    const Glide g;
    host::Vessel* v = make("W", g.pos, g.vel, host::eulerFromRotation(g.rot));
    VESSEL* vi = v->iface;
    // Compares with exact equality, since a kept answer must be the very number a fresh
    // computation gives. Calling it also fills whatever the vessel keeps, so the next change is
    // tested against stored answers.
    auto expectFresh = [&](const char* what) {
        SCOPED_TRACE(what);
        const host::AirData d = host::airData(world->planet(), v->pos, v->vel, v->rot);
        const host::AttitudeAngles a = host::attitudeAngles(world->planet(), v->pos, v->rot);
        EXPECT_EQ(vi->GetAOA(), d.aoa());
        EXPECT_EQ(vi->GetSlipAngle(), d.slip());
        VECTOR3 horizonAirspeed;
        vi->GetHorizonAirspeedVector(horizonAirspeed);
        const VECTOR3 expected = tmul(world->planet().horizon(v->pos), d.airVelocity);
        EXPECT_EQ(horizonAirspeed.x, expected.x);
        EXPECT_EQ(horizonAirspeed.y, expected.y);
        EXPECT_EQ(horizonAirspeed.z, expected.z);
        EXPECT_EQ(vi->GetAirspeed(), d.airspeed);
        EXPECT_EQ(vi->GetMachNumber(), d.mach);
        EXPECT_EQ(vi->GetAtmPressure(), d.atm.pressure);
        EXPECT_EQ(vi->GetPitch(), a.pitch);
        EXPECT_EQ(vi->GetBank(), a.bank);
        EXPECT_EQ(vi->GetYaw(), a.heading);
        double heading = -1;
        // A failed ASSERT returns from this lambda only; the test goes on to its next change.
        ASSERT_TRUE(oapiGetHeading(vi->GetHandle(), &heading));
        EXPECT_EQ(heading, a.heading);
        VECTOR3 nose;
        vi->HorizonRot(_V(0, 0, 1), nose);
        expectVecNear(nose, tmul(host::horizonFrame(v->pos), mul(v->rot, _V(0, 0, 1))), 0.0);
    };
    expectFresh("as created");
    // One field changes at a time, so an answer that ignores that field is caught by the check
    // right after it.
    v->pos = _V(6371010.0 + 2000.0, 1000.0, 500.0); // a new place (lower, thicker air)
    expectFresh("moved");
    v->vel = _V(0, 0, 300.0);
    expectFresh("new velocity");
    v->rot = host::rotationFromEuler(_V(0.3, -0.2, 0.1));
    expectFresh("turned");
    v->landed = true;
    expectFresh("landed: no airspeed");
    v->landed = false;
    world->step();
    expectFresh("after a physics step");
}
