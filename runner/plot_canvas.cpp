/*
 * Picks round tick steps, formats their labels and draws a plot's grid. drawGrid maps each tick to
 * pixels through Box, labels it with formatTick and text, and strokes the frame last, over the
 * grid lines. The caller's font size, line width and colour stay changed.
 */
#include "runner/plot_canvas.h"

#include <cmath>
#include <cstdio>

#include "host/report/utf8_text.h"

namespace runner {

// Both arguments must be positive for the logarithm. Span 70 with n 5 gives raw 14 and mag 10, so
// the step is 20.
double niceStep(double span, int n) {
    const double raw = span / n;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    return 10.0 * mag;
}

std::string formatTick(double v, double step) {
    char buf[32];
    // A step of 0.05 gives ceil(1.30) = 2 decimals.
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    // Summed steps can miss zero by a hair, which could print as "-0".
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < step * 1e-6 ? 0.0 : v);
    return buf;
}

// Cairo takes UTF-8 only: other bytes would put the context in an error
// state and end all drawing after them.
void text(cairo_t* cr, double x, double y, const std::string& s, double alignX) {
    const std::string utf8 = host::validUtf8(s);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_move_to(cr, x - alignX * e.x_advance, y);
    cairo_show_text(cr, utf8.c_str());
}

void drawGrid(cairo_t* cr, const Box& b, const Axis& across, const Axis& up, bool acrossLabels) {
    cairo_set_font_size(cr, 14);
    cairo_set_line_width(cr, 1.0);
    // The margin keeps the last line when rounding carries v just past hi.
    for (double v = up.lo; v <= up.hi + up.step * 1e-6; v += up.step) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        // At unit scale, the half offset centres the line on one pixel row.
        cairo_move_to(cr, b.x0, std::round(b.y(up, v)) + 0.5);
        cairo_line_to(cr, b.x1, std::round(b.y(up, v)) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, b.x0 - 8, b.y(up, v) + 5, formatTick(v, up.step), 1.0);
    }
    for (double v = across.lo; v <= across.hi + across.step * 1e-6; v += across.step) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, std::round(b.x(across, v)) + 0.5, b.y0);
        cairo_line_to(cr, std::round(b.x(across, v)) + 0.5, b.y1);
        cairo_stroke(cr);
        if (acrossLabels) {
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            text(cr, b.x(across, v), b.y1 + 18, formatTick(v, across.step), 0.5);
        }
    }
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, b.x0 + 0.5, b.y0 + 0.5, b.x1 - b.x0, b.y1 - b.y0);
    cairo_stroke(cr);
}

} // namespace runner
