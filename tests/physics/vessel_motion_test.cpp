// Rotation, kill-rotation, thrust and propellant, driven through the host's frames.
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/frames.h"
#include "test_util.h"
#include "world_fixture.h"

using VesselMotion = PhysicsWorld;

namespace {
const VECTOR3 kHigh = _V(6371010.0 + 1100000.0, 0, 0); // above the atmosphere, at rest
}

// Turns one axis at a time and checks both the body rates and the horizon angles. Rates take the
// sign of the level, but a positive level on axis 1 lowers the heading and one on axis 2 lowers
// the bank angle.
TEST_F(VesselMotion, AttitudeRotLevelsTurnTheVesselAsTheSignConventionsSay) {
    struct Case {
        const char* name;
        int axis;
        double level;
        double pitch, bank, heading; // expected sign of each angle's change (0: unchanged)
    };
    const Case cases[] = {
        {"pitch up", 0, 1.0, +1, 0, 0},   {"pitch down", 0, -0.5, -1, 0, 0},
        {"yaw left", 1, 1.0, 0, 0, -1},   {"yaw right", 1, -1.0, 0, 0, +1},
        {"bank right", 2, 1.0, 0, -1, 0}, {"bank left", 2, -1.0, 0, +1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the rotation of the previous one out of the measurement.
        fresh();
        // A heading of 1 rad is well away from the wrap at zero, so a plain difference of headings
        // is the true change.
        host::Vessel* v = make("P", kHigh, _V(0, 0, 0),
                               host::eulerFromRotation(attitudeAt(kHigh, 1.0, 0.0, 0.0)));
        VESSEL* vi = v->iface;
        addAttitudeThrusters(vi, 100.0);
        const double p0 = vi->GetPitch(), b0 = vi->GetBank(), h0 = vi->GetYaw();
        vi->SetAttitudeRotLevel(c.axis, c.level);
        // Starting level and falling straight down from rest, the vessel keeps the same horizon,
        // so the angles change through its own rotation alone.
        run(10);
        VECTOR3 w;
        vi->GetAngularVel(w);
        for (int i = 0; i < 3; ++i) {
            // Multiplying by the level folds both directions into one check: a level of -0.5 needs
            // a negative rate to pass.
            if (i == c.axis)
                EXPECT_GT(w.data[i] * c.level, 1e-3) << "axis " << i;
            else
                EXPECT_NEAR(w.data[i], 0.0, 1e-9) << "axis " << i;
        }
        // The order here is pitch, bank, heading, which differs from the axis numbers, where 1 is
        // yaw and 2 is bank.
        const double d[3] = {vi->GetPitch() - p0, vi->GetBank() - b0, vi->GetYaw() - h0};
        const double expected[3] = {c.pitch, c.bank, c.heading};
        for (int i = 0; i < 3; ++i) {
            if (expected[i] == 0)
                EXPECT_NEAR(d[i], 0.0, 1e-9) << "angle " << i;
            else
                EXPECT_GT(d[i] * expected[i], 1e-4) << "angle " << i;
        }
    }
}

TEST_F(VesselMotion, KillRotationStopsTheRotationAndEndsItself) {
    host::Vessel* v = make("K", kHigh, _V(0, 0, 0), _V(0.3, 0.2, 0.1), _V(0.05, -0.03, 0.08));
    VESSEL* vi = v->iface;
    addAttitudeThrusters(vi, 100.0);
    ASSERT_TRUE(vi->ActivateNavmode(NAVMODE_KILLROT));
    // One frame is enough to see the mode at work but not to finish: each rate has moved towards
    // zero and the opposing group is firing. Rates of +0.05, -0.03 and +0.08 call for pitch down,
    // yaw left and bank left.
    run(1);
    VECTOR3 w;
    vi->GetAngularVel(w);
    EXPECT_TRUE(vi->GetNavmodeState(NAVMODE_KILLROT));
    EXPECT_LT(w.x, 0.05);
    EXPECT_GT(w.y, -0.03);
    EXPECT_LT(w.z, 0.08);
    EXPECT_GT(vi->GetThrusterGroupLevel(THGROUP_ATT_PITCHDOWN), 0.0);
    EXPECT_GT(vi->GetThrusterGroupLevel(THGROUP_ATT_YAWLEFT), 0.0);
    EXPECT_GT(vi->GetThrusterGroupLevel(THGROUP_ATT_BANKLEFT), 0.0);
    // Counts the frame already run. The cap of 500 ends the loop if the mode never switches itself
    // off, and the check after it then fails.
    int frames = 1;
    while (vi->GetNavmodeState(NAVMODE_KILLROT) && frames < 500) {
        run(1);
        ++frames;
    }
    EXPECT_FALSE(vi->GetNavmodeState(NAVMODE_KILLROT));
    EXPECT_LT(frames, 100);
    vi->GetAngularVel(w);
    EXPECT_LT(length(w), 1e-5);
    // Walks the attitude groups by enum value, from pitch up to bank right. A group left firing
    // would set the vessel turning again once the mode has ended.
    for (int g = THGROUP_ATT_PITCHUP; g <= THGROUP_ATT_BANKRIGHT; ++g)
        EXPECT_EQ(vi->GetThrusterGroupLevel(static_cast<THGROUP_TYPE>(g)), 0.0) << g;
    // Without attitude thrusters the mode stays on but does nothing.
    host::Vessel* bare = make("B", kHigh + _V(0, 0, 100), _V(0, 0, 0), _V(0, 0, 0), _V(0.01, 0, 0));
    bare->iface->ActivateNavmode(NAVMODE_KILLROT);
    run(5);
    EXPECT_TRUE(bare->iface->GetNavmodeState(NAVMODE_KILLROT));
    EXPECT_NEAR(bare->angVel.x, 0.01, 1e-12);
}

TEST_F(VesselMotion, ThrustFollowsThePressureAndFlowDoesNot) {
    host::Vessel* ground = makeLanded("G", 0.1, 0.2, 0.0);
    host::Vessel* space = make("S", kHigh, _V(0, 0, 0));
    struct Case {
        host::Vessel* v;
        double level;
    };
    const Case cases[] = {{ground, 1.0}, {ground, 0.5}, {space, 1.0}, {space, 0.25}};
    for (const Case& c : cases) {
        VESSEL* vi = c.v->iface;
        // Both vessels are used twice, so the previous case's thruster must go or its thrust would
        // add to the new one's. The tank is refilled for the same reason.
        vi->ClearThrusterDefinitions();
        PROPELLANT_HANDLE tank = vi->GetPropellantHandleByIndex(0);
        vi->SetPropellantMass(tank, 100.0);
        THRUSTER_HANDLE th =
            vi->CreateThruster(_V(0, 0, -2), _V(0, 0, 1), 1000.0, tank, 3000.0, 2400.0, 101400.0);
        vi->SetThrusterLevel(th, c.level);
        const double p = vi->GetAtmPressure();
        // Thrust falls linearly with pressure, in the ratio of the two impulses. At 101400 Pa the
        // factor is 1 - 600 / 3000 = 0.8, so 1000 N in vacuum becomes 800 N.
        const double k = (3000.0 - 2400.0) / (101400.0 * 3000.0);
        VECTOR3 t;
        EXPECT_TRUE(vi->GetThrustVector(t));
        EXPECT_NEAR(t.z, 1000.0 * c.level * (1.0 - p * k), 1e-9);
        EXPECT_NEAR(t.x, 0.0, 1e-12);
        // A frame lasts 0.02 s, so full level burns 1000 / 3000 * 0.02 = 0.0067 kg.
        run(1);
        // One frame of flow at the vacuum impulse, whatever the pressure.
        EXPECT_NEAR(vi->GetPropellantMass(tank), 100.0 - 1000.0 * c.level / 3000.0 * 0.02, 1e-9);
    }
    // Confirms that the cases really covered both ends, dense air and vacuum.
    EXPECT_GT(ground->iface->GetAtmPressure(), 100000.0);
    EXPECT_EQ(space->iface->GetAtmPressure(), 0.0);
    EXPECT_EQ(ground->iface->GetFlightStatus(), 1); // a horizontal push does not lift it
}

TEST_F(VesselMotion, AnEmptyTankForcesItsThrustersToLevelZero) {
    host::Vessel* v = make("E", kHigh, _V(0, 0, 0));
    VESSEL* vi = v->iface;
    PROPELLANT_HANDLE tank = vi->GetPropellantHandleByIndex(0);
    THRUSTER_HANDLE th = vi->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 1000.0, tank, 3000.0);
    vi->SetPropellantMass(tank, 0.01); // lasts 1.5 frames at full level
    vi->SetThrusterLevel(th, 1.0);
    run(1);
    EXPECT_EQ(vi->GetThrusterLevel(th), 1.0);
    EXPECT_GT(vi->GetPropellantMass(tank), 0.0);
    // The first frame left about 0.0033 kg, half of what this one needs. The tank must end at
    // exactly zero, not below it, and the level drops with it.
    run(1);
    EXPECT_EQ(vi->GetPropellantMass(tank), 0.0);
    EXPECT_EQ(vi->GetThrusterLevel(th), 0.0);
    VECTOR3 t;
    // With no thrust the call returns false and still writes a zero vector.
    EXPECT_FALSE(vi->GetThrustVector(t));
    EXPECT_EQ(length(t), 0.0);
    // Refuelled, it fires again.
    vi->SetPropellantMass(tank, 10.0);
    // Running dry set the level to zero, so it is commanded again along with the new fuel.
    vi->SetThrusterLevel(th, 1.0);
    run(1);
    EXPECT_EQ(vi->GetThrusterLevel(th), 1.0);
    EXPECT_TRUE(vi->GetThrustVector(t));
}

TEST_F(VesselMotion, ForcesInFreeFallAndUnderThrust) {
    host::Vessel* v =
        make("F", kHigh, _V(0, 0, 0), host::eulerFromRotation(attitudeAt(kHigh, 0, 0, 0)));
    VESSEL* vi = v->iface;
    VECTOR3 f, w;
    vi->GetForceVector(f);
    vi->GetWeightVector(w);
    // Gravity at this radius of 7471 km, about 7.14 m/s^2.
    const double g = (G * 5.973698968e24) / (kHigh.x * kHigh.x);
    expectVecNear(w, _V(0, -vi->GetMass() * g, 0), 1e-6); // level: weight straight down
    expectVecNear(f, w, 1e-9);                            // nothing else acts in vacuum
    PROPELLANT_HANDLE tank = vi->GetPropellantHandleByIndex(0);
    THRUSTER_HANDLE th = vi->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 500.0, tank, 3000.0);
    vi->SetThrusterLevel(th, 1.0);
    // No frame has run since the level was set; the force query must reflect it at once.
    vi->GetForceVector(f);
    expectVecNear(f - w, _V(0, 0, 500.0), 1e-9);
    // An added force acts for one step.
    const double vz = tmul(v->rot, v->vel).z;
    vi->SetThrusterLevel(th, 0.0);
    // Applied at the origin, the force gives no torque, so the vessel's z axis stays put and
    // horizontal. Gravity therefore adds nothing to the speed measured along it.
    vi->AddForce(_V(0, 0, 1100.0), _V(0, 0, 0));
    run(1);
    const double dv1 = tmul(v->rot, v->vel).z - vz;
    run(1);
    // Taking off the first step's gain leaves what the second step added, which is zero if the
    // force was dropped after one step.
    const double dv2 = tmul(v->rot, v->vel).z - vz - dv1;
    EXPECT_NEAR(dv1, 1100.0 / vi->GetMass() * 0.02, 1e-6);
    EXPECT_NEAR(dv2, 0.0, 1e-6);
}

TEST_F(VesselMotion, AVesselCreatedFromTheCarriersStateHasItsOrientation) {
    host::Vessel* carrier = make("A", kHigh, _V(0, 7000, 0), _V(0.7, -0.4, 2.9));
    struct Case {
        const char* name;
        int frames;
        double tol;
    };
    // Untouched since it was set, the angles give exactly the same matrix; after
    // turning, the matrix survives the trip through the angles to rounding.
    const Case cases[] = {{"as set", 0, 0.0}, {"turned", 25, 1e-15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spin matters only to the second case, whose 25 frames turn the carrier by about 0.03
        // rad; the first runs no frames.
        carrier->angVel = _V(0.02, 0.05, -0.03);
        run(c.frames);
        VESSELSTATUS vs;
        carrier->iface->GetStatus(vs);
        // Both cases share one world, so each copy gets its own name.
        OBJHANDLE h = oapiCreateVessel(c.frames ? "B2" : "B1", "PhysProbe", vs);
        ASSERT_NE(h, nullptr);
        host::Vessel* copy = world->findVessel(h);
        expectMatNear(copy->rot, carrier->rot, c.tol);
        // No frame runs between reading the status and this check, so the position has to come
        // through unchanged to the last bit.
        expectVecNear(copy->pos, carrier->pos, 0.0);
    }
}
