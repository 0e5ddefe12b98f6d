// A runway to land on, named as pilots name it: the base and the runway's
// designator, its landing heading in tens of degrees ("22"). Every runway can
// be landed on from both ends. Distances are measured along the planet's
// surface from the landing threshold.
#pragma once

#include <string>

#include "host/world/object.h"

namespace host {

struct LandingTarget {
    const Base* base = nullptr;
    std::string designator;
    double lng = 0.0, lat = 0.0; // the landing threshold, radians
    double heading = 0.0;        // the landing direction, radians from true north
    double length = 0.0, width = 0.0;
    bool valid() const { return base != nullptr; }
};

// "01" to "36": the heading (radians from north) in tens of degrees.
std::string runwayDesignator(double heading);

// The runway of a base with this designator, landed on towards its heading;
// false when the base has none.
bool findRunway(const Base& base, const std::string& designator, LandingTarget* out);

// Great-circle distance (m) between two places on a sphere of this radius.
double surfaceDistance(double lng1, double lat1, double lng2, double lat2, double radius);

// A place relative to the target: metres past the threshold along the landing
// direction, and from the centreline, positive to the right.
struct RunwayOffset {
    double along = 0.0, off = 0.0;
};
RunwayOffset runwayOffset(const LandingTarget& t, double lng, double lat, double radius);

} // namespace host
