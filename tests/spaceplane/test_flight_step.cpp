// The flight step's own rules: the low-speed start, the deorbit burn with its
// hold and thrust termination, the entry shield's altitude window and the
// first-frame tank top-up.
#include "test_flight_fixture.h"

using namespace sptest;

namespace {

// The limit lies above 4499 and at or below 4500 m/s. A slow start makes the upper stage a vessel
// of its own, "Q1-Chariot", and moves the configuration from 0 to 1, with the deorbit motors
// already burning at the end of that same frame.
TEST(LowSpeedStart, ASlowFirstFrameDropsTheUpperStageAndHoldsTheDeorbitBurn) {
    struct Case {
        double speed;
        bool slow;
    } cases[] = {{4000.0, true}, {4499.0, true}, {4500.0, false}, {6000.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "QuorvelWChariot");
        Quorvel* q = quorvelOf(v);
        placeAbove(v, 300000.0, c.speed); // above the air: nothing slows it down
        sim.frames(1);
        EXPECT_EQ(q->lowSpeedStart, c.slow);
        EXPECT_TRUE(q->startSpeedChecked);
        // The fast cases end here, because no separated stage exists for the checks below.
        if (!c.slow) {
            EXPECT_EQ(q->configuration, 0);
            EXPECT_EQ(vesselNamed(sim.world, "Q1-Chariot"), nullptr);
            continue;
        }
        EXPECT_EQ(q->configuration, 1);
        ASSERT_NE(vesselNamed(sim.world, "Q1-Chariot"), nullptr);
        EXPECT_EQ(mainLevel(v), 1.0);
        EXPECT_TRUE(q->deorbitFired);
        // Held at full every frame, even against the pilot.
        v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 0.3);
        // The frame has to overwrite the 0.3 set just before it, so the hold is renewed after
        // firing and not applied once.
        sim.frames(1);
        EXPECT_EQ(mainLevel(v), 1.0);
    }
}

// The first frame sees 7000 m/s and settles the question. The later 3000 m/s would count as slow
// in a first frame, but must change nothing now.
TEST(LowSpeedStart, IsDecidedOnlyInTheFirstFrame) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    Quorvel* q = quorvelOf(v);
    placeAbove(v, 100000.0, 7000.0);
    sim.frames(1);
    placeAbove(v, 100000.0, 3000.0);
    sim.frames(2);
    EXPECT_FALSE(q->lowSpeedStart);
    EXPECT_EQ(q->configuration, 0);
}

// The comparison is strict: 0.05 is left as the pilot set it, while 0.06 counts as fired and is
// raised to 1.0 within the same frame.
TEST(DeorbitBurn, CountsAsFiredAboveFivePercentAndIsThenHeldAtFull) {
    struct Case {
        double level;
        bool fired;
    } cases[] = {{0.0, false}, {0.05, false}, {0.06, true}, {1.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
        Quorvel* q = quorvelOf(v);
        // This frame passes with the motors untouched, so the first-frame rules are over before
        // the level under test is set.
        sim.frames(1);
        v->iface->SetThrusterGroupLevel(THGROUP_MAIN, c.level);
        sim.frames(1);
        EXPECT_EQ(q->deorbitFired, c.fired);
        EXPECT_NEAR(mainLevel(v), c.fired ? 1.0 : c.level, 1e-12);
        EXPECT_FALSE(q->thrustTerminated);
    }
}

// The main thrusters' exhaust streams, in thruster order.
std::vector<const host::Stream*> mainStreams(const host::Vessel* v, const Quorvel* q) {
    std::vector<const host::Stream*> out;
    // Looping over the thrusters on the outside gives the result thruster order, whatever order
    // the streams were created in. A thruster with two streams would appear twice and shift the
    // later indices, so callers check the size before they index.
    for (int i = 0; i < 4; ++i)
        for (const auto& s : v->streams)
            if (s->thruster == reinterpret_cast<host::Thruster*>(q->mainThrusters[i]))
                out.push_back(s.get());
    return out;
}

size_t mainFlames(const host::Vessel* v, const Quorvel* q) {
    size_t n = 0;
    for (const auto& e : v->exhausts)
        for (int i = 0; i < 4; ++i)
            if (e->thruster == reinterpret_cast<host::Thruster*>(q->mainThrusters[i])) ++n;
    return n;
}

// Level zero has two meanings: before firing it is just an idle motor, after firing it is the
// signal to terminate. The test therefore fires first, then cuts.
TEST(DeorbitBurn, ALevelOfZeroAfterFiringTerminatesTheThrust) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
    Quorvel* q = quorvelOf(v);
    sim.frames(1);
    ASSERT_EQ(mainFlames(v, q), 4u);
    ASSERT_EQ(mainStreams(v, q).size(), 4u);
    v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
    sim.frames(1);
    ASSERT_TRUE(q->deorbitFired);
    // Counted after ignition, so that earlier plays of wave 24 are in the baseline and the
    // termination must add exactly one.
    const size_t soundsBefore = soundEvents(sim.world, "Q1", "play", 24);

    // The pilot cuts the motors: the next frame terminates the burn.
    v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 0.0);
    sim.frames(1);
    EXPECT_TRUE(q->thrustTerminated);
    EXPECT_EQ(mainFlames(v, q), 0u);
    // The count stays at four, so only the parameters checked below tell these streams from those
    // of the normal burn.
    const std::vector<const host::Stream*> faint = mainStreams(v, q);
    ASSERT_EQ(faint.size(), 4u);
    // One position for each main thruster, in the order in which mainStreams returns them.
    const VECTOR3 at[4] = {{{-0.271, -0.136, -2.8}},
                           {{0.271, -0.136, -2.8}},
                           {{-0.271, -0.688, -2.8}},
                           {{0.271, -0.688, -2.8}}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const host::Stream& s = *faint[i];
        EXPECT_TRUE(s.ownPos);
        EXPECT_TRUE(sameVec(s.pos, at[i]));
        ASSERT_TRUE(s.hasParams);
        EXPECT_EQ(s.params.flags, 0u);
        EXPECT_EQ(s.params.srcsize, 0.5);
        EXPECT_EQ(s.params.srcrate, 1.0);
        EXPECT_EQ(s.params.v0, 100.0);
        EXPECT_EQ(s.params.srcspread, 0.0);
        EXPECT_EQ(s.params.lifetime, 0.1);
        EXPECT_EQ(s.params.growthrate, 50.0);
        EXPECT_EQ(s.params.atmslowdown, 0.0);
        EXPECT_EQ(s.params.ltype, PARTICLESTREAMSPEC::EMISSIVE);
        EXPECT_EQ(s.params.levelmap, PARTICLESTREAMSPEC::LVL_FLAT);
        EXPECT_EQ(s.params.lmin, 1.0);
        EXPECT_EQ(s.params.lmax, 1.0);
        EXPECT_EQ(s.params.atmsmap, PARTICLESTREAMSPEC::ATM_FLAT);
        EXPECT_EQ(s.params.amin, 0.3);
        EXPECT_EQ(s.params.amax, 0.3);
        const host::Thruster* t = s.thruster;
        EXPECT_DOUBLE_EQ(t->isp0, 25.9965);
        EXPECT_DOUBLE_EQ(t->max0, 444.8835);
    }
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), soundsBefore + 1);

    // The burn goes on at full level with the same propellant flow as before.
    EXPECT_EQ(mainLevel(v), 1.0);
    const double before = v->iface->GetPropellantMass(q->deorbitTank);
    // Ten frames make 0.2 s. Each motor uses 444.8835 / 25.9965 = 17.113 kg/s, the four together
    // 68.45 kg/s, so about 13.69 kg must leave the tank.
    sim.frames(10);
    const double flow = 4 * 444.8835 / 25.9965; // kg/s, that of the full-thrust burn
    EXPECT_NEAR(before - v->iface->GetPropellantMass(q->deorbitTank), flow * 0.2, 1e-6);
    // The ten further frames must not repeat the termination, which would show as extra streams
    // here or another sound below.
    EXPECT_EQ(mainStreams(v, q).size(), 4u);
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), soundsBefore + 1);
}

// Every main thruster runs at the burnt-out thrust and impulse.
void expectBurntOut(const host::Vessel* v, const Quorvel* q) {
    EXPECT_EQ(mainFlames(v, q), 0u);
    EXPECT_EQ(mainStreams(v, q).size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const host::Thruster* t = reinterpret_cast<const host::Thruster*>(q->mainThrusters[i]);
        // A failed ASSERT leaves only this helper, before the null pointer is read; the calling
        // test carries on.
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->isp0, 25.9965);
        EXPECT_DOUBLE_EQ(t->max0, 444.8835);
    }
}

TEST(DeorbitBurn, ATerminatedBurnStaysTerminatedThroughRebuildsAndReloads) {
    // Only this text passes from the first simulation to the second, so the terminated state found
    // there must come from the scenario.
    std::string saved;
    {
        Sim sim;
        host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
        Quorvel* q = quorvelOf(v);
        sim.frames(1);
        v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
        sim.frames(1);
        v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 0.0);
        sim.frames(1);
        ASSERT_TRUE(q->thrustTerminated);
        const size_t sounds = soundEvents(sim.world, "Q1", "play", 24);

        // A rebuild of the stack (as a new visual or a message brings) keeps the
        // motors burnt out, and the termination sound is not played again.
        v->iface2()->clbkVisualCreated(nullptr, 1);
        // Checked before a frame runs as well as after one: the rebuild itself has to restore the
        // burnt-out motors, not the next flight step.
        expectBurntOut(v, q);
        sim.frames(1);
        expectBurntOut(v, q);
        EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), sounds);
        saved = host::scenarioText(sim.world);
    }
    Sim sim;
    host::loadScenarioText(sim.world, saved, "saved.scn");
    host::Vessel* v = sim.world.findVessel("Q1");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    // No frame has run since loading, so the flag and the motors are already restored by the load.
    EXPECT_TRUE(q->thrustTerminated);
    expectBurntOut(v, q);
    sim.frames(2);
    expectBurntOut(v, q);
    EXPECT_EQ(mainLevel(v), 1.0);
}

// Without the condition that the motors have fired, every idle deorbit stack would be terminated
// at once.
TEST(DeorbitBurn, AnUnfiredStackAtLevelZeroIsNotTerminated) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
    Quorvel* q = quorvelOf(v);
    sim.frames(3);
    EXPECT_FALSE(q->thrustTerminated);
    EXPECT_EQ(mainFlames(v, q), 4u);
}

struct ShieldCase {
    const char* cls;
    double mach, pressure;
    bool goes;
};

// The failing rows each break one condition: Mach just over 6, pressure just under 100 Pa, a stage
// still attached, or no shield to lose.
TEST(EntryShield, GoesOnlyAloneBelowMach6AndAbove100Pa) {
    const ShieldCase cases[] = {
        {"Quorvel", 5.9, 150.0, true},          {"Quorvel", 6.001, 150.0, false},
        {"Quorvel", 5.9, 99.9, false},          {"Quorvel", 0.5, 90000.0, true},
        {"QuorvelWDeorbit", 5.9, 150.0, false}, {"QuorvelWCentaur", 5.9, 150.0, false},
        {"QuorvelNoShield", 5.9, 150.0, false},
    };
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.mach) + " " +
                     std::to_string(c.pressure));
        Sim sim(true, 0.001);
        host::Vessel* v = sim.create("Q1", c.cls);
        Quorvel* q = quorvelOf(v);
        // Mach 5.9 is only about 2000 m/s, which the low-speed rule would take as a slow start.
        q->startSpeedChecked = true; // keep the launch stack on its stage
        // Read before the frame, because a spaceplane that starts without a shield must keep
        // shieldGone set although no shield vessel appears.
        const bool hadShield = !q->shieldGone;
        // The altitude comes first, since the speed for a Mach number depends on the temperature
        // there.
        const double alt = altitudeForPressure(c.pressure);
        placeAbove(v, alt, speedForMach(alt, c.mach));
        sim.frames(1);
        // The frame moves the vessel, so the premise is checked again afterwards. The tolerances
        // keep each case on its side of the limit: 99.9 Pa plus 0.1 % is 99.9999 Pa, and Mach
        // 6.001 less 0.0001 is 6.0009.
        ASSERT_NEAR(v->iface->GetAtmPressure(), c.pressure, c.pressure * 1e-3);
        ASSERT_NEAR(v->iface->GetMachNumber(), c.mach, 1e-4);
        EXPECT_EQ(vesselNamed(sim.world, "Q1-Shield") != nullptr, c.goes);
        EXPECT_EQ(q->shieldGone, c.goes || !hadShield);
    }
}

struct TankCase {
    double deorbit, own;
    bool refilled;
};

// Dry means nearly empty, not zero: 1.0 and 1.09 still count, 1.1 does not. One tank at 1.1 is
// enough to prevent the refill of both.
TEST(FirstFrame, RefillsADeorbitStackOnlyWhenBothTanksAreDry) {
    const TankCase cases[] = {
        {0.0, 0.0, true},  {1.0, 1.09, true},   {1.1, 0.0, false},
        {0.0, 1.1, false}, {500.0, 0.0, false}, {0.0, 150.0, false},
    };
    for (const TankCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.deorbit) + " " + std::to_string(c.own));
        Sim sim;
        host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
        Quorvel* q = quorvelOf(v);
        // The masses must be set before the first frame, the only one in which the rule applies.
        v->iface->SetPropellantMass(q->deorbitTank, c.deorbit);
        v->iface->SetPropellantMass(q->rcsTank, c.own);
        sim.frames(1);
        EXPECT_EQ(v->iface->GetPropellantMass(q->deorbitTank), c.refilled ? 1040.0 : c.deorbit);
        EXPECT_EQ(v->iface->GetPropellantMass(q->rcsTank), c.refilled ? 200.0 : c.own);
        // The flag is cleared whether or not the tanks were refilled, so a stack gets no second
        // chance later.
        EXPECT_FALSE(q->firstStep);
    }
    // After the first frame dry tanks stay dry.
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
    Quorvel* q = quorvelOf(v);
    sim.frames(1);
    v->iface->SetPropellantMass(q->deorbitTank, 0.0);
    v->iface->SetPropellantMass(q->rcsTank, 0.0);
    // Two empty tanks would be refilled in a first frame, as in the first row above; here they
    // must stay at zero.
    sim.frames(2);
    EXPECT_EQ(v->iface->GetPropellantMass(q->deorbitTank), 0.0);
    EXPECT_EQ(v->iface->GetPropellantMass(q->rcsTank), 0.0);
}

} // namespace
