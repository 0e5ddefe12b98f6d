#include <gtest/gtest.h>

#include <cmath>

#include "still_planet.h"
#include "host/physics/air_data.h"
#include "host/physics/frames.h"
#include "host/physics/navmodes.h"
#include "host/physics/rigid_body.h"
#include "test_util.h"

using namespace host;

namespace {

// A level vessel heading north at 100 km with no gravity, pushed by a torque.
struct TorqueCase {
    const char* name;
    VECTOR3 torque;
    VECTOR3 omegaSign; // expected sign of each angular velocity component
    int angle;         // 0 pitch, 1 bank, 2 heading
    double angleSign;  // expected sign of the change of that angle
};

} // namespace

TEST(RigidBody, TorqueSignsTurnTheVesselAsTheConventionsSay) {
    const TorqueCase cases[] = {
        {"pitch up", _V(1, 0, 0), _V(1, 0, 0), 0, +1.0},
        {"yaw left", _V(0, 1, 0), _V(0, 1, 0), 2, -1.0},
        {"bank right", _V(0, 0, 1), _V(0, 0, 1), 1, -1.0},
    };
    const VECTOR3 pos = _V(6471000.0, 0, 0);
    // Vessel x = east (+z), y = up (+x), z = north (+y); heading 0.2 to avoid the wrap.
    const MATRIX3 level = fromColumns(_V(0, 0, 1), _V(1, 0, 0), _V(0, 1, 0));
    const MATRIX3 start =
        mul(level, _M(std::cos(0.2), 0, std::sin(0.2), 0, 1, 0, -std::sin(0.2), 0, std::cos(0.2)));
    for (const TorqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        BodyState s;
        s.pos = pos;
        s.rot = start;
        const AttitudeAngles before = attitudeAngles(stillPlanet(), pos, s.rot);
        BodyLoads loads;
        loads.mass = 100.0;
        loads.inertia = _V(10, 10, 10);
        loads.torque = c.torque;
        for (int i = 0; i < 10; ++i)
            integrateBody(s, loads, 0.0, 0.01);
        EXPECT_GT(s.angVel.x * c.omegaSign.x + s.angVel.y * c.omegaSign.y +
                      s.angVel.z * c.omegaSign.z,
                  0.0);
        EXPECT_NEAR(length(s.angVel), 0.01, 1e-12); // only the driven axis turns
        const AttitudeAngles after = attitudeAngles(stillPlanet(), pos, s.rot);
        const double b[3] = {before.pitch, before.bank, before.heading};
        const double a[3] = {after.pitch, after.bank, after.heading};
        EXPECT_GT((a[c.angle] - b[c.angle]) * c.angleSign, 1e-4);
        EXPECT_LT(orthonormalityError(s.rot), 1e-14);
    }
}

TEST(RigidBody, ATurnInManySmallStepsEqualsTheSameTurnAtOnce) {
    // Small turns and large ones are computed differently; cut into steps
    // below and across that boundary, a turn must still come out the same.
    const VECTOR3 axis = unit(_V(0.3, -0.8, 0.5));
    const MATRIX3 start = rotationFromEuler(_V(0.3, 0.2, 0.1));
    const struct {
        double angle;
        int steps;
    } cases[] = {{0.03, 300}, {0.03, 2}, {0.5, 1000}, {0.5, 20}, {2.0, 4000}, {1e-3, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        SCOPED_TRACE(c.steps);
        const MATRIX3 once = rotateBody(start, axis * c.angle, 1.0);
        MATRIX3 stepped = start;
        for (int i = 0; i < c.steps; ++i)
            stepped = rotateBody(stepped, axis * (c.angle / c.steps), 1.0);
        const double* a = once.data;
        const double* b = stepped.data;
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(a[i], b[i], 1e-12);
        // And it turns about the axis: the axis itself stays put.
        EXPECT_NEAR(length(mul(once, axis) - mul(start, axis)), 0.0, 1e-14);
    }
}

TEST(RigidBody, FreeTumbleKeepsTheMatrixOrthonormalAndTheEnergy) {
    BodyState s;
    s.rot = rotationFromEuler(_V(0.3, 0.2, 0.1));
    s.angVel = _V(0.5, -1.0, 0.2);
    BodyLoads loads;
    loads.inertia = _V(2, 3, 5);
    auto energy = [&](const VECTOR3& w) {
        return loads.inertia.x * w.x * w.x + loads.inertia.y * w.y * w.y +
               loads.inertia.z * w.z * w.z;
    };
    const double e0 = energy(s.angVel);
    for (int i = 0; i < 5000; ++i)
        integrateBody(s, loads, 0.0, 0.001);
    EXPECT_LT(orthonormalityError(s.rot), 1e-13);
    EXPECT_NEAR(energy(s.angVel) / e0, 1.0, 0.02);
}

TEST(RigidBody, FreeTumbleKeepsItsAngularMomentumAndEnergyAtLongSteps) {
    // About every axis of a lopsided body, the middle one (unstable) included.
    struct Case {
        VECTOR3 w;
        double dt;
    };
    const Case cases[] = {
        {_V(0.3, 0.05, 2.0), 0.02}, {_V(0.3, 0.05, 2.0), 0.05}, {_V(0.05, 2.0, 0.3), 0.02},
        {_V(1.0, 0.1, 0.05), 0.05}, {_V(0.7, -0.9, 1.1), 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        BodyState s;
        s.rot = rotationFromEuler(_V(0.3, 0.2, 0.1));
        s.angVel = c.w;
        BodyLoads loads;
        loads.inertia = _V(4, 10, 16);
        const VECTOR3& i = loads.inertia;
        auto momentum = [&] {
            return mul(s.rot, _V(i.x * s.angVel.x, i.y * s.angVel.y, i.z * s.angVel.z));
        };
        auto energy = [&] {
            const VECTOR3& w = s.angVel;
            return i.x * w.x * w.x + i.y * w.y * w.y + i.z * w.z * w.z;
        };
        const VECTOR3 l0 = momentum();
        const double e0 = energy();
        for (int n = 0; n < 20000; ++n)
            integrateBody(s, loads, 0.0, c.dt);
        EXPECT_LT(length(momentum() - l0) / length(l0), 1e-9);
        EXPECT_NEAR(energy() / e0, 1.0, 0.02);
        EXPECT_LT(orthonormalityError(s.rot), 1e-13);
    }
}

TEST(RigidBody, ForcesActInTheVesselFrame) {
    BodyState s;
    s.pos = _V(0, 0, 0);
    s.rot = fromColumns(_V(0, 0, 1), _V(1, 0, 0), _V(0, 1, 0));
    BodyLoads loads;
    loads.mass = 2.0;
    loads.inertia = _V(1, 1, 1);
    loads.force = _V(0, 0, 4.0); // forward = global +y
    integrateBody(s, loads, 0.0, 0.5);
    expectVecNear(s.vel, _V(0, 1.0, 0), 1e-12);
    expectVecNear(s.pos, _V(0, 0.25, 0), 1e-12);
}

TEST(KillRotation, LevelsOpposeTheRotationWithoutOvershoot) {
    struct Case {
        VECTOR3 w, accelPos, accelNeg, expected;
    };
    const double dt = 0.1;
    const Case cases[] = {
        {_V(0.5, -0.5, 0), _V(1, 1, 1), _V(1, 1, 1), _V(-1, 1, 0)},             // saturated
        {_V(0.05, -0.02, 0.01), _V(1, 1, 1), _V(1, 1, 1), _V(-0.5, 0.2, -0.1)}, // stops in a step
        {_V(0.05, 0, 0), _V(1, 1, 1), _V(0, 1, 1), _V(0, 0, 0)},                // no group to use
        {_V(0.05, 0, 0), _V(1, 1, 1), _V(2, 1, 1), _V(-0.25, 0, 0)}, // the opposing group
    };
    for (const Case& c : cases)
        expectVecNear(killRotationLevels(c.w, c.accelPos, c.accelNeg, dt), c.expected, 1e-12);
}
