// Cape Meridian's runway 15 as the shipped base file lays it out: the
// threshold, the landing heading, the size, and a place relative to it.
#pragma once

#include <cmath>

namespace e2e {

constexpr double kThresholdLat = 28.6326, kThresholdLon = -80.7069;
constexpr double kHeading = 148.7188, kLength = 4606.0, kWidth = 91.0;
constexpr double kRadius = 6371010.0, kDeg = M_PI / 180.0;

// Metres past the threshold and right of the centreline.
struct Place {
    double along, off;
};

inline Place onRunway(double lon, double lat) {
    const double east = (lon - kThresholdLon) * kDeg * kRadius * std::cos(kThresholdLat * kDeg);
    const double north = (lat - kThresholdLat) * kDeg * kRadius;
    const double s = std::sin(kHeading * kDeg), c = std::cos(kHeading * kDeg);
    return {east * s + north * c, east * c - north * s};
}

} // namespace e2e
