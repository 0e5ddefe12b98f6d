// VESSEL2 and VESSEL3: the host's default callbacks.
#include "VesselAPI.h"
#include "host/api/vessel_access.h"
#include "host/draw/device_context.h"
#include "host/draw/recording_sketchpad.h"
#include "host/draw/standard_hud.h"
#include "host/world/world.h"

VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) {
    version_ = 1;
}

void VESSEL2::clbkSetClassCaps(FILEHANDLE) {}
void VESSEL2::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
}

// The host's own reading: lines no one reads are reported.
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    host::World* w = host::World::current();
    const bool outer = w && !w->hostParsing;
    if (outer) w->hostParsing = true;
    char* line;
    while (oapiReadScenario_nextline(scn, line))
        ParseScenarioLineEx(line, status);
    if (outer) w->hostParsing = false;
}

void VESSEL2::clbkSetStateEx(const void* status) {
    DefSetStateEx(status);
}
void VESSEL2::clbkPostCreation() {}
void VESSEL2::clbkFocusChanged(bool, OBJHANDLE, OBJHANDLE) {}
void VESSEL2::clbkPreStep(double, double, double) {}
void VESSEL2::clbkPostStep(double, double, double) {}
void VESSEL2::clbkVisualCreated(VISHANDLE, int) {}
void VESSEL2::clbkVisualDestroyed(VISHANDLE, int) {}
// The host draws its own HUD frame; the default adds nothing to it.
// The standard head-up display, under what a module draws after calling this.
void VESSEL2::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC) {
    if (!hps || !hDC || !hDC->surface) return;
    host::RecordingSketchpad skp(*hDC->surface);
    host::drawStandardHud(host::recordOf(hVessel_), mode, *hps, skp);
}
void VESSEL2::clbkDockEvent(int, OBJHANDLE) {}
int VESSEL2::clbkConsumeDirectKey(char*) {
    return 0;
}
int VESSEL2::clbkConsumeBufferedKey(DWORD, bool, char*) {
    return 0;
}
bool VESSEL2::clbkLoadVC(int) {
    return false;
}
void VESSEL2::clbkNavMode(int, bool) {}
void VESSEL2::clbkHUDMode(int) {}

VESSEL3::VESSEL3(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {
    version_ = 2;
}
bool VESSEL3::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    if (hps && skp) host::drawStandardHud(host::recordOf(hVessel_), mode, *hps, *skp);
    return true;
}
