/*
 * Turns angles in degrees into pixels through Scale and draws the results as sketchpad text, lines
 * and ellipses. Positions stay in double until they are rounded by px at the sketchpad call. The
 * pitch ladder and the zero-line ribbon lay out their points in an unbanked frame around the
 * screen centre, which ladderPoint then turns by the bank, while the top ribbon and the pointer
 * work in screen coordinates directly.
 */
#include "host/draw/hud_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

// Labels are centred by this estimate, not by measuring: three characters count as 24 pixels, so
// they start 12 left of their centre.
constexpr double kCharWidth = 8.0; // pixels, about the HUD font's advance
constexpr double kTextHeight = 14.0;

int px(double v) {
    return static_cast<int>(std::lround(v));
}

std::string directionLabel(int deg) {
    char s[8];
    // The double modulo brings negative angles into 0 to 359: -10 becomes 350, and 360 becomes
    // 000.
    std::snprintf(s, sizeof s, "%03d", ((deg % 360) + 360) % 360);
    return s;
}

} // namespace

void HudPen::text(double x, double y, const std::string& s) {
    skp_.Text(px(x), px(y), s.c_str(), static_cast<int>(s.size()));
}

void HudPen::line(double x0, double y0, double x1, double y1) {
    skp_.Line(px(x0), px(y0), px(x1), px(y1));
}

bool HudPen::project(const VECTOR3& dir, double* x, double* y) const {
    if (!(dir.z > 0.0)) return false;
    // With z positive both angles stay within 90 degrees of the forward axis. A direction of (1,
    // 0, 1) lies 45 degrees right, so at Scale 10 it lands 450 pixels right of CX.
    const double perDeg = hps_.Scale;
    *x = hps_.CX + perDeg * std::atan2(dir.x, dir.z) * DEG;
    *y = hps_.CY - perDeg * std::atan2(dir.y, dir.z) * DEG;
    return *x >= 0.0 && *x <= hps_.W && *y >= 0.0 && *y <= hps_.H;
}

void HudPen::towardsMarker(double x, double y) {
    const double r = unit();
    skp_.Ellipse(px(x - r), px(y - r), px(x + r), px(y + r));
    line(x - 2 * r, y, x - r, y);
    line(x + r, y, x + 2 * r, y);
    line(x, y - 2 * r, x, y - r);
    line(x, y + r, x, y + 2 * r);
}

void HudPen::awayMarker(double x, double y) {
    // Integer division: a unit of 10 gives a dot radius of 2, and max keeps it at 1 for units
    // below 4.
    const double r = unit(), dot = std::max(1, unit() / 4);
    skp_.Ellipse(px(x - r), px(y - r), px(x + r), px(y + r));
    skp_.Ellipse(px(x - dot), px(y - dot), px(x + dot), px(y + dot));
}

void HudPen::pointer(const VECTOR3& dir, const std::string& label) {
    // The screen direction of the vessel-frame one: right and up.
    double dx = dir.x, dy = -dir.y;
    const double l = std::hypot(dx, dy);
    if (l <= 0.0) {
        dx = 0.0, dy = 1.0; // straight behind: point down
    } else {
        dx /= l, dy /= l;
    }
    // On an 800 by 600 screen with a unit of 10 the shaft runs from 150 to 180 pixels from the
    // centre.
    const double inner = 0.25 * std::min(hps_.W, hps_.H), outer = inner + 3.0 * unit();
    const double cx = hps_.CX, cy = hps_.CY;
    const double tipX = cx + dx * outer, tipY = cy + dy * outer;
    line(cx + dx * inner, cy + dy * inner, tipX, tipY);
    // The arrow head: two short strokes back from the tip.
    const double back = unit(), side = 0.5 * unit();
    // (-dy, dx) is perpendicular to the shaft, so the two strokes spread evenly to either side of
    // it.
    line(tipX, tipY, tipX - dx * back - dy * side, tipY - dy * back + dx * side);
    line(tipX, tipY, tipX - dx * back + dy * side, tipY - dy * back - dx * side);
    text(tipX + dx * back - 0.5 * kCharWidth * label.size(), tipY + dy * back - 0.5 * kTextHeight,
         label);
}

void HudPen::centreMarker() {
    const double m = unit(), cx = hps_.CX, cy = hps_.CY;
    line(cx - 2 * m, cy, cx - m, cy);
    line(cx - m, cy, cx - 0.5 * m, cy + 0.5 * m);
    line(cx - 0.5 * m, cy + 0.5 * m, cx, cy);
    line(cx, cy, cx + 0.5 * m, cy + 0.5 * m);
    line(cx + 0.5 * m, cy + 0.5 * m, cx + m, cy);
    line(cx + m, cy, cx + 2 * m, cy);
}

// At a bank of 90 the point u = 100, w = 0 lands 100 pixels straight below the centre.
void HudPen::ladderPoint(double u, double w, double bank, double* x, double* y) const {
    // Banked left wing down, the view turns clockwise on the screen (y down).
    const double c = std::cos(bank * RAD), s = std::sin(bank * RAD);
    *x = hps_.CX + u * c + w * s;
    *y = hps_.CY + u * s - w * c;
}

void HudPen::ladderLine(double u0, double u1, double w, double bank, bool dashed) {
    const int pieces = dashed ? 3 : 1;
    // A dashed line is five equal steps, drawn on the first, third and fifth: from 0 to 100 the
    // dashes are 0-20, 40-60 and 80-100.
    const double step = (u1 - u0) / (dashed ? 5 : 1);
    for (int i = 0; i < pieces; ++i) {
        const double a = u0 + 2 * i * step, b = a + step;
        double x0, y0, x1, y1;
        ladderPoint(a, w, bank, &x0, &y0);
        ladderPoint(b, w, bank, &x1, &y1);
        line(x0, y0, x1, y1);
    }
}

void HudPen::pitchLadder(double pitch, double bank) {
    const double gap = 0.04 * hps_.W, rung = 0.12 * hps_.W;
    // Rungs stay clear of the ribbon across the top.
    const double reach = 0.5 * hps_.H - ribbonRow() - 2.0 * unit();
    for (int deg = -90; deg <= 90; deg += 10) {
        const double w = (deg - pitch) * hps_.Scale;
        if (std::fabs(w) > reach) continue;
        if (deg == 0) {
            ladderLine(-gap - 2 * rung, -gap, w, bank, false);
            ladderLine(gap, gap + 2 * rung, w, bank, false);
            continue;
        }
        const bool below = deg < 0;
        ladderLine(-gap - rung, -gap, w, bank, below);
        ladderLine(gap, gap + rung, w, bank, below);
        const std::string label = std::to_string(deg);
        double x, y;
        // Only the label's centre turns with the bank; the characters themselves stay upright.
        ladderPoint(-gap - rung - 2.5 * kCharWidth, w, bank, &x, &y);
        text(x - 0.5 * kCharWidth * label.size(), y - 0.5 * kTextHeight, label);
        ladderPoint(gap + rung + 2.5 * kCharWidth, w, bank, &x, &y);
        text(x - 0.5 * kCharWidth * label.size(), y - 0.5 * kTextHeight, label);
    }
}

void HudPen::zeroLineRibbon(double pitch, double bank, double direction) {
    // The same offset pitchLadder gives its 0 degree rung; the two must agree for the ticks to sit
    // on that line.
    const double w = -pitch * hps_.Scale;
    if (std::fabs(w) > 0.5 * hps_.H) return;
    const double reach = 0.5 * hps_.W, tick = unit();
    for (int deg = 0; deg < 360; deg += 10) {
        // remainder takes the short way round: for tick 350 and direction 10 it gives -20, left of
        // the centre, not 340.
        const double u = std::remainder(deg - direction, 360.0) * hps_.Scale;
        if (std::fabs(u) > reach) continue;
        double x0, y0, x1, y1;
        ladderPoint(u, w, bank, &x0, &y0);
        ladderPoint(u, w - tick, bank, &x1, &y1);
        line(x0, y0, x1, y1);
        const std::string label = directionLabel(deg);
        double x, y;
        ladderPoint(u, w - tick - kTextHeight, bank, &x, &y);
        text(x - 0.5 * kCharWidth * label.size(), y - 0.5 * kTextHeight, label);
    }
}

void HudPen::topRibbon(double value) {
    const double half = ribbonHalfWidth(), row = ribbonRow(), tick = unit();
    const double cx = hps_.CX;
    for (int deg = 0; deg < 360; deg += 5) {
        const double x = cx + std::remainder(deg - value, 360.0) * hps_.Scale;
        // Ticks past the ribbon's ends are dropped, not clamped, so the scale keeps its spacing.
        if (std::fabs(x - cx) > half) continue;
        const bool labelled = deg % 10 == 0;
        line(x, row, x, row + (labelled ? tick : 0.5 * tick));
        if (!labelled) continue;
        const std::string label = directionLabel(deg);
        text(x - 0.5 * kCharWidth * label.size(), row - kTextHeight - 2, label);
    }
    // The index under the ribbon's centre: a small caret pointing up.
    line(cx, row + tick + 2, cx - 0.5 * tick, row + 1.5 * tick + 2);
    line(cx, row + tick + 2, cx + 0.5 * tick, row + 1.5 * tick + 2);
}

} // namespace host
