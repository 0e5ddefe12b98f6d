// Host callbacks: class set-up, scenario state, the frame step and keys.
#include "bayunit.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The line begins with the key, in any case.
bool HasKey(const char* line, const char* key) {
    for (; *key; ++line, ++key)
        if (std::toupper((unsigned char)*line) != std::toupper((unsigned char)*key)) return false;
    return true;
}

} // namespace

void BAYUNIT::clbkSetClassCaps(FILEHANDLE /*cfg*/) {
    PollMessages();
    BuildMeshes();
}

void BAYUNIT::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    char value[64];
    std::snprintf(value, sizeof(value), "%d %0.4f", doorState, doorPosition);
    oapiWriteScenario_string(scn, "DOORS", value);
    if (HasAntenna()) {
        std::snprintf(value, sizeof(value), "%d", antennaGone ? 1 : 0);
        oapiWriteScenario_string(scn, "ANTENNA", value);
    }
    SavePayloadStack(scn);
}

void BAYUNIT::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line;
    while (oapiReadScenario_nextline(scn, line)) {
        if (HasKey(line, "DOORS")) {
            // Values the line does not hold stay as they were; a position
            // outside the door's travel from 0 to 1 (or NaN) is not taken.
            int state = 0;
            double position = 0.0;
            const int read = std::sscanf(line + 5, "%d%lf", &state, &position);
            if (read >= 1) doorState = state;
            if (read == 2 && position >= 0.0 && position <= 1.0) doorPosition = position;
        } else if (HasAntenna() && HasKey(line, "ANTENNA")) {
            int gone = antennaGone ? 1 : 0;
            std::sscanf(line + 7, "%d", &gone);
            antennaGone = gone != 0;
        } else {
            ParsePayloadLine(line);
        }
        ParseScenarioLineEx(line, status);
    }
    if (antennaGone) DropAntennaAnimation();
    BuildMeshes();
    // Two reversals: a moving part goes on the way it moved, a resting one is
    // set moving towards where it rests, so the next step applies the saved
    // position and settles it.
    ToggleDoors();
    ToggleDoors();
}

void BAYUNIT::clbkPostStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {
    msgName[0] = '\0';
    msgText[0] = '\0';
    if (PollMessages(msgName, msgText)) {
        PollMessages();
        if (std::strstr(msgName, "MSG") && std::strstr(msgText, "REVERTPROTRUSIONS"))
            RevertProtrusion();
        while (PollMessages()) {
        }
        BuildMeshes();
    }
    StepDoors();
}

void BAYUNIT::clbkVisualCreated(VISHANDLE /*vis*/, int /*refcount*/) {
    BuildMeshes();
}

void BAYUNIT::clbkVisualDestroyed(VISHANDLE /*vis*/, int /*refcount*/) {
    BuildMeshes();
}

int BAYUNIT::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (down) return 0; // the command acts when the key comes up
    if (KEYMOD_SHIFT(kstate) || KEYMOD_CONTROL(kstate) || KEYMOD_ALT(kstate)) return 0;
    if (key != OAPI_KEY_K) return 0;
    RevertProtrusion();
    return 1;
}
