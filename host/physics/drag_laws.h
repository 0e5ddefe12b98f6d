// Drag coefficient laws offered to modules.
#pragma once

namespace host {

// Induced drag coefficient cl^2 / (pi A e).
double inducedDrag(double cl, double aspectRatio, double efficiency);

// Wave drag coefficient: 0 below m1, linear up to cmax at m2, cmax up to m3,
// then cmax * sqrt((m3^2 - 1) / (M^2 - 1)).
double waveDrag(double mach, double m1, double m2, double m3, double cmax);

} // namespace host
