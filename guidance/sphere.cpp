/*
 * Great-circle geometry on a sphere, without state: degrees come in and go out, and radians stay
 * inside each function.
 */
#include "guidance/sphere.h"

#include <algorithm>
#include <cmath>

#include "OrbiterAPI.h"

namespace guidance {

double distanceBetween(const LatLon& a, const LatLon& b, double radius) {
    // The haversine form keeps short distances accurate.
    const double s = std::sin(0.5 * (b.lat - a.lat) * RAD),
                 t = std::sin(0.5 * (b.lon - a.lon) * RAD);
    const double h = s * s + std::cos(a.lat * RAD) * std::cos(b.lat * RAD) * t * t;
    // Rounding can push h just past 1 for nearly opposite points, where asin would give NaN; the
    // clamp prevents that.
    return 2.0 * radius * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

double bearingTo(const LatLon& a, const LatLon& b) {
    const double dl = (b.lon - a.lon) * RAD, p1 = a.lat * RAD, p2 = b.lat * RAD;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double b0 = std::atan2(y, x) * DEG;
    // atan2 answers within -180..180, so due west comes out as -90 and is returned as 270.
    return b0 < 0.0 ? b0 + 360.0 : b0;
}

LatLon travel(const LatLon& a, double bearing, double distance, double radius) {
    const double d = distance / radius, th = bearing * RAD, p1 = a.lat * RAD;
    const double p2 =
        std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(th));
    const double l2 = a.lon * RAD + std::atan2(std::sin(th) * std::sin(d) * std::cos(p1),
                                               std::cos(d) - std::sin(p1) * std::sin(p2));
    // Wraps the longitude into -180..180, so a path that crosses the date line to 190 ends at
    // -170.
    return {p2 * DEG, std::remainder(l2 * DEG, 360.0)};
}

double angleDifference(double a, double b) {
    // Rounds to the nearest whole turn: 10 against 350 gives -340, which becomes 20.
    return std::remainder(a - b, 360.0);
}

} // namespace guidance
