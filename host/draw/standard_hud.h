// The simulator's standard head-up display, drawn by the base classes'
// clbkDrawHUD under what a module draws: the forward-axis marker and the
// mode's label in every mode, and the surface, orbit or docking items.
#pragma once

#include "DrawAPI.h"
#include "OrbiterAPI.h"
#include "host/draw/hud_marks.h"

namespace host {

struct Vessel;

void drawStandardHud(const Vessel& v, int mode, const HUDPAINTSPEC& hps, oapi::Sketchpad& skp);

// Each mode's own items.
void drawSurfaceHud(const Vessel& v, HudPen& pen);
void drawOrbitHud(const Vessel& v, HudPen& pen);
void drawDockingHud(const Vessel& v, HudPen& pen);

} // namespace host
