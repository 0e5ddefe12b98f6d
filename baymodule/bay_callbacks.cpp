// Host callbacks: class set-up, scenario state, the frame step and keys.
#include "bayunit.h"

#include <cstdio>
#include <cstring>

#include "api_text.h"
#include "text_match.h"

void BAYUNIT::clbkSetClassCaps(FILEHANDLE /*cfg*/) {
    PollMessages();
    BuildMeshes();
}

void BAYUNIT::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    char value[64];
    std::snprintf(value, sizeof(value), "%d %0.4f", doorState, doorPosition);
    oapiWriteScenario_string(scn, ApiText("DOORS"), value);
    if (HasAntenna()) {
        std::snprintf(value, sizeof(value), "%d", antennaGone ? 1 : 0);
        oapiWriteScenario_string(scn, ApiText("ANTENNA"), value);
    }
    SavePayloadStack(scn);
}

void BAYUNIT::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line;
    while (oapiReadScenario_nextline(scn, line)) {
        if (StartsWithNoCase(line, "DOORS")) {
            // A missing position stays as it was; a bad line changes nothing.
            if (!ReadMovingPart(line + 5, doorState, doorPosition))
                oapiWriteLog("DOORS line with a bad state or position ignored");
        } else if (HasAntenna() && StartsWithNoCase(line, "ANTENNA")) {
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
