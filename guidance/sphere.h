// Places on the planet's surface: distances and bearings along great circles.
#pragma once

namespace guidance {

struct LatLon {
    double lat = 0.0, lon = 0.0; // degrees
};

// Great-circle distance (m) on a sphere of this radius.
double distanceBetween(const LatLon& a, const LatLon& b, double radius);
// Initial bearing from a to b, degrees from true north, 0..360.
double bearingTo(const LatLon& a, const LatLon& b);
// The place this far (m) from a along a bearing (degrees).
LatLon travel(const LatLon& a, double bearing, double distance, double radius);
// The shortest signed difference a - b of two angles in degrees.
double angleDifference(double a, double b);

// A piecewise-linear schedule: y at the points' x, held beyond the ends.
struct Point {
    double x, y;
};
template <unsigned N> double schedule(const Point (&points)[N], double x) {
    if (x <= points[0].x) return points[0].y;
    for (unsigned i = 1; i < N; ++i)
        if (x < points[i].x) {
            const double f = (x - points[i - 1].x) / (points[i].x - points[i - 1].x);
            return points[i - 1].y + f * (points[i].y - points[i - 1].y);
        }
    return points[N - 1].y;
}

} // namespace guidance
