/*
 * Draws one flight as a PNG: a stack of time plots, event marks across them and a ground track
 * below. writeFlightPlot owns the cairo surface and calls the helpers in painting order, so that
 * later parts lie over earlier ones. One time axis is built first and shared by the panels and the
 * event lines, which keeps them aligned, while each panel and the map derive their own value axes
 * from the samples. The helpers set colour, font size and line width before they draw, and undo
 * their clip or dash pattern, so that none leaks into the next.
 */
#include "runner/flight_plot.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>

#include "host/report/utf8_text.h"
#include "runner/plot_canvas.h"
#include "runner/png_file.h"

namespace runner {

namespace {

constexpr int kWidth = 1400;
constexpr int kPanelHeight = 240;
// Within a panel: its title band above the plot, the time labels below.
constexpr int kTitleBand = 26, kTickBand = 30;
// The top margin holds the picture's title (baseline at 24) and three rows of event labels above
// the first panel, so a smaller kTop needs other offsets in drawEvents too.
constexpr int kTop = 70, kBottom = 60, kLeft = 110, kRight = 40;
// The ground track's panel under the time panels.
constexpr int kMapGap = 40, kMapHeight = 460;

// One time plot: how to read its value from a sample, and how to name, scale and colour it.
struct Panel {
    const char* title;
    const char* unit;
    double scale; // value multiplier into the unit
    double (*value)(const host::FlightData&);
    double r, g, b;
};

// The order here is the order down the page. A row added here gets its panel and the picture its
// extra height through kPanelCount. The scale turns the stored value into the unit named, so an
// altitude of 12000 is plotted as 12 km.
const Panel kPanels[] = {
    {"altitude", "km", 1e-3, [](const host::FlightData& d) { return d.alt; }, 0.10, 0.35, 0.75},
    {"airspeed", "m/s", 1.0, [](const host::FlightData& d) { return d.airspeed; }, 0.80, 0.35,
     0.05},
    {"Mach", "", 1.0, [](const host::FlightData& d) { return d.mach; }, 0.55, 0.20, 0.65},
    {"dynamic pressure", "kPa", 1e-3, [](const host::FlightData& d) { return d.dynp; }, 0.10, 0.55,
     0.25},
    {"load factor", "g", 1.0, [](const host::FlightData& d) { return d.g; }, 0.75, 0.10, 0.15},
};
constexpr int kPanelCount = sizeof kPanels / sizeof kPanels[0];

// The axis starts from zero and widens to the finite values, so zero is in range even for a series
// that stays far above it. The ends are then rounded out to whole steps: values up to 87 with a
// step of 20 give 0 to 100.
Axis valueAxis(const std::vector<FlightSample>& series, const Panel& p) {
    double lo = 0.0, hi = 0.0;
    for (const FlightSample& s : series) {
        const double v = p.value(s.data) * p.scale;
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A series that is zero throughout, or has no finite value, would give a zero span and a
    // division by zero in the scaling; it gets 0 to 1 instead.
    if (hi - lo < 1e-9) hi = lo + 1.0;
    const double step = niceStep(hi - lo, 5);
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

void drawPanel(cairo_t* cr, const std::vector<FlightSample>& series, const Panel& p, double top,
               const Axis& time, bool timeLabels) {
    // With the shared left and right margins, each panel's plot spans the same pixels, 110 to
    // 1360, which drawEvents relies on.
    const Box box{kLeft, kWidth - kRight, top + kTitleBand, top + kPanelHeight - kTickBand};
    const double x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    const Axis ax = valueAxis(series, p);
    auto X = [&](double t) { return box.x(time, t); };
    auto Y = [&](double v) { return box.y(ax, v); };
    drawGrid(cr, box, time, ax, timeLabels);

    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, p.r, p.g, p.b);
    const std::string title = *p.unit ? std::string(p.title) + " (" + p.unit + ")" : p.title;
    text(cr, x0, y0 - 8, title, 0.0);

    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2.0);
    // A value that is not finite lifts the pen, so the curve shows a gap there rather than a line
    // joining the samples on either side.
    bool pen = false;
    for (const FlightSample& s : series) {
        const double v = p.value(s.data) * p.scale;
        if (!std::isfinite(v)) {
            pen = false;
            continue;
        }
        if (pen)
            cairo_line_to(cr, X(s.t), Y(v));
        else
            cairo_move_to(cr, X(s.t), Y(v));
        pen = true;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawEvents(cairo_t* cr, const std::vector<PlotEvent>& events, const Axis& time, double y0,
                double y1) {
    const double x0 = kLeft, x1 = kWidth - kRight;
    const double dashes[] = {6.0, 4.0};
    cairo_set_font_size(cr, 13);
    // Far to the left of anything drawn, so that the first label stays in the top row.
    double lastLabelEnd = -1e9;
    int row = 0;
    for (const PlotEvent& e : events) {
        if (e.t < time.lo || e.t > time.hi) continue;
        // The half pixel centres the one-pixel line on a pixel column; on a whole coordinate cairo
        // would smear it over two.
        const double x = std::round(x0 + (e.t - time.lo) / (time.hi - time.lo) * (x1 - x0)) + 0.5;
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.6);
        cairo_set_line_width(cr, 1.0);
        cairo_set_dash(cr, dashes, 2, 0.0);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0.0);
        // Labels that would overlap the previous one go one row down.
        cairo_text_extents_t ext;
        // Cairo puts the whole context into an error state when given ill-formed UTF-8, and
        // nothing would be drawn after that, so the label is repaired before it is measured.
        cairo_text_extents(cr, host::validUtf8(e.label).c_str(), &ext);
        // A label near the right edge is moved left until it ends at the plot's edge.
        const double lx = std::min(x + 3, x1 - ext.x_advance);
        // With the previous label ending at 200, one starting at 203 is closer than 6 pixels and
        // takes the next row, while one starting at 210 returns to the top row. After the third
        // row the count wraps to the first. The comparison is with the previous label alone, so it
        // relies on events coming in time order.
        row = lx < lastLabelEnd + 6 ? (row + 1) % 3 : 0;
        lastLabelEnd = lx + ext.x_advance;
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, lx, y0 - 58 + 15 * row, e.label, 0.0);
    }
}

// The track's longitude and latitude span, the places' too, padded and
// rounded out to whole steps; the whole globe at most.
struct MapAxes {
    Axis lon, lat;
};

MapAxes mapAxes(const std::vector<FlightSample>& series, const std::vector<PlotPlace>& places) {
    double lonLo = 1e9, lonHi = -1e9, latLo = 1e9, latHi = -1e9;
    auto take = [&](double lon, double lat) {
        // A point counts with both coordinates or not at all.
        if (!std::isfinite(lon) || !std::isfinite(lat)) return;
        lonLo = std::min(lonLo, lon), lonHi = std::max(lonHi, lon);
        latLo = std::min(latLo, lat), latHi = std::max(latHi, lat);
    };
    for (const FlightSample& s : series)
        take(s.data.lon, s.data.lat);
    for (const PlotPlace& p : places)
        take(p.lon, p.lat);
    // The limits are still crossed when no point was usable; the map then shows the whole globe.
    if (lonLo > lonHi) lonLo = -180.0, lonHi = 180.0, latLo = -90.0, latHi = 90.0;
    auto axis = [](double lo, double hi, double min, double max) {
        // At least one degree of padding gives a vessel that never moved a map of some width.
        const double pad = std::max(1.0, 0.05 * (hi - lo));
        lo = std::max(min, lo - pad), hi = std::min(max, hi + pad);
        // Steps of whole parts of 180 degrees, so that the globe's edges
        // fall on ticks.
        double step = 90.0;
        // Takes the finest step giving at most ten intervals before rounding out. Longitudes 10 to
        // 50 are padded to 8 to 52; 44 degrees is too many steps of 2 but fits steps of 5, so the
        // axis runs from 5 to 55.
        for (double s : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0, 60.0, 90.0})
            if ((hi - lo) / s <= 10.0) {
                step = s;
                break;
            }
        return Axis{std::max(min, std::floor(lo / step) * step),
                    std::min(max, std::ceil(hi / step) * step), step};
    };
    return {axis(lonLo, lonHi, -180.0, 180.0), axis(latLo, latHi, -90.0, 90.0)};
}

void drawGroundTrack(cairo_t* cr, const std::vector<FlightSample>& series,
                     const std::vector<PlotPlace>& places, double top) {
    const Box box{kLeft, kWidth - kRight, top + kTitleBand, top + kMapHeight - kTickBand};
    const double x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    const MapAxes m = mapAxes(series, places);
    auto X = [&](double lon) { return box.x(m.lon, lon); };
    auto Y = [&](double lat) { return box.y(m.lat, lat); };
    drawGrid(cr, box, m.lon, m.lat, true);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    text(cr, x0, y0 - 8, "ground track (longitude, latitude in degrees)", 0.0);

    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.10, 0.35, 0.75);
    cairo_set_line_width(cr, 2.0);
    bool pen = false;
    double lastLon = 0.0;
    for (const FlightSample& s : series) {
        const double lon = s.data.lon, lat = s.data.lat;
        // Unknown places lift the pen, and so does crossing the date line.
        if (!std::isfinite(lon) || !std::isfinite(lat) || (pen && std::fabs(lon - lastLon) > 180.0))
            pen = false;
        if (std::isfinite(lon) && std::isfinite(lat)) {
            if (pen)
                cairo_line_to(cr, X(lon), Y(lat));
            else
                cairo_move_to(cr, X(lon), Y(lat));
            pen = true;
            lastLon = lon;
        }
    }
    cairo_stroke(cr);
    cairo_set_font_size(cr, 13);
    for (const PlotPlace& p : places) {
        const double x = X(p.lon), y = Y(p.lat);
        cairo_set_source_rgb(cr, 0.75, 0.10, 0.15);
        // A triangle around the place, its tip 7 pixels above and its base 5 below.
        cairo_move_to(cr, x, y - 7);
        cairo_line_to(cr, x + 6, y + 5);
        cairo_line_to(cr, x - 6, y + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
        text(cr, x + 9, y + 5, p.name, 0.0);
    }
    cairo_restore(cr);
}

} // namespace

// Keeps the log's order. Vessels created at time zero are left out, as are messages then, but a
// touchdown counts at any time. With the focus vessel "AB", a created "AB-stage1" is labelled
// "stage1 off".
std::vector<PlotEvent> plotEvents(const std::vector<host::Event>& events,
                                  const std::string& focusName) {
    std::vector<PlotEvent> out;
    for (const host::Event& e : events) {
        const std::string& name = e.text("name");
        if (e.type == "created" && e.t > 0.0 && name.rfind(focusName + "-", 0) == 0)
            out.push_back({e.t, name.substr(focusName.size() + 1) + " off"});
        else if (e.type == "touchdown" && name == focusName)
            out.push_back({e.t, "touchdown"});
        else if (e.type == "message" && e.t > 0.0)
            out.push_back({e.t, "message " + name});
    }
    return out;
}

bool writeFlightPlot(const std::vector<FlightSample>& series, const std::vector<PlotEvent>& events,
                     const std::string& title, const std::string& path, std::string* error,
                     const std::vector<PlotPlace>& places) {
    // The first and last samples are read below, so an empty series has to leave here.
    if (series.empty()) return false;
    const int height = kTop + kPanelCount * kPanelHeight + kBottom + kMapGap + kMapHeight;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // Samples must be in time order, since the ends of the series set the axis. A single sample
    // still gets a span of one second.
    const double t0 = series.front().t, t1 = std::max(series.back().t, t0 + 1.0);
    const double step = niceStep(t1 - t0, 12);
    const Axis time{std::floor(t0 / step) * step, std::ceil(t1 / step) * step, step};
    for (int i = 0; i < kPanelCount; ++i)
        drawPanel(cr, series, kPanels[i], kTop + i * kPanelHeight, time, true);

    // The lower edge of the last panel's plot, 70 + 5 * 240 - 30 = 1240; the event lines end here
    // and the axis title and the map are placed from it.
    const double bottom = kTop + kPanelCount * kPanelHeight - kTickBand;
    drawEvents(cr, events, time, kTop + kTitleBand, bottom);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 15);
    text(cr, (kLeft + kWidth - kRight) / 2.0, bottom + 45, "simulation time (s)", 0.5);
    drawGroundTrack(cr, series, places, bottom + kTickBand + kBottom + kMapGap - kTitleBand);
    cairo_set_font_size(cr, 18);
    text(cr, kLeft, 24, title, 0.0);

    // Cairo errors stick to the context, so one check covers all the drawing, and a surface that
    // could not be created as well. It must be read before the context is destroyed.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    // Pending drawing has to reach the pixels before they are read for the file.
    cairo_surface_flush(img);
    if (drawn != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = "cannot draw the plot for " + path + ": " + cairo_status_to_string(drawn);
        cairo_surface_destroy(img);
        return false;
    }
    const bool ok = writePngFile(img, path, error);
    cairo_surface_destroy(img);
    return ok;
}

} // namespace runner
