// Drawing a vessel's head-up display onto a recording surface.
#pragma once

#include "OrbiterAPI.h"
#include "host/draw/draw_surface.h"
#include "host/world/vessel.h"

namespace host {

class World;

// The HUD mode a scenario starts in for its focus vessel: surface mode below
// 200 km or on the ground, orbit mode above.
int hudModeFor(const Vessel& v);

// Calls the vessel's clbkDrawHUD in the world's HUD mode (the sketchpad form
// for a VESSEL3, else the device-context form) and returns what it drew;
// nothing when the HUD is off.
DrawSurface drawHud(World& world, Vessel& v, const HUDPAINTSPEC& hps);

} // namespace host
