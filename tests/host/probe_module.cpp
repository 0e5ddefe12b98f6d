// Test fixture module "HostTestProbe": reports its callbacks as "probe"
// events and behaves as its class file's ProbeMode says (plain, selfdelete,
// spawner). ProbeTank = 1 makes it create a tank of its own.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Orbitersdk.h"
#include "host/api/host_services.h"

namespace {

void report(const char* vessel, const char* what, double value) {
    // A field holds either text or a number. The last flag is true for numbers, and their text
    // pointer is null.
    HostEventField f[3] = {
        {"vessel", vessel, 0, false}, {"what", what, 0, false}, {"value", nullptr, value, true}};
    hostLogEvent("probe", f, 3);
}

// A step callback: the time it was given and the step's length.
void reportStep(const char* vessel, const char* what, double simt, double simdt) {
    HostEventField f[4] = {{"vessel", vessel, 0, false},
                           {"what", what, 0, false},
                           {"value", nullptr, simt, true},
                           {"dt", nullptr, simdt, true}};
    hostLogEvent("probe", f, 4);
}

class Probe final : public VESSEL3 {
  public:
    Probe(OBJHANDLE h, int fmodel) : VESSEL3(h, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        char* line;
        int n = 0;
        // The count takes in the lines this class ignores, so the event shows how much of the
        // class file was handed over.
        while (oapiReadScenario_nextline(cfg, line)) {
            ++n;
            // This local hides the member of the same name. The scan skips to the equals sign and
            // reads one word of at most 31 characters, leaving room for the terminator: "ProbeMode
            // = selfdelete" gives "selfdelete". A line without a value leaves the mode as it was.
            char value[32] = {};
            if (!strncasecmp(line, "ProbeMode", 9) && std::sscanf(line, "%*[^=]= %31s", value) == 1)
                std::snprintf(mode, sizeof mode, "%s", value);
            if (!strncasecmp(line, "ProbeTank", 9)) CreatePropellantResource(50.0);
        }
        report(GetName(), "caps_lines", n);
    }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        char* line;
        while (oapiReadScenario_nextline(scn, line)) {
            // The prefix is matched without regard to case, and the number is read from the sixth
            // character on, so "PROBE 7" gives 7. Other lines must go on to ParseScenarioLineEx,
            // or default state such as RPOS would be lost.
            if (!strncasecmp(line, "PROBE", 5))
                value = std::atoi(line + 5);
            else
                ParseScenarioLineEx(line, status);
        }
        report(GetName(), "loaded", value);
    }

    void clbkSaveState(FILEHANDLE scn) override {
        // The base class writes the default lines first, so PROBE comes after them in the saved
        // block.
        VESSEL2::clbkSaveState(scn);
        char item[] = "PROBE";
        oapiWriteScenario_int(scn, item, value);
    }

    void clbkPreStep(double simt, double simdt, double) override {
        reportStep(GetName(), "prestep", simt, simdt);
        if (!std::strcmp(mode, "spawner") && !spawned) {
            // Set before the create call, so a failed or nested creation cannot lead to a second
            // attempt. The flag belongs to one vessel; a child has its own.
            spawned = true;
            VESSELSTATUS vs;
            GetStatus(vs);
            char name[256];
            // A spawner called "X" makes "X-Child", which starts from the status the spawner has
            // at this moment.
            std::snprintf(name, sizeof name, "%s-Child", GetName());
            oapiCreateVessel(name, "Probe", vs);
        }
    }

    void clbkPostStep(double simt, double simdt, double) override {
        reportStep(GetName(), "poststep", simt, simdt);
        if (!std::strcmp(mode, "selfdelete")) {
            oapiDeleteVessel(GetHandle());
            // GetName still runs on this object after the delete request, so the object has to
            // outlive the callback. The event records 1 if the name can still be looked up at this
            // point, 0 if not.
            report(GetName(), "still_listed", oapiGetVesselByName(GetName()) ? 1 : 0);
        }
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char*) override {
        // Releases are passed on unhandled; a press is reported and consumed, whether or not the
        // delayed key was accepted.
        if (!down) return 0;
        report(GetName(), "key_accepted", oapiAcceptDelayedKey((char)key, 1.0) ? 1 : 0);
        return 1;
    }

    // The parameter hides the member, so the number reported is the navigation mode and not the
    // probe's own setting.
    void clbkNavMode(int mode, bool active) override {
        report(GetName(), active ? "navmode_on" : "navmode_off", mode);
    }

    int clbkConsumeDirectKey(char* kstate) override {
        if (KEYDOWN(kstate, OAPI_KEY_W)) report(GetName(), "held_w", 1);
        // Returning 0 leaves the key state for others to act on; the probe only observes it.
        return 0;
    }

    // The default matches neither "spawner" nor "selfdelete", so a class file without ProbeMode
    // gives a probe that only reports.
    char mode[32] = "plain";
    int value = 0;
    bool spawned = false;
};

} // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new Probe(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    if (!vessel) return;
    // The name has to be reported before the delete, while the vessel still exists. The cast
    // relies on ovcInit creating nothing but Probe objects.
    report(vessel->GetName(), "exit", 0);
    delete static_cast<Probe*>(vessel);
}
