#include "runner/approach_plot.h"

#include <algorithm>
#include <cmath>

#include "OrbiterAPI.h"
#include "runner/plot_canvas.h"

namespace runner {
namespace {

// The window, km from the threshold: the final approach and the rollout.
constexpr double kFrom = -40.0, kTo = 6.0, kBeside = 30.0;
constexpr double kTitleBand = 26, kTickBand = 30, kGap = 90;

struct Point {
    double along, left, alt; // km past the threshold, left of the centreline, up
};

// The path inside the window on the last way into it.
std::vector<Point> finalApproach(const std::vector<FlightSample>& series,
                                 const host::LandingTarget& runway, double radius) {
    std::vector<Point> path;
    for (const FlightSample& s : series) {
        if (!std::isfinite(s.data.lon) || !std::isfinite(s.data.lat)) continue;
        const host::RunwayOffset o =
            host::runwayOffset(runway, s.data.lon * RAD, s.data.lat * RAD, radius);
        // Seen from above with the landing direction to the right, the
        // pilot's left is up.
        const Point p{o.along / 1000.0, -o.off / 1000.0, s.data.alt / 1000.0};
        if (p.along < kFrom || std::fabs(p.left) > kBeside) {
            path.clear(); // not yet on the way in
            continue;
        }
        if (p.along <= kTo) path.push_back(p);
    }
    return path;
}

// An axis over the values, padded, with zero inside.
Axis spanOf(const std::vector<Point>& path, double Point::*value, double least) {
    double lo = 0.0, hi = least;
    for (const Point& p : path) {
        lo = std::min(lo, p.*value);
        hi = std::max(hi, p.*value);
    }
    const double step = niceStep(hi - lo, 5);
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

void drawPath(cairo_t* cr, const Box& b, const Axis& across, const Axis& up,
              const std::vector<Point>& path, double Point::*value) {
    cairo_set_source_rgb(cr, 0.10, 0.35, 0.75);
    cairo_set_line_width(cr, 2.0);
    for (size_t i = 0; i < path.size(); ++i) {
        const double x = b.x(across, path[i].along), y = b.y(up, path[i].*value);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
}

// The runway from its threshold on, between lo and hi on the vertical axis
// (km), at least two pixels across so that it shows at any scale.
void drawRunway(cairo_t* cr, const Box& b, const Axis& across, const Axis& up, double length,
                double lo, double hi) {
    const double x0 = b.x(across, 0.0), x1 = b.x(across, length);
    double y0 = b.y(up, hi), y1 = b.y(up, lo);
    if (y1 - y0 < 2.0) {
        const double mid = 0.5 * (y0 + y1);
        y0 = mid - 1.0;
        y1 = mid + 1.0;
    }
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
}

void panel(cairo_t* cr, const Box& b, const Axis& across, const Axis& up, const char* title) {
    drawGrid(cr, b, across, up, true);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    text(cr, b.x0, b.y0 - 8, title, 0.0);
    cairo_set_font_size(cr, 14);
    text(cr, 0.5 * (b.x0 + b.x1), b.y1 + 40, "past the threshold (km)", 0.5);
}

} // namespace

void drawApproach(cairo_t* cr, const std::vector<FlightSample>& series,
                  const host::LandingTarget& runway, double radius, double x0, double x1,
                  double top, double height) {
    const std::vector<Point> path = finalApproach(series, runway, radius);
    const double half = 0.5 * (x1 - x0 - kGap);
    const Box plan{x0, x0 + half, top + kTitleBand, top + height - kTickBand - 20};
    const Box profile{x1 - half, x1, plan.y0, plan.y1};
    const double step = niceStep(kTo - kFrom, 8);
    const Axis along{std::floor(kFrom / step) * step, std::ceil(kTo / step) * step, step};
    const double length = runway.length / 1000.0, width = runway.width / 1000.0;
    const std::string name = "runway " + runway.designator;

    Axis left = spanOf(path, &Point::left, 0.5);
    const double wide = std::max(std::fabs(left.lo), std::fabs(left.hi));
    left = {-wide, wide, left.step};
    const std::string planTitle =
        "final approach to " + name + ", plan: left of the centreline (km)";
    panel(cr, plan, along, left, planTitle.c_str());
    const Axis alt = spanOf(path, &Point::alt, 1.0);
    panel(cr, profile, along, alt, "profile: height (km)");

    for (const Box* b : {&plan, &profile}) {
        cairo_save(cr);
        cairo_rectangle(cr, b->x0, b->y0, b->x1 - b->x0, b->y1 - b->y0);
        cairo_clip(cr);
        if (b == &plan) {
            drawRunway(cr, *b, along, left, length, -0.5 * width, 0.5 * width);
            drawPath(cr, *b, along, left, path, &Point::left);
        } else {
            drawRunway(cr, *b, along, alt, length, 0.0, 0.0);
            drawPath(cr, *b, along, alt, path, &Point::alt);
        }
        cairo_restore(cr);
    }
}

} // namespace runner
