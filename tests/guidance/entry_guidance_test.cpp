// The entry guidance on given readings: the drag plan against the range to
// go, the bank's size against the drag, its reversals against the heading
// error, and when the thrusters hand over to the control surfaces.
#include <gtest/gtest.h>

#include <cmath>

#include "guidance/entry_guidance.h"

using guidance::EntryGuidance;
using guidance::Inputs;
using guidance::Readings;

namespace {

// Gliding at Mach 20, 65 km up, heading east, drag and lift as the glide gives them.
Readings gliding() {
    Readings r;
    r.alt = 65000.0;
    r.radius = 6371010.0 + r.alt;
    r.airspeed = r.orbitalSpeed = 6000.0;
    r.mach = 20.0;
    r.dynp = 3000.0;
    r.gravity = 9.6;
    r.drag = 4.0;
    r.lift = 8.0;
    r.track = 90.0;
    r.dt = 0.2;
    return r;
}

} // namespace

TEST(EntryGuidance, MoreRangeToGoAsksForLessDrag) {
    // The plan flies down to the terminal area's speed: from there, nothing left.
    EXPECT_EQ(EntryGuidance::predictedRange(700.0, 5.0), 0.0);
    double last = INFINITY;
    for (double d0 : {1.0, 2.0, 4.0, 6.0}) {
        const double range = EntryGuidance::predictedRange(7000.0, d0);
        EXPECT_LT(range, last) << "more drag, less range: " << d0;
        last = range;
        // The plan for that range is the drag that flies it, where the
        // glide can fly it at all.
        const double back = EntryGuidance::planFor(7000.0, range);
        EXPECT_NEAR(EntryGuidance::predictedRange(7000.0, back), range, 0.01 * range) << d0;
    }
    EXPECT_GT(EntryGuidance::planFor(7000.0, 4.0e6), EntryGuidance::planFor(7000.0, 8.0e6));
}

TEST(EntryGuidance, BanksMoreWhenTheDragIsShortOfTheReferenceAndLevelsAboveTheAir) {
    // The same state with a range to go that asks for more and for less drag.
    const auto bankFor = [](double drag, double range) {
        EntryGuidance g;
        g.engage();
        Readings r = gliding();
        r.drag = drag;
        r.lift = 2.0 * drag;
        return std::fabs(g.step(r, range, 90.0).bank);
    };
    const double wanted = EntryGuidance::planFor(6000.0, 3.0e6);
    EXPECT_GT(bankFor(0.5 * wanted, 3.0e6), bankFor(1.5 * wanted, 3.0e6))
        << "too high (too little drag): less of the lift upwards";

    // At the entry interface the drag is far below any plan: the lift is
    // turned as far aside as the bank limit allows, to get down into the air.
    EntryGuidance g;
    g.engage();
    Readings top = gliding();
    top.alt = 119000.0;
    top.drag = 0.005;
    top.lift = 0.01;
    top.dynp = 1.0;
    top.vspeed = -100.0;
    top.orbitalSpeed = top.airspeed = 7500.0;
    const Inputs in = g.step(top, 7.0e6, 90.0);
    EXPECT_TRUE(in.holdAoa && in.holdBank);
    EXPECT_GT(std::fabs(in.bank), 75.0);
    EXPECT_LT(std::fabs(in.bank), 90.0) << "never lift down";
    EXPECT_GT(in.aoa, 20.0) << "the hypersonic angle of attack";
}

TEST(EntryGuidance, ReversesTheBankWhenTheHeadingErrorLeavesTheDeadband) {
    EntryGuidance g;
    g.engage();
    Readings r = gliding();
    // The target a little to the right: the first bank is to the right
    // (right wing down, negative).
    EXPECT_LT(g.step(r, 3.0e6, 95.0).bank, 0.0);
    EXPECT_EQ(g.side(), -1);
    struct Step {
        double bearing; // of the target; the track stays at 90
        int side;
    };
    const Step steps[] = {
        {88.0, -1}, // left of the track but inside the deadband: keeps turning right
        {75.0, +1}, // out of it: reverses to the left
        {80.0, +1},
        {105.0, -1}, // and back again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bearing);
        const Inputs in = g.step(r, 3.0e6, s.bearing);
        EXPECT_EQ(g.side(), s.side);
        EXPECT_EQ(in.bank > 0.0 ? 1 : -1, s.side);
    }
    // Slower, the deadband is narrower: the same 8 degree error reverses.
    EntryGuidance slow;
    slow.engage();
    r.airspeed = r.orbitalSpeed = 1000.0;
    r.mach = 3.2;
    slow.step(r, 2.0e5, 95.0);
    slow.step(r, 2.0e5, 82.0);
    EXPECT_EQ(slow.side(), +1);
}

TEST(EntryGuidance, TheThrustersGoOffOnceTheAirCarriesTheControlSurfaces) {
    struct Case {
        double dynp;
        int rcs;
    };
    const Case cases[] = {{500.0, +1}, {1500.0, 0}, {2500.0, -1}};
    for (const Case& c : cases) {
        EntryGuidance g;
        g.engage();
        Readings r = gliding();
        r.dynp = c.dynp;
        EXPECT_EQ(g.step(r, 3.0e6, 90.0).reactionControl, c.rcs) << c.dynp;
    }
    Readings end = gliding();
    end.mach = 2.4;
    EXPECT_TRUE(EntryGuidance::over(end));
    EXPECT_FALSE(EntryGuidance::over(gliding()));
}
