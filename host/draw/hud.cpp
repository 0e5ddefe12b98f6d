#include "host/draw/hud.h"

#include "host/draw/device_context.h"
#include "host/draw/recording_sketchpad.h"
#include "host/draw/standard_hud.h"
#include "host/physics/vessel_loads.h"
#include "host/world/world.h"

namespace host {

// Above this altitude the HUD shows orbit data.
constexpr double kOrbitHudAltitude = 200000.0; // m

int hudModeFor(const Vessel& v) {
    const double alt = length(v.pos) - planetFor(v).radius;
    return v.landed || alt < kOrbitHudAltitude ? HUD_SURFACE : HUD_ORBIT;
}

DrawSurface drawHud(World& world, Vessel& v, const HUDPAINTSPEC& hps) {
    DrawSurface surface;
    const int mode = world.hudMode();
    if (mode == HUD_NONE) return surface; // switched off: nothing is drawn
    if (auto* v3 = v.iface3()) {
        RecordingSketchpad skp(surface);
        v3->clbkDrawHUD(mode, &hps, &skp);
    } else if (auto* v2 = v.iface2()) {
        DeviceContext dc(surface);
        v2->clbkDrawHUD(mode, &hps, dc.hdc());
    } else {
        RecordingSketchpad skp(surface); // a plain VESSEL: the standard display alone
        drawStandardHud(v, mode, hps, skp);
    }
    return surface;
}

} // namespace host
