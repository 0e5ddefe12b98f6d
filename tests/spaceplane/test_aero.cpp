// Aerodynamics of the spaceplane as the host holds them: the wing and fin
// coefficient callbacks over their edge cases, the creation parameters of the
// airfoils, control surfaces and drag elements, and the drag elements reading
// the brake and gear positions live.
#include "sp_fixture.h"

using namespace sptest;

namespace {

const double D = RAD; // degrees to radians

// Induced drag as the host's flight model defines it.
double induced(double cl, double A, double e) {
    // With cl 0.6955, A 2.1 and e 0.82 this gives 0.4837 / 5.4098 = 0.0894. The sign of cl drops
    // out, so lift and downforce of equal size cost the same drag.
    return cl * cl / (PI * A * e);
}

struct Coeffs {
    double cl, cm, cd;
};

Coeffs evaluate(AirfoilCoeffFunc f, double angle, double mach) {
    // The -99 values are markers: an output the callback fails to write keeps one and misses every
    // expected value below.
    Coeffs c{-99, -99, -99};
    // The Reynolds number is held at 1e6 in every call, so no test here covers a dependence on it.
    f(angle, mach, 1e6, &c.cl, &c.cm, &c.cd);
    return c;
}

class AeroTest : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use the pointers
    // without checking them again. The airfoils are told apart only by creation order: index 0 is
    // the wing, index 1 the fins.
    void SetUp() override {
        v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        q = quorvelOf(v);
        ASSERT_EQ(v->airfoils.size(), 2u);
        wing = v->airfoils[0]->cf;
        fins = v->airfoils[1]->cf;
        ASSERT_NE(wing, nullptr);
        ASSERT_NE(fins, nullptr);
    }
    // Each test gets a new fixture and so its own world. The pointers below refer to objects in
    // that world and are not freed here.
    Sim sim;
    host::Vessel* v = nullptr;
    Quorvel* q = nullptr;
    AirfoilCoeffFunc wing = nullptr, fins = nullptr;
};

// Expected drag of the wing in the two table branches.
double subsonicDrag(double cl) {
    // The 0.04 is the drag left at zero lift. At 15 deg, where cl is 0.6955, the total is 0.0894 +
    // 0.04 = 0.1294.
    return induced(cl, 2.1, 0.82) + 0.04;
}
double supersonicDrag(double cl) {
    // From Mach 1.25 the efficiency falls from 0.82 to 0.65 and the constant part rises, while cl
    // still comes from the same table.
    return induced(cl, 2.1, 0.65) + 0.07;
}

struct WingCase {
    const char* what;
    double aoaDeg, mach;
    double cl, cm;
    double (*drag)(double cl); // null: hypersonic formula
};

TEST_F(AeroTest, WingCoefficientsOverTheTableAndItsBranches) {
    // Values between breakpoints are linear. At 7.5 deg, cl is halfway between 0.02 and 0.6955,
    // which is 0.35775. At 40 deg, two thirds of the way from 30 to 45, it is 0.66 / 3 + 0.42 * 2
    // / 3 = 0.5.
    const WingCase cases[] = {
        {"+180 deg uses the last interval at its end", 180, 0.5, 0.1, 0.0, subsonicDrag},
        {"-180 deg is the first entry", -180, 0.5, 0.1, 0.0, subsonicDrag},
        {"7.5 deg is the mean of the 0 and 15 deg entries", 7.5, 0.5, 0.35775, 0.0006,
         subsonicDrag},
        {"on a breakpoint", 15, 0.5, 0.6955, 0.0, subsonicDrag},
        {"between -45 and -30 deg", -37.5, 0.8, -0.44, 0.003, subsonicDrag},
        {"between 30 and 45 deg", 40, 0.8, 0.42 + (0.66 - 0.42) / 3, -0.0007 - 0.0005 / 3,
         subsonicDrag},
        {"just below Mach 1.25 still subsonic", 7.5, 1.2499, 0.35775, 0.0006, subsonicDrag},
        {"Mach 1.25 is supersonic", 7.5, 1.25, 0.35775, 0.0006, supersonicDrag},
        {"just below Mach 5 still from the table", -15, 4.999, -0.5, 0.0025, supersonicDrag},
    };
    for (const WingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Coeffs r = evaluate(wing, c.aoaDeg * D, c.mach);
        EXPECT_NEAR(r.cl, c.cl, 1e-9);
        EXPECT_NEAR(r.cm, c.cm, 1e-9);
        // The expected drag is built from the tabulated cl, not from r.cl, so a wrong lift also
        // shows up as a wrong drag.
        EXPECT_NEAR(r.cd, c.drag(c.cl), 1e-9);
    }
}

TEST_F(AeroTest, WingIsHypersonicFromMach5OnAndKeepsTheTableMoment) {
    // The moment still comes from the table at these speeds: at 10 deg it has gone two thirds of
    // the way from 0.0012 to the zero at 15 deg, leaving 0.0004.
    struct Case {
        double aoaDeg, mach, cm;
    } cases[] = {{0, 5.0, 0.0012}, {10, 5.0, 0.0012 * (1 - 10.0 / 15)}, {-20, 12.0, 0.003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aoaDeg);
        const double a = c.aoaDeg * D;
        Coeffs r = evaluate(wing, a, c.mach);
        // The polynomials take the angle in radians. At 10 deg a is 0.17453, so cl is 0.29245 -
        // 0.18704 = 0.10541.
        EXPECT_NEAR(r.cl, 1.6756 * a - 0.18704, 1e-12);
        EXPECT_NEAR(r.cd, 0.06854 - 0.4129 * a + 1.53996 * a * a, 1e-12);
        EXPECT_NEAR(r.cm, c.cm, 1e-9);
    }
    // At zero angle only the constant terms remain, so the comparison can be tight. Mach 5.0
    // itself must already use the hypersonic branch.
    Coeffs zero = evaluate(wing, 0.0, 5.0);
    EXPECT_DOUBLE_EQ(zero.cl, -0.18704);
    EXPECT_DOUBLE_EQ(zero.cd, 0.06854);
}

TEST_F(AeroTest, FinSideForceFollowsTheBreakpoints) {
    // The side force is linear between breakpoints 45 deg apart: at 60 deg it is 0.3 * (90 - 60) /
    // 45 = 0.2. Angles beyond 180 deg either way are wrapped before the lookup.
    struct Case {
        double betaDeg, cl;
    } cases[] = {
        {0, 0.0},
        {22.5, 0.15},
        {-22.5, -0.15},
        {45, 0.3},
        {-45, -0.3},
        {90, 0.0},
        {112.5, -0.15},
        {135, -0.3},
        {-157.5, 0.15},
        {180, 0.0},
        {-180, 0.0},
        {-112.5, 0.15},
        {60, 0.2},
        {200, 0.3 * 20 / 45},   // wrapped to -160
        {-200, -0.3 * 20 / 45}, // wrapped to +160
        {540, 0.0},             // wrapped to 180
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.betaDeg);
        Coeffs r = evaluate(fins, c.betaDeg * D, 0.5);
        EXPECT_NEAR(r.cl, c.cl, 1e-9);
        EXPECT_EQ(r.cm, 0.0);
    }
}

TEST_F(AeroTest, FinDragBelowAndAboveMach1) {
    // The factor changes just above Mach 1: exactly 1.0 still takes 0.6, and 1.05 takes 2.2.
    struct Case {
        double betaDeg, mach, factor;
    } cases[] = {
        {0, 0.5, 0.6}, {0, 0.9, 0.6},  {0, 1.0, 0.6},   {0, 1.05, 2.2},
        {0, 3.0, 2.2}, {30, 0.5, 0.6}, {-30, 1.5, 2.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mach);
        Coeffs r = evaluate(fins, c.betaDeg * D, c.mach);
        // The callback's own cl goes into the expectation, so this test judges the drag alone; the
        // breakpoint test above checks the side force.
        const double expected =
            (induced(r.cl, 1.5, 0.6) + 0.015 + oapiGetWaveDrag(c.mach, 0.75, 1.0, 1.1, 0.04)) *
            c.factor;
        EXPECT_NEAR(r.cd, expected, 1e-12);
    }
    // At zero sideslip the fins give no side force: only profile and wave drag.
    EXPECT_NEAR(evaluate(fins, 0, 0.5).cd, 0.015 * 0.6, 1e-12);
    // Wave drag is at its full 0.04 both at Mach 1.0 and at 1.05, so these two lines differ only
    // in the factor: 0.055 * 0.6 = 0.033 against 0.055 * 2.2 = 0.121.
    EXPECT_NEAR(evaluate(fins, 0, 1.0).cd, (0.015 + 0.04) * 0.6, 1e-12);
    EXPECT_NEAR(evaluate(fins, 0, 1.05).cd, (0.015 + 0.04) * 2.2, 1e-12);
}

TEST_F(AeroTest, AirfoilsAreCreatedWithTheirParameters) {
    struct Expected {
        AIRFOIL_ORIENTATION align;
        VECTOR3 ref;
        double c, S, A;
    } expected[] = {
        {LIFT_VERTICAL, {{0, 0, -0.2}}, 7.0, 32.0, 2.85},
        {LIFT_HORIZONTAL, {{0, 0, -5.5}}, 8.0, 8.0, 0.625},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const host::Airfoil& a = *v->airfoils[i];
        EXPECT_EQ(a.align, expected[i].align);
        EXPECT_TRUE(sameVec(a.ref, expected[i].ref));
        EXPECT_EQ(a.c, expected[i].c);
        EXPECT_EQ(a.S, expected[i].S);
        // The aspect ratio given at creation is separate from the one in the callback's drag
        // formula: 2.85 against 2.1 for the wing, 0.625 against 1.5 for the fins. Changing one
        // does not change the other.
        EXPECT_EQ(a.A, expected[i].A);
    }
    // The wing is the one driven by the wing table: hypersonic lift at 0 deg.
    EXPECT_DOUBLE_EQ(evaluate(wing, 0, 5).cl, -0.18704);
}

TEST_F(AeroTest, ControlSurfacesAreCreatedInOrderWithTheirAnimations) {
    struct Expected {
        AIRCTRL_TYPE type;
        double area, dCl;
        VECTOR3 ref;
        // The two ailerons have opposite axes while each elevator pair shares one, so the ailerons
        // deflect against each other and the elevators together.
        int axis;
        // The expected animation numbers are read from the spaceplane's own members, because they
        // are handed out at run time.
        UINT anim;
    } expected[] = {
        {AIRCTRL_ELEVATOR, 4.5, 0.7, {{4.2, 0, -5.67}}, AIRCTRL_AXIS_XPOS, q->animElevator1},
        {AIRCTRL_ELEVATOR, 4.5, 0.7, {{-4.2, 0, -5.67}}, AIRCTRL_AXIS_XPOS, q->animElevator2},
        {AIRCTRL_RUDDER, 0.3, 0.7, {{9.5, 0, -5.75}}, AIRCTRL_AXIS_YPOS, q->animRudder1},
        {AIRCTRL_RUDDER, 0.3, 0.7, {{-9.5, 0, -5.75}}, AIRCTRL_AXIS_YPOS, q->animRudder2},
        {AIRCTRL_AILERON, 1.8, -0.65, {{-14.8, 0, -5.58}}, AIRCTRL_AXIS_XPOS, q->animAileron1},
        {AIRCTRL_AILERON, 1.8, -0.65, {{14.8, 0, -5.58}}, AIRCTRL_AXIS_XNEG, q->animAileron2},
        {AIRCTRL_ELEVATORTRIM,
         1.8,
         0.7,
         {{4.2, 0, -5.67}},
         AIRCTRL_AXIS_XPOS,
         q->animElevatorTrim1},
        {AIRCTRL_ELEVATORTRIM,
         1.8,
         0.7,
         {{-4.2, 0, -5.67}},
         AIRCTRL_AXIS_XPOS,
         q->animElevatorTrim2},
    };
    // The count must hold before the loop, which indexes the surfaces by creation order.
    ASSERT_EQ(v->controlSurfaces.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const host::ControlSurface& s = *v->controlSurfaces[i];
        EXPECT_EQ(s.type, expected[i].type);
        EXPECT_EQ(s.area, expected[i].area);
        EXPECT_EQ(s.dCl, expected[i].dCl);
        EXPECT_TRUE(sameVec(s.ref, expected[i].ref));
        EXPECT_EQ(s.axis, expected[i].axis);
        EXPECT_EQ(s.anim, expected[i].anim);
        // The number is an index into the vessel's animation list, so it also has to lie inside
        // that list.
        EXPECT_LT(s.anim, v->animations.size());
    }
    // The eight animations are distinct, so each surface moves its own part.
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            EXPECT_NE(expected[i].anim, expected[j].anim);
}

TEST_F(AeroTest, DragElementsReadBrakeAndGearPositionsLive) {
    ASSERT_EQ(v->dragElements.size(), 2u);
    const host::DragElement& brakes = *v->dragElements[0];
    const host::DragElement& gear = *v->dragElements[1];
    // The addresses are compared, not the values: the host keeps a pointer to the member, so the
    // drag follows the position without being registered again.
    EXPECT_EQ(brakes.drag, &q->brakesPos);
    EXPECT_EQ(brakes.factor, 0.7);
    EXPECT_TRUE(sameVec(brakes.ref, _V(0, 0, 0)));
    EXPECT_EQ(gear.drag, &q->gearPos);
    EXPECT_EQ(gear.factor, 0.8);
    EXPECT_TRUE(sameVec(gear.ref, _V(0, -1, 0)));

    EXPECT_EQ(*brakes.drag, 0.0);
    EXPECT_EQ(*gear.drag, 0.0);
    // B and G start the brakes and the gear; the host sees the positions move.
    sim.world.keyDown(OAPI_KEY_B);
    sim.world.keyUp(OAPI_KEY_B);
    sim.world.keyDown(OAPI_KEY_G);
    sim.world.keyUp(OAPI_KEY_G);
    sim.frames(50); // 1 s: a quarter of the travel
    EXPECT_NEAR(*brakes.drag, 0.25, 1e-9);
    EXPECT_NEAR(*gear.drag, 0.25, 1e-9);
    // These 4 s bring the total to 5 s, past the 4 s of travel. The exact 1.0 shows that the
    // positions stop at the end.
    sim.frames(200);
    EXPECT_EQ(*brakes.drag, 1.0);
    EXPECT_EQ(*gear.drag, 1.0);
}

} // namespace
