// The marks the standard head-up display is built of, drawn on a sketchpad:
// directions projected onto the screen at the paint record's scale, the
// velocity markers, pointers, pitch ladders and ribbons.
#pragma once

#include <string>

#include "DrawAPI.h"
#include "OrbiterAPI.h"

namespace host {

class HudPen {
  public:
    HudPen(const HUDPAINTSPEC& hps, oapi::Sketchpad& skp) : hps_(hps), skp_(skp) {}

    const HUDPAINTSPEC& paint() const { return hps_; }
    oapi::Sketchpad& skp() { return skp_; }
    // Half the marker size, the unit of the marks' sizes.
    int unit() const { return hps_.Markersize > 1 ? hps_.Markersize / 2 : 1; }

    void text(double x, double y, const std::string& s);
    void line(double x0, double y0, double x1, double y1);

    // Where a vessel-frame direction appears: its angles right of and above
    // the forward axis at Scale pixels per degree. False when it lies behind
    // the vessel or outside the screen.
    bool project(const VECTOR3& dir, double* x, double* y) const;

    // Markers centred on (x, y): a circle with a cross (towards) and a
    // circle with a dot (away from).
    void towardsMarker(double x, double y);
    void awayMarker(double x, double y);
    // A pointer from the centre towards a direction out of view, with its label.
    void pointer(const VECTOR3& dir, const std::string& label);
    // The mark of the vessel's forward axis at the screen centre.
    void centreMarker();

    // A pitch ladder for an attitude (degrees; bank positive left wing down):
    // a rung every 10 degrees in view, labelled, dashed below the zero line,
    // turned by the bank; the zero line drawn long.
    void pitchLadder(double pitch, double bank);
    // Ticks along the ladder's zero line every 10 degrees of a direction
    // (degrees, 0 to 360), labelled.
    void zeroLineRibbon(double pitch, double bank, double direction);
    // A ribbon across the top: ticks every 5 degrees, labels every 10, an
    // index at the centre for the value.
    void topRibbon(double value);
    // Half the width of the top ribbon, and its screen row.
    double ribbonHalfWidth() const { return 0.25 * hps_.W; }
    double ribbonRow() const { return 40.0; }

  private:
    // A point of the ladder frame (u right, w up, pixels) on the screen.
    void ladderPoint(double u, double w, double bank, double* x, double* y) const;
    void ladderLine(double u0, double u1, double w, double bank, bool dashed);

    const HUDPAINTSPEC& hps_;
    oapi::Sketchpad& skp_;
};

} // namespace host
