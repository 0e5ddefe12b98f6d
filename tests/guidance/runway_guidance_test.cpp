// The guidance home on given readings: the phase it starts in, the waits and
// hand-overs between the phases, and the terminal area's turns, S-turns and
// speed brake.
#include <gtest/gtest.h>

#include <cmath>

#include "guidance/runway_guidance.h"
#include "guidance/sphere.h"

using guidance::Inputs;
using guidance::Phase;
using guidance::Readings;
using guidance::RunwayGuidance;
using guidance::TerminalGuidance;

namespace {

// Runway 15 at Cape Meridian, and a place along its extended centreline.
Readings nearTheRunway(double before, double off, double alt, double speed, double mach) {
    Readings r;
    r.thresholdLat = 28.6326;
    r.thresholdLon = -80.7069;
    r.runwayHeading = 148.7;
    const guidance::LatLon onLine = guidance::travel({r.thresholdLat, r.thresholdLon},
                                                     r.runwayHeading + 180.0, before, 6371010.0);
    const guidance::LatLon p = guidance::travel(onLine, r.runwayHeading + 90.0, off, 6371010.0);
    r.lat = p.lat;
    r.lon = p.lon;
    r.along = -before;
    r.off = off;
    r.alt = alt;
    r.radius = 6371010.0 + alt;
    r.airspeed = r.groundspeed = r.orbitalSpeed = speed;
    r.mach = mach;
    r.dynp = 0.5 * 0.4 * speed * speed;
    r.vspeed = -0.2 * speed;
    r.track = r.runwayHeading;
    r.gravity = 9.8;
    r.periapsis = -1.0e6;
    r.drag = 3.0;
    r.lift = 9.0;
    r.dt = 0.02;
    return r;
}

} // namespace

TEST(RunwayGuidance, StartsInThePhaseTheStateCallsFor) {
    struct Case {
        const char* what;
        Readings r;
        Phase phase;
    };
    Readings climbing = nearTheRunway(4.0e6, 0.0, 110000.0, 7500.0, 22.0);
    climbing.vspeed = 15.0;
    Readings orbiting = nearTheRunway(8.0e6, 0.0, 190000.0, 7800.0, 0.0);
    orbiting.periapsis = 170000.0;
    const Case cases[] = {
        {"climbing through the top of the air", climbing, Phase::Coast},
        {"in orbit", orbiting, Phase::Coast},
        {"deep in the entry", nearTheRunway(3.0e6, 0.0, 70000.0, 6500.0, 21.0), Phase::Entry},
        {"supersonic, far out", nearTheRunway(120000.0, 5000.0, 25000.0, 600.0, 2.0),
         Phase::Terminal},
        {"subsonic, far out", nearTheRunway(60000.0, 0.0, 15000.0, 200.0, 0.65), Phase::Terminal},
        {"on the way in, 25 km out", nearTheRunway(25000.0, 500.0, 9000.0, 180.0, 0.6),
         Phase::Approach},
    };
    for (const Case& c : cases) {
        RunwayGuidance g;
        g.engage(c.r);
        EXPECT_EQ(g.phase(), c.phase) << c.what;
    }
}

TEST(RunwayGuidance, WaitsInOrbitAndEntersOnlyWhenComingDownForGood) {
    RunwayGuidance g;
    Readings r = nearTheRunway(4.0e6, 0.0, 110000.0, 7500.0, 22.0);
    r.vspeed = 15.0;
    g.engage(r);
    EXPECT_FALSE(g.step(r).holdAoa) << "the script flies the ascent";
    // Over the top of the air, then down through it on an orbit that stays up.
    r.alt = 190000.0;
    r.periapsis = 170000.0;
    g.step(r);
    r.alt = 119000.0;
    r.vspeed = -20.0;
    g.step(r);
    EXPECT_EQ(g.phase(), Phase::Coast) << "a periapsis above the air is no entry";
    // After the deorbit burn the periapsis lies below the ground.
    r.periapsis = -60000.0;
    const Inputs in = g.step(r);
    EXPECT_EQ(g.phase(), Phase::Entry);
    EXPECT_TRUE(in.holdAoa && in.holdBank);
    // Through the phases to the approach.
    r.mach = 2.4;
    r.airspeed = 700.0;
    g.step(r);
    EXPECT_EQ(g.phase(), Phase::Terminal);
    r = nearTheRunway(29000.0, 1000.0, 9000.0, 180.0, 0.6);
    g.step(r);
    EXPECT_EQ(g.phase(), Phase::Approach);
}

TEST(TerminalGuidance, TurnsTowardsTheCentrelineAndWeavesOffExcessEnergy) {
    // Off to the right of the centreline, heading along it: turn left.
    TerminalGuidance g;
    g.engage(4000.0);
    Readings r = nearTheRunway(100000.0, 8000.0, 14000.0, 300.0, 0.95);
    EXPECT_GT(g.step(r).bank, 0.0);
    r.off = -8000.0;
    EXPECT_LT(g.step(r).bank, 0.0);

    // On the centreline with energy to spare: S-turns either side of the
    // course, and the speed brake out.
    TerminalGuidance high;
    high.engage(4000.0);
    Readings h = nearTheRunway(60000.0, 0.0, 25000.0, 400.0, 1.3);
    h.dynp = 4000.0;
    Inputs in = high.step(h);
    EXPECT_GT(high.energyExcess(), 0.0);
    EXPECT_TRUE(in.speedBrakes);
    EXPECT_GT(std::fabs(in.bank), 20.0) << "an S-turn";
    const double first = in.bank;
    // Once the track has swung out to the S-turn's side, it turns back.
    h.track = h.runwayHeading + (first > 0.0 ? -50.0 : 50.0);
    in = high.step(h);
    EXPECT_LT(in.bank * first, 0.0);

    // Short of energy: straight on, brake in.
    TerminalGuidance low;
    low.engage(4000.0);
    Readings l = nearTheRunway(90000.0, 0.0, 6000.0, 150.0, 0.5);
    in = low.step(l);
    EXPECT_LT(low.energyExcess(), 0.0);
    EXPECT_FALSE(in.speedBrakes);
    EXPECT_LT(std::fabs(in.bank), 1.0);
    EXPECT_EQ(in.reactionControl, -1) << "the control surfaces fly the terminal area";
}

TEST(TerminalGuidance, NosesDownWhenTheDynamicPressureSagsAboveMachOne) {
    const auto aoaAt = [](double dynp, double mach) {
        TerminalGuidance g;
        g.engage(5000.0);
        Readings r = nearTheRunway(80000.0, 0.0, 20000.0, 400.0, mach);
        r.dynp = dynp;
        return g.step(r).aoa;
    };
    EXPECT_LT(aoaAt(2500.0, 1.4), aoaAt(4800.0, 1.4));
    EXPECT_EQ(aoaAt(2500.0, 0.8), aoaAt(4800.0, 0.8)) << "subsonic the floor no longer holds";
}
