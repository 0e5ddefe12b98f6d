/*
 * Draws the centre marker, then one mode's items, through a shared HudPen; modes other than
 * surface, orbit and docking draw nothing.
 */
#include "host/draw/standard_hud.h"

#include "host/world/vessel.h"

namespace host {

void drawStandardHud(const Vessel& v, int mode, const HUDPAINTSPEC& hps, oapi::Sketchpad& skp) {
    if (mode != HUD_SURFACE && mode != HUD_ORBIT && mode != HUD_DOCKING) return;
    HudPen pen(hps, skp);
    pen.centreMarker();
    if (mode == HUD_SURFACE)
        drawSurfaceHud(v, pen);
    else if (mode == HUD_ORBIT)
        drawOrbitHud(v, pen);
    else
        drawDockingHud(v, pen);
}

} // namespace host
