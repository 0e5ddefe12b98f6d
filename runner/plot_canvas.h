// Drawing a plot with Cairo: round axis steps, tick labels, text that is
// always valid UTF-8, and a plot's grid and frame.
#pragma once

#include <cairo.h>
#include <string>

namespace runner {

struct Axis {
    double lo, hi, step;
};

// A plot's area on the picture, and where a value of each axis falls in it.
struct Box {
    double x0, x1, y0, y1;
    double x(const Axis& a, double v) const { return x0 + (v - a.lo) / (a.hi - a.lo) * (x1 - x0); }
    double y(const Axis& a, double v) const { return y1 - (v - a.lo) / (a.hi - a.lo) * (y1 - y0); }
};

// A round step giving about n intervals over span.
double niceStep(double span, int n);
std::string formatTick(double v, double step);
// Text at (x, y), aligned by alignX (0 left, 0.5 centre, 1 right).
void text(cairo_t* cr, double x, double y, const std::string& s, double alignX);
// Grid lines at every step of both axes, the vertical axis labelled on the
// left, the horizontal one below when asked, and the frame.
void drawGrid(cairo_t* cr, const Box& b, const Axis& across, const Axis& up, bool acrossLabels);

} // namespace runner
