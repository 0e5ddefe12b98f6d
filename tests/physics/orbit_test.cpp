/*
 * Turns a position and velocity into orbital elements for orbits whose answers follow from simple
 * formulas, then uses the same conversion to judge integrateBody over one whole orbit. Positions
 * are in metres from the centre of attraction, with y to the north and longitude running from +x
 * to +z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/frames.h"
#include "host/physics/orbital_elements.h"
#include "host/physics/rigid_body.h"
#include "test_util.h"

using namespace host;

namespace {
// Gravitational parameter, about 3.986e14 m3/s2. The speeds worked out below fit their orbits only
// if the calls get this same value.
const double kMu = G * 5.973698968e24;
}

TEST(Elements, CircularEquatorialOrbit) {
    const double r = 6771000.0, v = std::sqrt(kMu / r);
    // Position at longitude 90 degrees, moving east (prograde).
    ELEMENTS el;
    ORBITPARAM prm;
    ASSERT_TRUE(elementsFromState(_V(0, 0, r), _V(-v, 0, 0), kMu, el, &prm));
    EXPECT_NEAR(el.a, r, 1e-3);
    EXPECT_LT(el.e, 1e-9);
    EXPECT_NEAR(el.i, 0.0, 1e-12);
    // A circular orbit has no periapsis and an equatorial one no node, so the test checks the
    // longitudes, which keep their meaning.
    EXPECT_NEAR(prm.TrL, PI05, 1e-9);
    EXPECT_NEAR(el.L, PI05, 1e-6);
    EXPECT_NEAR(prm.T, PI2 * std::sqrt(r * r * r / kMu), 1e-6);
    // Moving west instead: retrograde.
    ASSERT_TRUE(elementsFromState(_V(0, 0, r), _V(v, 0, 0), kMu, el, nullptr));
    EXPECT_NEAR(el.i, PI, 1e-12);
}

TEST(Elements, InclinedEllipticOrbitAtPeriapsis) {
    const double rp = 6571000.0, ra = 8000000.0, a = 0.5 * (rp + ra), e = (ra - rp) / (ra + rp);
    // Speed at periapsis from the orbital energy, v * v = mu * (2 / r - 1 / a).
    const double vp = std::sqrt(kMu * (2.0 / rp - 1.0 / a));
    const double inc = 0.5;
    // Periapsis on the equator at longitude 90 degrees, climbing northwards.
    ELEMENTS el;
    ORBITPARAM prm;
    ASSERT_TRUE(elementsFromState(_V(0, 0, rp), _V(-vp * std::cos(inc), vp * std::sin(inc), 0), kMu,
                                  el, &prm));
    EXPECT_NEAR(el.a, a, 1e-3);
    EXPECT_NEAR(el.e, e, 1e-12);
    EXPECT_NEAR(el.i, inc, 1e-12);
    // Periapsis falls on the ascending node at longitude 90 degrees, so the node, the periapsis
    // longitude and the mean longitude are all PI/2.
    EXPECT_NEAR(el.theta, PI05, 1e-12);
    EXPECT_NEAR(el.omegab, PI05, 1e-9);
    EXPECT_NEAR(el.L, PI05, 1e-9);
    EXPECT_NEAR(prm.PeD, rp, 1e-3);
    EXPECT_NEAR(prm.ApD, ra, 1e-3);
    EXPECT_NEAR(prm.TrA, 0.0, 1e-9);
    EXPECT_NEAR(prm.ApT, 0.5 * prm.T, 1e-6);
}

TEST(Elements, HyperbolicAndDegenerateStates) {
    const double r = 7000000.0;
    ELEMENTS el;
    ASSERT_TRUE(
        elementsFromState(_V(r, 0, 0), _V(0, 0, 1.2 * std::sqrt(2 * kMu / r)), kMu, el, nullptr));
    // At 1.2 times escape speed the energy is positive, which makes e larger than 1 and a
    // negative.
    EXPECT_GT(el.e, 1.0);
    EXPECT_LT(el.a, 0.0);
    // Rising straight up: a radial orbit with e = 1 and a from the energy.
    ASSERT_TRUE(elementsFromState(_V(r, 0, 0), _V(100, 0, 0), kMu, el, nullptr));
    EXPECT_NEAR(el.e, 1.0, 1e-12);
    // 1e4 is the square of the 100 m/s climb.
    EXPECT_NEAR(el.a, 1.0 / (2.0 / r - 1e4 / kMu), 1e-6);
    // At rest: apoapsis where it stands.
    ORBITPARAM prm;
    ASSERT_TRUE(elementsFromState(_V(0, r, 0), _V(0, 0, 0), kMu, el, &prm));
    // With no speed a is r / 2 and e is 1, so the apoapsis is 2 * a = r and the periapsis 0.
    EXPECT_NEAR(prm.ApD, r, 1e-6);
    EXPECT_NEAR(prm.PeD, 0.0, 1e-6);
    // At the centre itself there is no orbit to describe, so the call returns false.
    EXPECT_FALSE(elementsFromState(_V(0, 0, 0), _V(100, 0, 0), kMu, el, nullptr));
}

TEST(RigidBody, OrbitKeepsItsElementsOverOnePeriod) {
    const double rp = 6671000.0, ra = 7200000.0, a = 0.5 * (rp + ra);
    const double vp = std::sqrt(kMu * (2.0 / rp - 1.0 / a));
    BodyState s;
    s.pos = _V(rp, 0, 0);
    // 0.3 * 0.3 + 0.91 = 1, so the speed stays vp while the orbit tilts by about 17 degrees.
    s.vel = _V(0, vp * 0.3, vp * std::sqrt(1 - 0.09));
    s.rot = identityMatrix();
    ELEMENTS start, end;
    ASSERT_TRUE(elementsFromState(s.pos, s.vel, kMu, start, nullptr));
    const double period = PI2 * std::sqrt(a * a * a / kMu);
    BodyLoads loads;
    loads.mass = 1000.0;
    loads.inertia = _V(1000, 1000, 1000);
    const double dt = 0.5;
    // Whole steps miss the period by up to 0.25 s. At about 7.9 km/s that is nearly 2000 m, the
    // limit for the final position.
    const int steps = static_cast<int>(std::round(period / dt));
    for (int i = 0; i < steps; ++i)
        integrateBody(s, loads, kMu, dt);
    ASSERT_TRUE(elementsFromState(s.pos, s.vel, kMu, end, nullptr));
    EXPECT_NEAR(end.a / start.a, 1.0, 1e-6);
    EXPECT_NEAR(end.e, start.e, 1e-6);
    EXPECT_NEAR(end.i, start.i, 1e-9);
    EXPECT_LT(dist(s.pos, _V(rp, 0, 0)), 2000.0);
}
