// Surface mode: attitude, heading and flight path relative to the local
// horizon, with the speed and the altitude.
#include <algorithm>
#include <cmath>

#include "host/draw/standard_hud.h"
#include "host/scenario/number_text.h"
#include "host/physics/vessel_loads.h"
#include "host/world/world.h"

namespace host {
namespace {

// Below this static pressure the air is too thin to measure an airspeed: the
// display shows the ground speed instead.
constexpr double kTasPressure = 1.0; // Pa
// Below this altitude the altitude shown is the radar altitude above the ground.
constexpr double kRadarAltitude = 2000.0; // m

// Initial great-circle bearing from one place to another (radians from north).
double bearing(double lng1, double lat1, double lng2, double lat2) {
    const double dl = lng2 - lng1;
    return std::atan2(std::sin(dl) * std::cos(lat2),
                      std::cos(lat1) * std::sin(lat2) -
                          std::sin(lat1) * std::cos(lat2) * std::cos(dl));
}

void baseBearingMarker(const Vessel& v, HudPen& pen, double heading) {
    if (!v.world || v.world->hudTarget().empty()) return;
    const Base* base = v.world->findBase(v.world->hudTarget());
    if (!base) return;
    const SurfaceCoords here = planetFor(v).coords(v.pos);
    double rel = (bearing(here.lng, here.lat, base->lng, base->lat) - heading) * DEG;
    rel = std::remainder(rel, 360.0);
    const double half = pen.ribbonHalfWidth();
    const double x = pen.paint().CX + std::clamp(rel * pen.paint().Scale, -half, half);
    const double y = pen.ribbonRow() + 2.5 * pen.unit(), d = 0.5 * pen.unit();
    // A diamond under the ribbon.
    pen.line(x, y - d, x + d, y);
    pen.line(x + d, y, x, y + d);
    pen.line(x, y + d, x - d, y);
    pen.line(x - d, y, x, y - d);
}

} // namespace

void drawSurfaceHud(const Vessel& v, HudPen& pen) {
    const HUDPAINTSPEC& hps = pen.paint();
    pen.text(10, 5, "SRFCE EARTH");
    const AttitudeAngles& att = vesselAttitude(v);
    pen.topRibbon(att.heading * DEG);
    baseBearingMarker(v, pen, att.heading);
    pen.pitchLadder(att.pitch * DEG, att.bank * DEG);

    const AirData& air = vesselAirData(v);
    double x, y;
    if (air.airspeed > 0.5 && pen.project(unit(air.shipAirspeed), &x, &y)) pen.towardsMarker(x, y);

    const double left = hps.CX - pen.ribbonHalfWidth() - 120.0, row = pen.ribbonRow() - 7.0;
    if (air.atm.pressure >= kTasPressure) {
        pen.text(left, row, "TAS " + fixedNumber(air.airspeed, 0));
    } else {
        const VECTOR3 g = tmul(vesselHorizon(v), vesselGroundVelocity(v));
        pen.text(left, row, "GS " + fixedNumber(std::hypot(g.x, g.z), 0));
    }
    const double right = hps.CX + pen.ribbonHalfWidth() + 20.0;
    const std::string alt = "ALT " + fixedNumber(air.altitude, 0);
    pen.text(right, row, alt);
    if (air.altitude < kRadarAltitude) pen.text(right + 8.0 * (alt.size() + 1), row, "R");
}

} // namespace host
