// Renders a recorded head-up display into a PNG picture: the host's own HUD
// frame first, then the recorded items.
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "host/draw/draw_surface.h"

// Text items have their reference point at the top left, as device-context
// text output does. Returns false when the size is unusable or the file
// cannot be written (with *error saying why when it is a write error).
bool renderHudPng(const host::DrawSurface& surface, const HUDPAINTSPEC& hps, const char* path,
                  std::string* error = nullptr);
