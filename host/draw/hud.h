// Drawing a vessel's head-up display onto a recording surface.
#pragma once

#include "OrbiterAPI.h"
#include "host/draw/draw_surface.h"
#include "host/world/vessel.h"

namespace host {

class World;

// The HUD mode the host draws in: surface mode below the top of the
// atmosphere or on the ground, orbit mode above.
int hudModeFor(const Vessel& v);

// Calls the vessel's clbkDrawHUD (the sketchpad form for a VESSEL3, else the
// device-context form) and returns what it drew.
DrawSurface drawHud(World& world, Vessel& v, const HUDPAINTSPEC& hps);

} // namespace host
