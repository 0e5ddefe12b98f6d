// A recorded head-up display as JSON: the mode, the paint record and every
// item in drawing order, so that a HUD can be checked without its pixels.
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "host/draw/draw_surface.h"

std::string hudJson(const host::DrawSurface& surface, const HUDPAINTSPEC& hps, int mode);

// The mode's name as the JSON gives it: "none", "orbit", "surface", "docking".
const char* hudModeName(int mode);
