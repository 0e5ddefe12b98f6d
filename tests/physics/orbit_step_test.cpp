// Long frames in orbit: the exact two-body step, and when a vessel takes its
// frame in one step on the orbit (stabilised above 1 % of the orbit a frame).
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/kepler.h"
#include "host/physics/orbit_step.h"
#include "host/physics/rigid_body.h"
#include "test_util.h"
#include "world_fixture.h"

namespace {

const double kMu = G * 5.973698968e24;

VECTOR3 momentum(const VECTOR3& p, const VECTOR3& v) {
    return crossp(p, v);
}
double energy(const VECTOR3& p, const VECTOR3& v) {
    return 0.5 * dotp(v, v) - kMu / length(p);
}

} // namespace

TEST(KeplerStep, CarriesEveryKindOfOrbitThereAndBackKeepingItsIntegrals) {
    struct Case {
        const char* name;
        VECTOR3 pos, vel;
        double dt;
    };
    const double r = 6771000.0, vc = std::sqrt(kMu / r), ve = std::sqrt(2.0 * kMu / r);
    const Case cases[] = {
        {"circular, a fifth of a period", _V(r, 0, 0), _V(0, 0, vc), 1100.0},
        {"eccentric, past apoapsis", _V(r, 0, 0), _V(0, 300.0, 1.3 * vc), 20000.0},
        {"parabolic", _V(r, 0, 0), _V(0, 0, ve), 5000.0},
        {"hyperbolic", _V(0, r, 0), _V(2000.0, 0, 1.4 * ve), 8000.0},
        {"falling straight down", _V(0, 0, r), _V(0, 0, -1000.0), 200.0},
        {"a short step back in time", _V(r, 1000.0, 0), _V(10.0, 0, vc), -0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VECTOR3 p = c.pos, v = c.vel;
        ASSERT_TRUE(host::keplerStep(p, v, kMu, c.dt));
        EXPECT_GT(length(p - c.pos), std::fabs(c.dt) * 1.0);
        EXPECT_NEAR(energy(p, v), energy(c.pos, c.vel), 1e-12 * dotp(c.vel, c.vel));
        expectVecNear(momentum(p, v), momentum(c.pos, c.vel), 1e-9 * length(c.pos) * vc);
        ASSERT_TRUE(host::keplerStep(p, v, kMu, -c.dt));
        expectVecNear(p, c.pos, 1e-6);
        expectVecNear(v, c.vel, 1e-9);
    }
}

TEST(KeplerStep, ACircularOrbitTurnsByItsMeanMotion) {
    const double r = 7000000.0, v = std::sqrt(kMu / r), n = v / r;
    for (double angle : {1e-4, 0.1, 1.0, 3.0, 6.0}) {
        SCOPED_TRACE(angle);
        VECTOR3 p = _V(r, 0, 0), vel = _V(0, 0, v);
        ASSERT_TRUE(host::keplerStep(p, vel, kMu, angle / n));
        expectVecNear(p, _V(r * std::cos(angle), 0, r * std::sin(angle)), 1e-6);
        expectVecNear(vel, _V(-v * std::sin(angle), 0, v * std::cos(angle)), 1e-9);
    }
    VECTOR3 centre = _V(0, 0, 0), vel = _V(1, 0, 0);
    EXPECT_FALSE(host::keplerStep(centre, vel, kMu, 10.0));
}

TEST(EnckeStep, MatchesTheFullMotionUnderAPerturbation) {
    // A constant push across a 200 s step (the x10,000 frame), against the
    // full motion integrated in millisecond steps.
    const double r = 6771000.0, v = std::sqrt(kMu / r), dt = 200.0;
    for (const VECTOR3& push : {_V(0, 0, 0.01), _V(0.01, 0, 0), _V(0, -0.02, 0.005)}) {
        SCOPED_TRACE(push.y);
        host::BodyState s;
        s.pos = _V(r, 0, 0);
        s.vel = _V(0, 0, v);
        s.rot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
        host::BodyLoads loads;
        loads.force = push;
        for (int i = 0; i < 200000; ++i)
            host::integrateBody(s, loads, kMu, dt / 200000);
        VECTOR3 p = _V(r, 0, 0), vel = _V(0, 0, v);
        host::enckeStep(p, vel, push, kMu, dt);
        // Off by a few parts in 10,000 of what the push adds to the coast
        // (200 m and 2 m/s for 0.01 m/s^2).
        const double moved = 0.5 * length(push) * dt * dt, sped = length(push) * dt;
        EXPECT_LT(length(s.pos - p), 5e-4 * moved);
        EXPECT_LT(length(s.vel - vel), 5e-4 * sped);
        VECTOR3 coastP = _V(r, 0, 0), coastV = _V(0, 0, v);
        host::keplerStep(coastP, coastV, kMu, dt);
        EXPECT_NEAR(length(p - coastP) / moved, 1.0, 0.01);
    }
}

using OrbitStep = PhysicsWorld;

TEST_F(OrbitStep, CoastsInOneStepAFrameAndIsStabilisedAboveOnePercentOfTheOrbit) {
    // 400 km: the step covers 0.036 % of the orbit at x100, 0.36 % at x1000
    // and 3.6 % at x10,000.
    const double r0 = kRadius + 400000.0, v0 = std::sqrt(kMu / r0);
    // Falling from 200 km towards a periapsis at 58 km: a 200 s frame would
    // carry it into dense air.
    const double r1 = kRadius + 200000.0, v1 = 0.995 * std::sqrt(kMu / r1);
    struct Case {
        const char* name;
        double warp;
        VECTOR3 force; // added every frame, vessel frame, N
        bool landed, prograde, diving;
        bool stabilised;
        bool oneStep;
    };
    const Case cases[] = {
        {"coast at x1", 1.0, {}, false, false, false, false, true},
        {"coast at x100", 100.0, {}, false, false, false, false, true},
        {"coast at x1000", 1000.0, {}, false, false, false, false, true},
        {"coast at x10,000", 10000.0, {}, false, false, false, true, true},
        {"a small push at x10,000", 10000.0, {0, 0, 1.0}, false, false, false, true, true},
        {"a small push at x1000 is no coast",
         1000.0,
         {0, 0, 1.0},
         false,
         false,
         false,
         false,
         false},
        {"a large push at x10,000", 10000.0, {0, 0, 1000.0}, false, false, false, false, false},
        {"holding prograde at x10,000", 10000.0, {}, false, true, false, false, false},
        {"diving into the air at x10,000", 10000.0, {}, false, false, true, false, false},
        {"landed at x10,000", 10000.0, {}, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        world->setTimeAccel(c.warp);
        host::Vessel* v = c.landed   ? makeLanded("L", 0.1, 0.2, 0.3)
                          : c.diving ? make("D", _V(r1, 0, 0), _V(-50.0, 0, v1))
                                     : make("O", _V(r0, 0, 0), _V(0, 0, v0));
        if (c.prograde) v->iface->ActivateNavmode(NAVMODE_PROGRADE);
        for (int i = 0; i < 3; ++i) {
            if (c.force.z != 0.0) v->iface->AddForce(c.force, _V(0, 0, 0));
            world->step();
            EXPECT_EQ(v->iface->OrbitStabilised(), c.stabilised);
            if (!c.landed) {
                EXPECT_EQ(v->frameSteps == 1, c.oneStep) << v->frameSteps;
            }
        }
    }
}

TEST_F(OrbitStep, ATorqueFreeSpinKeepsItsRateThroughLongFrames) {
    // Spinning about a principal axis at 0.2 rad/s: 40 rad in a 200 s frame,
    // turned in sub-steps of the rotation alone; the translation takes one.
    const double r0 = kRadius + 400000.0, v0 = std::sqrt(kMu / r0);
    world->setTimeAccel(10000.0);
    host::Vessel* v = make("S", _V(r0, 0, 0), _V(0, 0, v0), _V(0, 0, 0), _V(0, 0, 0.2));
    v->iface->SetPMI(_V(4, 10, 16));
    const MATRIX3 start = v->rot;
    run(5);
    EXPECT_TRUE(v->orbitStabilised);
    EXPECT_EQ(v->frameSteps, 1u);
    expectVecNear(v->angVel, _V(0, 0, 0.2), 1e-12);
    EXPECT_LT(orthonormalityError(v->rot), 1e-12);
    expectMatNear(v->rot, host::rotateBody(start, _V(0, 0, 0.2), world->simTime()), 1e-9);
}
