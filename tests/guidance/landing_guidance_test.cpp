// The landing guidance on given readings: which way it turns, how it meets
// the glide slope, when it hands over from phase to phase, and the gear and
// brakes it calls for.
#include <gtest/gtest.h>

#include <cmath>

#include "guidance/landing_guidance.h"

using guidance::Inputs;
using guidance::LandingGuidance;
using guidance::Phase;
using guidance::Readings;

namespace {

// Gliding at 120 m/s down the 20 degree slope on the centreline of a runway
// heading 150, 5 km before the threshold.
Readings onTheSlope() {
    Readings r;
    r.runwayHeading = 150.0;
    r.track = 150.0;
    r.along = -5000.0;
    r.alt = (5000.0 - 1500.0) * std::tan(20.0 * M_PI / 180.0);
    r.groundspeed = 120.0 * std::cos(20.0 * M_PI / 180.0);
    r.vspeed = -120.0 * std::sin(20.0 * M_PI / 180.0);
    r.dt = 0.02;
    return r;
}

} // namespace

TEST(LandingGuidance, TurnsOntoTheCentrelineFromEitherSide) {
    struct Case {
        const char* what;
        double runway, off, track;
        int bankSign; // + left wing down: a turn to the left
    };
    const Case cases[] = {
        {"on it, aligned", 150.0, 0.0, 150.0, 0},
        {"right of it", 150.0, 800.0, 150.0, +1},
        {"left of it", 150.0, -800.0, 150.0, -1},
        {"on it, heading right of it", 150.0, 0.0, 160.0, +1},
        {"on it, heading left of it", 150.0, 0.0, 140.0, -1},
        {"heading left of north, runway 01", 5.0, 0.0, 355.0, -1},
        {"heading right of north, runway 36", 355.0, 0.0, 5.0, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LandingGuidance g;
        g.engage();
        Readings r = onTheSlope();
        r.runwayHeading = c.runway;
        r.off = c.off;
        r.track = c.track;
        const Inputs in = g.step(r);
        ASSERT_TRUE(in.holdBank);
        EXPECT_EQ(in.bank > 0.5 ? 1 : in.bank < -0.5 ? -1 : 0, c.bankSign) << in.bank;
        EXPECT_LE(std::fabs(in.bank), 35.0);
    }
}

TEST(LandingGuidance, AboveTheSlopeItPushesBelowItPulls) {
    LandingGuidance g;
    g.engage();
    Readings r = onTheSlope();
    const double onSlope = g.step(r).aoa;
    r.alt += 300.0;
    const double above = g.step(r).aoa;
    r.alt -= 600.0;
    const double below = g.step(r).aoa;
    EXPECT_LT(above, onSlope);
    EXPECT_GT(below, onSlope);
    for (double aoa : {onSlope, above, below}) {
        EXPECT_GE(aoa, 0.0);
        EXPECT_LE(aoa, 14.0);
    }
}

TEST(LandingGuidance, PhasesHandOverGearAndBrakesComeOnce) {
    LandingGuidance g;
    g.engage();
    Readings r = onTheSlope();
    EXPECT_EQ(g.phase(), Phase::Approach);
    r.alt = 700.0;
    EXPECT_FALSE(g.step(r).gearDown);
    r.alt = 590.0;
    EXPECT_TRUE(g.step(r).gearDown) << "below 600 m";
    EXPECT_FALSE(g.step(r).gearDown) << "once";
    EXPECT_EQ(g.phase(), Phase::Approach);
    // The flare starts where the height is what the sink rate covers in 7 s.
    r.vspeed = -40.0;
    r.alt = 290.0;
    g.step(r);
    EXPECT_EQ(g.phase(), Phase::Approach);
    r.alt = 270.0;
    Inputs in = g.step(r);
    EXPECT_EQ(g.phase(), Phase::Flare);
    EXPECT_TRUE(in.holdAoa);
    // Sinking faster than the height allows: more angle of attack. Each
    // reading is held for a frame first, so that the sink rate is steady.
    r.alt = 20.0;
    r.vspeed = -10.0;
    g.step(r);
    const double hard = g.step(r).aoa;
    r.vspeed = -2.0;
    g.step(r);
    const double soft = g.step(r).aoa;
    EXPECT_GT(hard, soft);
    EXPECT_EQ(g.step(r).bank, 0.0) << "wings level near the ground";
    r.landed = true;
    in = g.step(r);
    EXPECT_EQ(g.phase(), Phase::Rollout);
    EXPECT_FALSE(in.holdAoa) << "nose down: the stick let go";
    EXPECT_TRUE(in.wheelBrakes);
    r.groundspeed = 0.0;
    g.step(r);
    EXPECT_EQ(g.phase(), Phase::Done);
}
