// The test pilot's stick for what its instruments show: each held axis
// pushes towards its target and against its rotation; axes not held stay
// centred.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/test_pilot.h"

namespace {

// The nonzero dynp makes these readings count as being in the air. A test that wants vacuum must
// set it back to 0, which turns off both the sideslip correction and the trimming.
runner::Instruments level() {
    runner::Instruments in;
    in.dynp = 5000.0;
    return in;
}

} // namespace

TEST(TestPilot, EachHeldAxisPushesTowardsItsTargetAndDampsItsRate) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the setup lambdas capture nothing; the pilot
        // to prepare comes in as the argument.
        void (*setup)(runner::TestPilot&);
        runner::Instruments in;
        int pitch, yaw, bank; // expected sign of each stick axis
    };
    auto in = [](auto change) {
        runner::Instruments i = level();
        change(i);
        return i;
    };
    // The rows also fix the sign conventions. A positive bank angle is left wing down and a
    // positive bank stick reduces it, so bankRate counts positive while the angle falls. Across
    // 180 the short way counts: held 170 at -170 is a difference of 340, which wraps to -20 and so
    // needs +1, where the unwrapped difference would give -1.
    const Case cases[] = {
        {"nose below the held pitch", [](runner::TestPilot& p) { p.holdPitch(10); },
         in([](runner::Instruments& i) { i.pitch = 0; }), +1, 0, 0},
        {"nose above the held pitch", [](runner::TestPilot& p) { p.holdPitch(10); },
         in([](runner::Instruments& i) { i.pitch = 20; }), -1, 0, 0},
        {"on the pitch but rising", [](runner::TestPilot& p) { p.holdPitch(10); },
         in([](runner::Instruments& i) { i.pitch = 10, i.pitchRate = 2; }), -1, 0, 0},
        {"angle of attack below target, pitch ignored", [](runner::TestPilot& p) { p.holdAoa(40); },
         in([](runner::Instruments& i) { i.aoa = 30, i.pitch = 60; }), +1, 0, 0},
        {"left wing down, held level", [](runner::TestPilot& p) { p.holdBank(0); },
         in([](runner::Instruments& i) { i.bank = 20; }), 0, 0, +1},
        {"right wing down, held level", [](runner::TestPilot& p) { p.holdBank(0); },
         in([](runner::Instruments& i) { i.bank = -20; }), 0, 0, -1},
        {"bank held across 180", [](runner::TestPilot& p) { p.holdBank(170); },
         in([](runner::Instruments& i) { i.bank = -170; }), 0, 0, +1},
        {"on the bank but rolling right", [](runner::TestPilot& p) { p.holdBank(30); },
         in([](runner::Instruments& i) { i.bank = 30, i.bankRate = 3; }), 0, 0, -1},
        {"yawing left is damped", [](runner::TestPilot& p) { p.holdBank(0); },
         in([](runner::Instruments& i) { i.yawRate = 2; }), 0, +1, 0},
        {"sideslip in the air", [](runner::TestPilot& p) { p.holdBank(0); },
         in([](runner::Instruments& i) { i.slip = 5; }), 0, -1, 0},
        {"no sideslip correction in vacuum", [](runner::TestPilot& p) { p.holdBank(0); },
         in([](runner::Instruments& i) { i.slip = 5, i.dynp = 0; }), 0, 0, 0},
        {"released", [](runner::TestPilot& p) { p.holdAoa(40), p.holdBank(30), p.release(); },
         in([](runner::Instruments& i) { i.aoa = 0, i.bank = 0, i.yawRate = 5; }), 0, 0, 0},
    };
    // Anything within 1e-12 of zero counts as centred, so rounding residue does not fail a row
    // that expects 0.
    auto sign = [](double v) { return v > 1e-12 ? 1 : (v < -1e-12 ? -1 : 0); };
    for (const Case& c : cases) {
        // A new pilot for each row, so no held axis or learned response carries over from the row
        // before.
        runner::TestPilot p;
        c.setup(p);
        const runner::Stick s = p.command(c.in, 0.02);
        EXPECT_EQ(sign(s.pitch), c.pitch) << c.what;
        EXPECT_EQ(sign(s.yaw), c.yaw) << c.what;
        EXPECT_EQ(sign(s.bank), c.bank) << c.what;
    }
}

TEST(TestPilot, StickStaysWithinItsTravel) {
    runner::TestPilot p;
    p.holdPitch(80);
    // From bank 90 to -90 is exactly half a turn, equally far both ways; the test pins the choice
    // to +1.
    p.holdBank(-90);
    runner::Instruments i = level();
    i.pitch = -80;
    i.bank = 90;
    // Yaw rate and sideslip both push the yaw stick to the negative side here, so they add up
    // instead of cancelling.
    i.yawRate = -100;
    i.slip = 45;
    const runner::Stick s = p.command(i, 0.02);
    EXPECT_DOUBLE_EQ(s.pitch, 1.0);
    EXPECT_DOUBLE_EQ(s.bank, 1.0);
    EXPECT_DOUBLE_EQ(s.yaw, -1.0);
}

TEST(TestPilot, LearnsHowHardTheStickTurnsAndSettlesWithoutChatter) {
    // A vessel turning about its pitch axis only, rates in deg/s, by a
    // stick of the given authority (deg/s^2 per unit), at frames of dt.
    const struct {
        // The pilot is never told the authority, only the readings and dt. The last case is the
        // coarsest: full stick for one 2 s frame turns the vessel by 0.5 * 20 * 2 * 2 = 40
        // degrees, more than the 30 it has to cover.
        double authority, dt;
    } cases[] = {{190.0, 0.02}, {190.0, 0.2}, {2.0, 0.02}, {2.0, 0.2}, {20.0, 2.0}};
    for (const auto& c : cases) {
        runner::TestPilot p;
        p.holdPitch(30);
        runner::Instruments in = level();
        double lastStick = 0.0;
        int flips = 0;
        for (double t = 0; t < 240; t += c.dt) {
            const runner::Stick s = p.command(in, c.dt);
            // Pitch is advanced before the rate, as it needs the rate from the start of the frame;
            // with the half-square term this is exact for a stick held constant over dt.
            in.pitch += in.pitchRate * c.dt + 0.5 * c.authority * s.pitch * c.dt * c.dt;
            in.pitchRate += c.authority * s.pitch * c.dt;
            // A flip is a change of stick sign between successive frames after 200 s. The
            // threshold on the product ignores tiny reversals, such as 0.0005 to -0.0005.
            if (t > 200 && s.pitch * lastStick < -1e-6) ++flips;
            lastStick = s.pitch;
        }
        EXPECT_NEAR(in.pitch, 30.0, 0.5) << c.authority << " " << c.dt;
        EXPECT_NEAR(in.pitchRate, 0.0, 0.1) << c.authority << " " << c.dt;
        EXPECT_LT(std::fabs(lastStick), 0.05) << c.authority << " " << c.dt;
        EXPECT_LT(flips, 3) << "settled, not chattering: " << c.authority << " " << c.dt;
    }
}

TEST(TestPilot, TrimsTheElevatorInTheAirUntilTheStickHoldsNoSteadyPitch) {
    // A nose-down moment that the elevator must hold: the vessel pitches up
    // by the stick plus the trim, less a steady pull down.
    runner::TestPilot p;
    // The vessel starts on its target and at rest, so only the steady moment disturbs it.
    p.holdAoa(20);
    runner::Instruments in = level();
    in.aoa = 20;
    constexpr double kAuthority = 20.0, kDown = 6.0, dt = 0.05; // deg/s^2
    runner::Stick s;
    double meanStick = 0.0;
    for (double t = 0; t < 120; t += dt) {
        s = p.command(in, dt);
        // Trim acts on the same scale as the stick, so balance needs stick plus trim = 6 / 20 =
        // 0.3.
        const double accel = kAuthority * (s.pitch + (s.trimming ? s.trim : 0.0)) - kDown;
        in.aoa += in.pitchRate * dt;
        in.pitchRate += accel * dt;
        // Each frame of the last 20 s weighs dt / 20 = 0.0025, and about 400 of them make a mean.
        // It is signed, so small swings around zero cancel out.
        if (t > 100) meanStick += s.pitch * dt / 20.0;
    }
    EXPECT_TRUE(s.trimming);
    EXPECT_NEAR(s.trim, kDown / kAuthority, 0.02) << "the trim carries the moment";
    EXPECT_LT(std::fabs(meanStick), 0.01) << "the stick does not";
    EXPECT_NEAR(in.aoa, 20.0, 0.2);

    // Out of the air nothing is trimmed; on target and at rest the stick is centred.
    runner::TestPilot vacuum;
    vacuum.holdAoa(20);
    runner::Instruments still = level();
    still.dynp = 0.0;
    still.aoa = 20.0;
    const runner::Stick centred = vacuum.command(still, 0.02);
    EXPECT_FALSE(centred.trimming);
    // Compared exactly, without a tolerance: with no error and no rate the command must be zero
    // itself.
    EXPECT_EQ(centred.pitch, 0.0);
    EXPECT_EQ(centred.bank, 0.0);
}
