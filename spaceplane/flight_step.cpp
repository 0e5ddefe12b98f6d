// The spaceplane's post-step: the captured vessel's mass, messages,
// autopilot, EVA watch, start-speed test, moving parts, low-speed start,
// shield jettison, deorbit burn and the first-frame capture and tank top-up,
// in this order.
#include "quorvel.h"

#include <cstring>

namespace {
const double LOW_SPEED_START = 4500.0; // m/s
const double SHIELD_MACH = 6.0;
const double SHIELD_PRESSURE = 100.0;    // Pa
const double DEORBIT_FIRED_LEVEL = 0.05; // main group level that counts as lit
const double EMPTY_TANK = 1.1;           // kg
const double DEORBIT_TANK_FULL = 1040.0; // kg
const double OWN_TANK_FULL = 200.0;      // kg
const size_t CLEARED_MESSAGE_CHARS = 256;
} // namespace

void Quorvel::clbkPostStep(double simt, double /*simdt*/, double /*mjd*/) {
    FlightStep(simt);
}

void Quorvel::FlightStep(double /*simt*/) {
    // 0. A captured vessel deleted or detached since the last frame: its mass goes.
    DropMassOfLostPayload();

    // 1. Messages; "ON"/"AUTOPILOT" engages the ascent autopilot on the stack.
    // A poll fills the buffers only with a message whose text is not empty,
    // so while the text buffer starts with a NUL both are still clear.
    if (msgText[0] != '\0') {
        std::memset(msgName, 0, CLEARED_MESSAGE_CHARS);
        std::memset(msgText, 0, CLEARED_MESSAGE_CHARS);
    }
    if (PollMessages(msgName, msgText)) {
        PollMessages();
        if (std::strstr(msgName, "ON") && configuration == CONFIG_LAUNCH && !autopilotOn &&
            std::strstr(msgText, "AUTOPILOT")) {
            autopilotOn = true;
            if (mainGroup) SetThrusterGroupLevel(mainGroup, 1.0);
        }
        while (PollMessages()) {
        }
        ApplyConfiguration();
    }

    // 2. Autopilot.
    if (autopilotOn) {
        if (mainGroup) SetThrusterGroupLevel(mainGroup, 1.0);
        GuidanceStep();
    }

    // 3. The crew member on EVA has gone (boarded or deleted): pilot back in.
    // Another vessel that took the crew name meanwhile does not keep him out.
    if (evaActive && !OwnEvaCrew()) {
        ForgetEvaCrew();
        evaActive = false;
        ApplyConfiguration();
    }

    // 4. Start-speed test, once, in the first frame on the launch stack.
    if (configuration == CONFIG_LAUNCH && !startSpeedChecked) {
        startSpeedChecked = true;
        VECTOR3 v;
        GetShipAirspeedVector(v);
        if (length(v) < LOW_SPEED_START) lowSpeedStart = true;
    }

    // 5. Moving parts.
    StepAnimations();
    SetGearTouchdown(gearPos);

    // 6. A slow start drops the upper stage and keeps the deorbit motors lit.
    if (lowSpeedStart) {
        if (configuration == CONFIG_LAUNCH) {
            SeparateStage();
            ApplyConfiguration();
        }
        if (configuration == CONFIG_DEORBIT && mainGroup) SetThrusterGroupLevel(mainGroup, 1.0);
    }

    // 7. Entry shield, low in the atmosphere once alone.
    if (configuration == CONFIG_SOLO && !shieldGone && !shieldRefused &&
        GetMachNumber() < SHIELD_MACH && GetAtmPressure() > SHIELD_PRESSURE) {
        JettisonShield();
    }

    // 8. Deorbit burn: a fired burn whose level reads 0 is terminated.
    if (configuration == CONFIG_DEORBIT && mainGroup) {
        if (GetThrusterGroupLevel(mainGroup) == 0.0 && deorbitFired && !thrustTerminated) {
            TerminateThrust();
        }
        if (GetThrusterGroupLevel(mainGroup) > DEORBIT_FIRED_LEVEL) deorbitFired = true;
    }

    // 9. Burn hold.
    if (deorbitFired && configuration == CONFIG_DEORBIT && mainGroup) {
        SetThrusterGroupLevel(mainGroup, 1.0);
    }

    // 10. First frame: capture what sits in the bay, refill a dry deorbit stack.
    if (firstStep) {
        ScanForPayloadInFrame();
        if (configuration == CONFIG_DEORBIT && deorbitTank && rcsTank &&
            GetPropellantMass(deorbitTank) < EMPTY_TANK &&
            GetPropellantMass(rcsTank) < EMPTY_TANK) {
            SetPropellantMass(deorbitTank, DEORBIT_TANK_FULL);
            SetPropellantMass(rcsTank, OWN_TANK_FULL);
        }
        firstStep = false;
    }
}
