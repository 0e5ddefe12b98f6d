#include "campaign/campaign_plots.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "campaign/statistics.h"
#include "campaign/summary.h"
#include "host/world/landing_target.h"
#include "host/world/world.h"
#include "runner/plot_canvas.h"
#include "runner/png_file.h"
#include "runner/script.h"

namespace fs = std::filesystem;
using runner::Axis;
using runner::Box;

namespace campaign {

namespace {

constexpr double kPass[3] = {0.15, 0.55, 0.25}, kFail[3] = {0.85, 0.15, 0.10};

// An axis over [lo, hi] rounded out to whole round steps, about n of them.
Axis roundAxis(double lo, double hi, int n) {
    if (!(hi - lo > 1e-9)) {
        const double pad = std::max(1.0, std::fabs(lo) * 0.1);
        lo -= pad;
        hi += pad;
    }
    const double step = runner::niceStep(hi - lo, n);
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

struct Picture {
    cairo_surface_t* img;
    cairo_t* cr;
    Picture(int w, int h)
        : img(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(img)) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    }
    ~Picture() {
        cairo_destroy(cr);
        cairo_surface_destroy(img);
    }
    void title(const std::string& s) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_size(cr, 18);
        runner::text(cr, 20, 30, s, 0.0);
    }
    void label(double x, double y, const std::string& s, double align) {
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_font_size(cr, 14);
        runner::text(cr, x, y, s, align);
    }
    bool write(const std::string& path) { return runner::writePngFile(img, path); }
};

void colour(cairo_t* cr, const double (&c)[3]) {
    cairo_set_source_rgb(cr, c[0], c[1], c[2]);
}

const Requirement* requirementOf(const Campaign& c, const std::string& measure) {
    for (const Requirement& q : c.requirements)
        if (q.what == measure) return &q;
    return nullptr;
}

// The limits as dashed lines across (vertical = false) or up the box.
void limitLines(cairo_t* cr, const Box& b, const Axis& a, const Requirement* q, bool vertical) {
    if (!q) return;
    const double dash = 6.0;
    cairo_set_dash(cr, &dash, 1, 0);
    colour(cr, kFail);
    for (int k = 0; k < 2; ++k) {
        if (!(k == 0 ? q->hasMin : q->hasMax)) continue;
        const double v = k == 0 ? q->min : q->max;
        if (v < a.lo || v > a.hi) continue;
        if (vertical) {
            cairo_move_to(cr, b.x(a, v), b.y0);
            cairo_line_to(cr, b.x(a, v), b.y1);
        } else {
            cairo_move_to(cr, b.x0, b.y(a, v));
            cairo_line_to(cr, b.x1, b.y(a, v));
        }
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
}

Axis spanning(std::vector<double> v, const Requirement* q) {
    if (q && q->hasMin) v.push_back(q->min);
    if (q && q->hasMax) v.push_back(q->max);
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return roundAxis(*lo, *hi, 6);
}

bool footprint(const Campaign& c, const std::vector<CaseResult>& results, const RunwaySize& rw,
               const std::string& path) {
    std::vector<double> along, off;
    std::vector<bool> pass;
    for (const CaseResult& r : results) {
        const Measure* a = findMeasure(r, "touchdown.along");
        const Measure* o = findMeasure(r, "touchdown.off");
        if (!a || !o || !a->value || !o->value) continue;
        along.push_back(*a->value);
        off.push_back(*o->value);
        pass.push_back(r.pass);
    }
    if (along.empty()) return false;
    // Along the runway across the picture, to one scale both ways.
    double lo = std::min(0.0, *std::min_element(along.begin(), along.end()));
    double hi = std::max(rw.length, *std::max_element(along.begin(), along.end()));
    double side = rw.width;
    for (double o : off)
        side = std::max(side, 2.2 * std::fabs(o));
    const Axis x = roundAxis(lo - 0.02 * (hi - lo), hi + 0.02 * (hi - lo), 10);
    const int w = 1400, left = 80, right = 40, top = 60, bottom = 60;
    const double scale = (w - left - right) / (x.hi - x.lo);
    const double step = runner::niceStep(side, 4), half = std::ceil(side / 2 / step) * step;
    const Axis y{-half, half, step};
    const int h = std::max(220, (int)(2 * half * scale) + top + bottom);
    Picture p(w, h);
    p.title("Landing footprint, " + c.name + " (runway to scale; green pass, red fail)");
    // Both axes to one scale: the box's height follows the across-track span.
    const double mid = (top + h - bottom) / 2.0;
    const Box b{(double)left, (double)(w - right), mid - half * scale, mid + half * scale};
    cairo_set_source_rgb(p.cr, 0.75, 0.75, 0.75);
    if (rw.length > 0)
        cairo_rectangle(p.cr, b.x(x, 0), b.y(y, rw.width / 2), rw.length * scale, rw.width * scale);
    cairo_fill(p.cr);
    runner::drawGrid(p.cr, b, x, y, true);
    p.label((b.x0 + b.x1) / 2, b.y1 + 40, "m past the threshold; up: m left of the centreline",
            0.5);
    for (size_t i = 0; i < along.size(); ++i) {
        colour(p.cr, pass[i] ? kPass : kFail);
        cairo_arc(p.cr, b.x(x, along[i]), b.y(y, -off[i]), 3.0, 0, 2 * M_PI);
        cairo_fill(p.cr);
    }
    return p.write(path);
}

bool histogram(const Campaign& c, const std::string& name, const std::vector<double>& v,
               const std::string& path) {
    const Requirement* q = requirementOf(c, name);
    const Axis x = spanning(v, q);
    const int bins = std::clamp((int)std::sqrt((double)v.size()) * 2, 5, 40);
    std::vector<int> count(bins, 0);
    for (double value : v)
        ++count[std::clamp((int)((value - x.lo) / (x.hi - x.lo) * bins), 0, bins - 1)];
    const int top = *std::max_element(count.begin(), count.end());
    const Axis y = roundAxis(0, top, 5);
    Picture p(900, 500);
    p.title(name + ": " + std::to_string(v.size()) + " cases" + (q ? " (limits dashed)" : ""));
    const Box b{80, 870, 60, 440};
    runner::drawGrid(p.cr, b, x, y, true);
    cairo_set_source_rgb(p.cr, 0.25, 0.45, 0.75);
    for (int i = 0; i < bins; ++i) {
        const double x0 = b.x0 + (b.x1 - b.x0) * i / bins,
                     x1 = b.x0 + (b.x1 - b.x0) * (i + 1) / bins;
        cairo_rectangle(p.cr, x0 + 1, b.y(y, count[i]), x1 - x0 - 2, b.y1 - b.y(y, count[i]));
    }
    cairo_fill(p.cr);
    limitLines(p.cr, b, x, q, true);
    p.label(475, 480, name, 0.5);
    return p.write(path);
}

bool scatter(const Campaign& c, const std::string& name, const Series& s, size_t input, double r,
             const std::string& path) {
    std::vector<double> in;
    for (const CaseResult* k : s.cases)
        in.push_back(k->inputs[input]);
    const Requirement* q = requirementOf(c, name);
    const Axis x = spanning(in, nullptr), y = spanning(s.values, q);
    Picture p(900, 560);
    char t[64];
    std::snprintf(t, sizeof t, " (correlation %.2f)", r);
    p.title(name + " against " + c.dispersions[input].what + t);
    const Box b{90, 870, 60, 490};
    runner::drawGrid(p.cr, b, x, y, true);
    limitLines(p.cr, b, y, q, false);
    for (size_t i = 0; i < in.size(); ++i) {
        colour(p.cr, s.cases[i]->pass ? kPass : kFail);
        cairo_arc(p.cr, b.x(x, in[i]), b.y(y, s.values[i]), 3.0, 0, 2 * M_PI);
        cairo_fill(p.cr);
    }
    p.label(480, 530, c.dispersions[input].what, 0.5);
    return p.write(path);
}

std::string fileName(const std::string& kind, const std::string& measure) {
    std::string s = kind + "-" + measure + ".png";
    std::replace(s.begin(), s.end(), '.', '_');
    return s.substr(0, s.size() - 4) + ".png";
}

} // namespace

RunwaySize campaignRunway(const Campaign& c, const std::string& root) {
    std::vector<runner::Command> commands;
    std::string error;
    if (c.script.empty() || !runner::parseScript(c.script, &commands, &error)) return {};
    for (const runner::Command& first : commands)
        for (const runner::Command* k = &first; k; k = k->then.get()) {
            if (k->name != "guide" || k->base.empty()) continue;
            host::WorldOptions wo;
            wo.root = root;
            wo.sound = wo.messages = false;
            host::World world(wo);
            host::LandingTarget t;
            const host::Base* base = world.findBase(k->base);
            if (base && host::findRunway(*base, k->runway, &t)) return {t.length, t.width};
            return {};
        }
    return {};
}

std::vector<std::string> drawCampaignPlots(const Campaign& c,
                                           const std::vector<CaseResult>& results,
                                           const RunwaySize& runway, const std::string& out) {
    std::vector<std::string> written;
    auto keep = [&](bool ok, const std::string& name) {
        if (ok) written.push_back(name);
    };
    keep(footprint(c, results, runway, (fs::path(out) / "footprint.png").string()),
         "footprint.png");
    for (const std::string& name : measureColumns(results)) {
        if (name == "cpu") continue;
        const Series s = measureSeries(results, name);
        if (s.values.size() < 2) continue;
        const std::string h = fileName("histogram", name);
        keep(histogram(c, name, s.values, (fs::path(out) / h).string()), h);
        // The input this measure goes with most closely.
        double best = 0.0;
        size_t which = c.dispersions.size();
        for (size_t i = 0; i < c.dispersions.size(); ++i) {
            std::vector<double> in;
            for (const CaseResult* k : s.cases)
                in.push_back(k->inputs[i]);
            const double r = correlation(in, s.values);
            if (std::fabs(r) > std::fabs(best) || which == c.dispersions.size())
                best = r, which = i;
        }
        if (which == c.dispersions.size()) continue;
        const std::string d = fileName("against", name);
        keep(scatter(c, name, s, which, best, (fs::path(out) / d).string()), d);
    }
    return written;
}

} // namespace campaign
