// Aerodynamics of the spaceplane: the wing and fin coefficient callbacks, and
// the airfoils, control surfaces and drag elements the constructor creates.
#include "quorvel.h"

#include <cmath>

namespace {

// Wing lift and moment coefficients at angles of attack from -180 deg to
// +180 deg in steps of 15 deg.
const int WING_ENTRIES = 25;
const double WING_STEP_DEG = 15.0;
// clang-format off
const double WING_CL[WING_ENTRIES] = {
    // -180   -165   -150   -135   -120   -105    -90    -75    -60    -45    -30    -15
       0.1,   0.17,  0.2,   0.2,   0.17,  0.1,   0.0,  -0.11, -0.24, -0.38, -0.5,  -0.5,
    //    0     15     30     45     60     75     90    105    120    135    150    165    180
       0.02,  0.6955, 0.66, 0.42,  0.24,  0.1,   0.0,  -0.16, -0.26, -0.29, -0.24, -0.1,  0.1};
const double WING_CM[WING_ENTRIES] = {
    // -180   -165   -150   -135   -120   -105    -90    -75    -60    -45    -30    -15
       0,     0,     0,     0,     0,     0,     0,     0,     0,     0.002, 0.004, 0.0025,
    //    0     15     30       45     60     75     90    105    120    135    150    165    180
       0.0012, 0,   -0.0012, -0.0007, 0,    0,     0,     0,     0,     0,     0,     0,     0};
// clang-format on

// Fin side-force coefficients at their sideslip breakpoints.
const int FIN_POINTS = 8;
const double FIN_BREAK_DEG[FIN_POINTS] = {-180, -135, -90, -45, 45, 90, 135, 180};
const double FIN_CL[FIN_POINTS] = {0, 0.3, 0, -0.3, 0.3, 0, -0.3, 0};

// Breakpoint angles in radians, worked out once on first use and shared by
// every spaceplane.
struct BreakpointAngles {
    double wingStep;
    double fin[FIN_POINTS];
};

const BreakpointAngles& breakpointAngles() {
    static const BreakpointAngles angles = [] {
        BreakpointAngles a{};
        a.wingStep = WING_STEP_DEG * RAD;
        for (int i = 0; i < FIN_POINTS; ++i)
            a.fin[i] = FIN_BREAK_DEG[i] * RAD;
        return a;
    }();
    return angles;
}

// Airfoils, in creation order.
struct AirfoilSpec {
    AIRFOIL_ORIENTATION orientation;
    VECTOR3 ref;
    AirfoilCoeffFunc coefficients;
    double chord;
    double area;
    double aspectRatio;
};

const AirfoilSpec AIRFOILS[] = {
    {LIFT_VERTICAL, {{0, 0, -0.2}}, WingCoefficients, 7.0, 32.0, 2.85},
    {LIFT_HORIZONTAL, {{0, 0, -5.5}}, FinCoefficients, 8.0, 8.0, 0.625},
};

// Control surfaces, in creation order, each driving its own animation.
struct ControlSurfaceSpec {
    AIRCTRL_TYPE type;
    double area;
    double dCl;
    VECTOR3 ref;
    int axis;
    UINT Quorvel::*animation;
};

const ControlSurfaceSpec CONTROL_SURFACES[] = {
    {AIRCTRL_ELEVATOR, 4.5, 0.7, {{4.2, 0, -5.67}}, AIRCTRL_AXIS_XPOS, &Quorvel::animElevator1},
    {AIRCTRL_ELEVATOR, 4.5, 0.7, {{-4.2, 0, -5.67}}, AIRCTRL_AXIS_XPOS, &Quorvel::animElevator2},
    {AIRCTRL_RUDDER, 0.3, 0.7, {{9.5, 0, -5.75}}, AIRCTRL_AXIS_YPOS, &Quorvel::animRudder1},
    {AIRCTRL_RUDDER, 0.3, 0.7, {{-9.5, 0, -5.75}}, AIRCTRL_AXIS_YPOS, &Quorvel::animRudder2},
    {AIRCTRL_AILERON, 1.8, -0.65, {{-14.8, 0, -5.58}}, AIRCTRL_AXIS_XPOS, &Quorvel::animAileron1},
    {AIRCTRL_AILERON, 1.8, -0.65, {{14.8, 0, -5.58}}, AIRCTRL_AXIS_XNEG, &Quorvel::animAileron2},
    {AIRCTRL_ELEVATORTRIM,
     1.8,
     0.7,
     {{4.2, 0, -5.67}},
     AIRCTRL_AXIS_XPOS,
     &Quorvel::animElevatorTrim1},
    {AIRCTRL_ELEVATORTRIM,
     1.8,
     0.7,
     {{-4.2, 0, -5.67}},
     AIRCTRL_AXIS_XPOS,
     &Quorvel::animElevatorTrim2},
};

// Drag elements: the host reads the member every step and multiplies it by
// the factor.
struct DragElementSpec {
    double Quorvel::*member;
    double factor;
    VECTOR3 ref;
};

const DragElementSpec BRAKE_DRAG = {&Quorvel::brakesPos, 0.7, {{0, 0, 0}}};
const DragElementSpec GEAR_DRAG = {&Quorvel::gearPos, 0.8, {{0, -1, 0}}};

double interpolate(const double* table, int i, double f) {
    return table[i] + f * (table[i + 1] - table[i]);
}

} // namespace

void WingCoefficients(double aoa, double M, double /*Re*/, double* cl, double* cm, double* cd) {
    double x = (aoa + PI) / breakpointAngles().wingStep;
    // Interval index limited to the table; tested before the conversion so
    // that no angle (not even a non-number) converts out of range.
    int i = 0;
    if (x >= WING_ENTRIES - 2) {
        i = WING_ENTRIES - 2;
    } else if (x > 0.0) {
        i = static_cast<int>(x);
    }
    double f = x - i;

    *cm = interpolate(WING_CM, i, f);
    if (M < 1.25) {
        *cl = interpolate(WING_CL, i, f);
        *cd = oapiGetInducedDrag(*cl, 2.1, 0.82) + 0.04;
    } else if (M < 5.0) {
        *cl = interpolate(WING_CL, i, f);
        *cd = oapiGetInducedDrag(*cl, 2.1, 0.65) + 0.07;
    } else {
        *cl = 1.6756 * aoa - 0.18704;
        *cd = 0.06854 - 0.4129 * aoa + 1.53996 * aoa * aoa;
    }
}

void FinCoefficients(double beta, double M, double /*Re*/, double* cl, double* cm, double* cd) {
    const double* b = breakpointAngles().fin;
    // Angles outside +-180 deg are brought back into range, so the search
    // always ends inside the table.
    if (beta > PI || beta < -PI) beta = std::remainder(beta, PI2);

    int i = FIN_POINTS - 2;
    for (int k = 0; k < FIN_POINTS - 1; ++k) {
        if (beta <= b[k + 1]) {
            i = k;
            break;
        }
    }
    *cl = FIN_CL[i] + (FIN_CL[i + 1] - FIN_CL[i]) * (beta - b[i]) / (b[i + 1] - b[i]);
    *cm = 0.0;
    *cd = oapiGetInducedDrag(*cl, 1.5, 0.6) + 0.015 + oapiGetWaveDrag(M, 0.75, 1.0, 1.1, 0.04);
    *cd *= (M > 1.0) ? 2.2 : 0.6;
}

void Quorvel::CreateAerodynamics() {
    CreateVariableDragElement(&(this->*BRAKE_DRAG.member), BRAKE_DRAG.factor, BRAKE_DRAG.ref);
    for (const AirfoilSpec& a : AIRFOILS) {
        CreateAirfoil(a.orientation, a.ref, a.coefficients, a.chord, a.area, a.aspectRatio);
    }
    for (const ControlSurfaceSpec& s : CONTROL_SURFACES) {
        CreateControlSurface(s.type, s.area, s.dCl, s.ref, s.axis, this->*s.animation);
    }
    CreateVariableDragElement(&(this->*GEAR_DRAG.member), GEAR_DRAG.factor, GEAR_DRAG.ref);
}
