#include "host/world/landing_target.h"

#include <cmath>
#include <cstdio>

namespace host {

std::string runwayDesignator(double heading) {
    long n = std::lround(heading * DEG / 10.0) % 36;
    if (n <= 0) n += 36;
    char s[4];
    std::snprintf(s, sizeof s, "%02ld", n);
    return s;
}

bool findRunway(const Base& base, const std::string& designator, LandingTarget* out) {
    for (const Runway& r : base.runways) {
        for (int reversed = 0; reversed < 2; ++reversed) {
            const double heading = reversed ? std::fmod(r.heading + PI, PI2) : r.heading;
            if (runwayDesignator(heading) != designator) continue;
            LandingTarget t;
            t.base = &base;
            t.designator = designator;
            t.lng = reversed ? r.end2Lng : r.end1Lng;
            t.lat = reversed ? r.end2Lat : r.end1Lat;
            t.heading = heading;
            t.length = r.length;
            t.width = r.width;
            *out = t;
            return true;
        }
    }
    return false;
}

double surfaceDistance(double lng1, double lat1, double lng2, double lat2, double radius) {
    // The haversine form keeps short distances accurate.
    const double a = std::sin(0.5 * (lat2 - lat1)), b = std::sin(0.5 * (lng2 - lng1));
    const double h = a * a + std::cos(lat1) * std::cos(lat2) * b * b;
    return 2.0 * radius * std::asin(std::sqrt(h > 1.0 ? 1.0 : h));
}

RunwayOffset runwayOffset(const LandingTarget& t, double lng, double lat, double radius) {
    // East and north of the threshold in its tangent plane: a runway is a
    // few kilometres long, so the plane's error stays far below a metre.
    double dl = std::remainder(lng - t.lng, PI2);
    const double east = dl * radius * std::cos(t.lat), north = (lat - t.lat) * radius;
    const double s = std::sin(t.heading), c = std::cos(t.heading);
    RunwayOffset o;
    o.along = east * s + north * c;
    o.off = east * c - north * s;
    return o;
}

} // namespace host
