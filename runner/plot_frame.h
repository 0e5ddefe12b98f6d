// What every Cairo plot of the project draws with: round axis steps and tick
// labels, text that takes any bytes, a plot's box with its axes, the grid.
#pragma once

#include <cairo.h>

#include <string>

namespace runner {

// A round step giving about n intervals over span.
double niceStep(double span, int n);
std::string formatTick(double v, double step);

// Text at (x, y), alignX 0 left, 0.5 centred, 1 right; ill-formed UTF-8
// shown as U+FFFD (Cairo stops drawing at bytes it cannot take).
void text(cairo_t* cr, double x, double y, const std::string& s, double alignX);

struct Axis {
    double lo, hi, step;
};
// An axis over [lo, hi] rounded out to whole round steps, about n of them.
Axis roundAxis(double lo, double hi, int n);

// A plot's area on the picture, and where a value of each axis falls in it.
struct Box {
    double x0, x1, y0, y1;
    double x(const Axis& a, double v) const { return x0 + (v - a.lo) / (a.hi - a.lo) * (x1 - x0); }
    double y(const Axis& a, double v) const { return y1 - (v - a.lo) / (a.hi - a.lo) * (y1 - y0); }
};

// Grid lines at every step of both axes, the vertical axis labelled on the
// left, the horizontal one below when asked, and the frame.
void drawGrid(cairo_t* cr, const Box& b, const Axis& across, const Axis& up, bool acrossLabels);

} // namespace runner
