// The pilot's key commands. Selection goes by the keyboard state, not by the
// key of the event: the first held key of the table acts, each debounced by
// the host's delayed-key acceptance.
#include "quorvel.h"

#include "api_text.h"
#include "orbiter_sound.h"

namespace {

const double KEY_DELAY = 1.0; // s between two accepted presses of one key
const int CONSUMED = 1;
const int PASSED_ON = 0;

bool held(const char* kstate, int key) {
    return KEYDOWN(kstate, key);
}

bool always(const Quorvel&) {
    return true;
}
bool notEjected(const Quorvel& q) {
    return !q.ejected;
}
bool hatchOpenNotEjected(const Quorvel& q) {
    return q.hatchState == PART_AT_1 && !q.ejected;
}

// The captured payload still exists: its handle names a live vessel with the
// interface and the name recorded at capture (a new vessel may reuse a handle).
bool capturedPayloadAlive(const Quorvel& q) {
    return q.capturedPayload && q.capturedPayloadIface && oapiIsVessel(q.capturedPayload) &&
           oapiGetVesselInterface(q.capturedPayload) == q.capturedPayloadIface &&
           oapiGetVesselByName(ApiText(q.capturedPayloadName)) == q.capturedPayload;
}

int eject(Quorvel& q) {
    q.EjectPilot();
    return CONSUMED;
}

// Stage separation with the doors shut, otherwise the release of the top
// payload; then a look for a payload at the bay point.
int separateOrRelease(Quorvel& q) {
    if (q.thrustTerminated && q.GetFuelMass() > 0.0) return PASSED_ON;
    if (q.configuration < CONFIG_SOLO && q.doorsPos == 0.0) {
        q.SeparateStage();
    } else {
        q.ArmReleaseVelocity(_V(0, 0.25, 0));
        q.ReleaseTopMember();
    }
    q.ScanForPayload();
    q.ApplyConfiguration();
    return CONSUMED;
}

int gear(Quorvel& q) {
    q.ToggleGear();
    StopVesselWave3(q.soundId, WAVE_GEAR);
    PlayVesselWave3(q.soundId, WAVE_GEAR, NOLOOP, 255, 0);
    return CONSUMED;
}

int bayDoors(Quorvel& q) {
    q.ToggleBayDoors();
    if (capturedPayloadAlive(q)) {
        q.SendVesselMessage(q.capturedPayloadIface, "MSG", "REVERTPROTRUSIONS");
    }
    if (q.doorsState == PART_TO_0) q.Undock(ALLDOCKS, nullptr);
    return CONSUMED;
}

int brakes(Quorvel& q) {
    q.brakesOn = !q.brakesOn;
    q.ToggleBrakes();
    return CONSUMED;
}

int hatch(Quorvel& q) {
    q.ToggleHatch();
    return CONSUMED;
}

// Autopilot off; on the launch stack also rotation killed and thrust cut.
int autopilotOff(Quorvel& q) {
    q.autopilotOn = false;
    if (q.configuration == CONFIG_LAUNCH) {
        q.ActivateNavmode(NAVMODE_KILLROT);
        for (int axis = 0; axis < 3; ++axis)
            q.SetAttitudeRotLevel(axis, 0.0);
        if (q.mainGroup) q.SetThrusterGroupLevel(q.mainGroup, 0.0);
    }
    return CONSUMED;
}

int eva(Quorvel& q) {
    q.ToggleEva();
    return CONSUMED;
}

struct KeyCommand {
    int key;
    bool (*condition)(const Quorvel&);
    int (*action)(Quorvel&);
};

// Ctrl+E, the one command with a modifier.
const KeyCommand CTRL_E = {OAPI_KEY_E, notEjected, eject};

// Plain keys in priority order.
const KeyCommand PLAIN_KEYS[] = {
    {OAPI_KEY_J, always, separateOrRelease}, {OAPI_KEY_G, always, gear},
    {OAPI_KEY_K, always, bayDoors},          {OAPI_KEY_B, always, brakes},
    {OAPI_KEY_P, notEjected, hatch},         {OAPI_KEY_O, always, autopilotOff},
    {OAPI_KEY_E, hatchOpenNotEjected, eva},
};

int run(Quorvel& q, const KeyCommand& c) {
    if (!oapiAcceptDelayedKey(static_cast<char>(c.key), KEY_DELAY)) return CONSUMED;
    if (!c.condition(q)) return CONSUMED;
    return c.action(q);
}

} // namespace

int Quorvel::clbkConsumeBufferedKey(DWORD /*key*/, bool down, char* kstate) {
    if (!down) return PASSED_ON;
    return HandleKeyCommand(kstate);
}

int Quorvel::HandleKeyCommand(char* kstate) {
    if (KEYMOD_SHIFT(kstate)) return PASSED_ON;
    if (KEYMOD_CONTROL(kstate)) {
        if (!held(kstate, OAPI_KEY_E)) return PASSED_ON;
        return run(*this, CTRL_E);
    }
    for (const KeyCommand& c : PLAIN_KEYS) {
        if (held(kstate, c.key)) return run(*this, c);
    }
    return PASSED_ON;
}
