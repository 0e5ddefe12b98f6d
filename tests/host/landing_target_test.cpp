// Runways named by their designators, from either end, and places measured
// from the landing threshold.
#include <gtest/gtest.h>

#include <cmath>

#include "host/world/landing_target.h"

namespace {

// Builds a base with one synthetic runway and checks the runway lookup and the surface geometry
// against it. findRunway fills a LandingTarget with the threshold and heading for the chosen
// direction, and runwayOffset then measures places from that target. Positions are in radians on a
// sphere of this radius, so the same value has to go into the construction and the measurements.
constexpr double kRadius = 6371010.0;

// A base with one runway from END1 to END2 at a heading (degrees), 3 km long.
host::Base baseWithRunway(double headingDeg) {
    host::Base b;
    b.name = "Strip";
    b.lng = -80.0 * RAD;
    b.lat = 28.0 * RAD;
    host::Runway r;
    r.end1Lng = b.lng;
    r.end1Lat = b.lat;
    const double h = headingDeg * RAD, length = 3000.0;
    // A degree of longitude shrinks with the cosine of the latitude, hence the extra divisor.
    // Heading 153 puts END2 about 1362 m east and 2673 m south of END1.
    r.end2Lng = b.lng + length * std::sin(h) / (kRadius * std::cos(b.lat));
    r.end2Lat = b.lat + length * std::cos(h) / kRadius;
    r.length = length;
    r.width = 60.0;
    r.heading = h;
    b.runways.push_back(r);
    return b;
}

} // namespace

TEST(LandingTarget, DesignatorsAreTheHeadingInTensOfDegrees) {
    struct Case {
        double deg;
        const char* designator;
    };
    // The cases sit on both sides of the rounding limit: 4.9 rounds to 0, which is written 36,
    // while 5.0 rounds up to 01.
    const Case cases[] = {{0.2, "36"},   {4.9, "36"},   {5.0, "01"},   {94.0, "09"},
                          {153.0, "15"}, {333.0, "33"}, {355.0, "36"}, {359.9, "36"}};
    for (const Case& c : cases)
        EXPECT_EQ(host::runwayDesignator(c.deg * RAD), c.designator) << c.deg;
}

TEST(LandingTarget, EachRunwayIsFoundFromBothEnds) {
    const host::Base b = baseWithRunway(153.0);
    host::LandingTarget t;
    ASSERT_TRUE(host::findRunway(b, "15", &t));
    // The target points at the caller's base rather than a copy, so the base must outlive it.
    EXPECT_EQ(t.base, &b);
    EXPECT_NEAR(t.heading * DEG, 153.0, 1e-9);
    EXPECT_EQ(t.lng, b.runways[0].end1Lng);
    EXPECT_EQ(t.lat, b.runways[0].end1Lat);
    ASSERT_TRUE(host::findRunway(b, "33", &t));
    EXPECT_NEAR(t.heading * DEG, 333.0, 1e-9);
    EXPECT_EQ(t.lng, b.runways[0].end2Lng) << "landing the other way starts at the far end";
    EXPECT_EQ(t.designator, "33");
    EXPECT_FALSE(host::findRunway(b, "22", &t));
    // Part of a designator is no match, although this runway has a 33.
    EXPECT_FALSE(host::findRunway(b, "3", &t));
}

TEST(LandingTarget, PlacesAreMeasuredFromTheThreshold) {
    const host::Base b = baseWithRunway(90.0); // landing east
    host::LandingTarget t;
    ASSERT_TRUE(host::findRunway(b, "09", &t));
    // Radians per metre eastward and northward at the threshold, to turn the cases' metres into
    // coordinates.
    const double perEast = 1.0 / (kRadius * std::cos(t.lat)), perNorth = 1.0 / kRadius;
    struct Case {
        const char* what;
        double east, north; // metres from the threshold
        // Off is positive to the right of the landing direction. Landing east, right is south, so
        // 20 m south gives +20 and 30 m north gives -30.
        double along, off;
    };
    const Case cases[] = {
        {"on the threshold", 0, 0, 0, 0},  {"down the runway", 1000, 0, 1000, 0},
        {"short of it", -250, 0, -250, 0}, {"right of the centreline", 400, -20, 400, 20},
        {"left of it", 400, 30, 400, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const host::RunwayOffset o =
            host::runwayOffset(t, t.lng + c.east * perEast, t.lat + c.north * perNorth, kRadius);
        EXPECT_NEAR(o.along, c.along, 0.01);
        EXPECT_NEAR(o.off, c.off, 0.01);
    }
    // The far end lies a runway's length past the threshold.
    const host::RunwayOffset end =
        host::runwayOffset(t, b.runways[0].end2Lng, b.runways[0].end2Lat, kRadius);
    EXPECT_NEAR(end.along, 3000.0, 0.01);
    EXPECT_NEAR(
        host::surfaceDistance(t.lng, t.lat, b.runways[0].end2Lng, b.runways[0].end2Lat, kRadius),
        3000.0, 0.01);
    // A degree of latitude along a meridian.
    EXPECT_NEAR(host::surfaceDistance(0.2, 0.1, 0.2, 0.1 + RAD, kRadius), kRadius * RAD, 1e-6);
}
