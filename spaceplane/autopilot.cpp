// Ascent guidance of the launch stack: full thrust, pitch against vertical
// speed and angle of attack, sideslip and bank held at zero, cut-off at the
// speed for a 140 km apoapsis or when the orbit passes its limits.
#include "quorvel.h"

#include <cmath>

namespace {
const double PLANET_RADIUS = 6371000.0;   // m
const double TARGET_APOAPSIS = 6511000.0; // m, radius
const double GRAVITATIONAL_PARAMETER = 3.986e14;
const double CUTOFF_PERIAPSIS_KM = 120.0; // altitude
const double CUTOFF_APOAPSIS_KM = 200.0;  // altitude
const double MAX_TARGET_PITCH = 40.0;     // deg
const double PITCH_GAIN = 0.15;
const double PITCH_RATE_GAIN = 1.4;
const double YAW_SLIP_DIVISOR = 15.0;
const double BANK_DIVISOR = 100.0;
const double BANK_GAIN = 0.15;
const double RATE_GAIN = 0.2;
} // namespace

void Quorvel::GuidanceStep() {
    VECTOR3 airspeed;
    GetShipAirspeedVector(airspeed);
    const double v = length(airspeed);

    // Speed at this radius on the ellipse that reaches the target apoapsis.
    const double r = GetAltitude() + PLANET_RADIUS;
    const double at = (r + TARGET_APOAPSIS) / 2.0;
    const double et = TARGET_APOAPSIS / at - 1.0;
    const double h = std::sqrt((1.0 - et * et) * at * GRAVITATIONAL_PARAMETER);
    const double vRequired = h / r;

    ELEMENTS el;
    GetElements(GetGravityRef(), el, nullptr, oapiGetSimMJD());
    const double apoapsisKm = el.a * (1.0 + el.e) / 1000.0 - PLANET_RADIUS / 1000.0;
    const double periapsisKm = el.a * (1.0 - el.e) / 1000.0 - PLANET_RADIUS / 1000.0;

    if (periapsisKm > CUTOFF_PERIAPSIS_KM || apoapsisKm > CUTOFF_APOAPSIS_KM || vRequired < v) {
        autopilotOn = false;
        ActivateNavmode(NAVMODE_KILLROT);
        for (int axis = 0; axis < 3; ++axis)
            SetAttitudeRotLevel(axis, 0.0);
        if (mainGroup) SetThrusterGroupLevel(mainGroup, 0.0);
        return;
    }

    VECTOR3 horizon;
    GetHorizonAirspeedVector(horizon);
    double targetPitch = -0.03 * horizon.y - 0.85 * (GetAOA() * DEG);
    if (targetPitch < 0.0) targetPitch = 0.0;
    if (targetPitch > MAX_TARGET_PITCH) targetPitch = MAX_TARGET_PITCH;

    VECTOR3 w;
    GetAngularVel(w);

    // Each command drives its angle towards the target (a positive pitch level
    // raises the nose, a positive bank level banks right) and damps its rate.
    double pitchCommand =
        PITCH_GAIN * (targetPitch - GetPitch() * DEG) - PITCH_RATE_GAIN * (w.x * DEG);
    if (pitchCommand > 1.0) pitchCommand = 1.0;
    if (pitchCommand < -1.0) pitchCommand = -1.0;
    SetAttitudeRotLevel(0, pitchCommand);

    const double yawCommand = GetSlipAngle() * DEG / YAW_SLIP_DIVISOR - RATE_GAIN * (w.y * DEG);
    SetAttitudeRotLevel(1, yawCommand);

    const double bankCommand =
        (GetBank() * DEG / BANK_DIVISOR) * BANK_GAIN - RATE_GAIN * (w.z * DEG);
    SetAttitudeRotLevel(2, bankCommand);
}
