// Writes a Cairo picture as a PNG file, whole: encoded in memory, then written
// like every other output (never half a file where a good one was).
#pragma once

#include <string>

#include <cairo.h>

namespace runner {

// False with *error on failure (the surface stays the caller's).
bool writePngFile(cairo_surface_t* img, const std::string& path, std::string* error = nullptr);

} // namespace runner
