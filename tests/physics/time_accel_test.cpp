// Time acceleration: the host divides long frames into sub-steps, so a flight
// comes out the same at any factor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "host/physics/frames.h"
#include "test_util.h"
#include "world_fixture.h"

using TimeAcceleration = PhysicsWorld;

namespace {

const double kMu = (G * 5.973698968e24);

double eventTime(const std::string& line) {
    const size_t at = line.find("\"t\":");
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + 4);
}

} // namespace

TEST_F(TimeAcceleration, AnEntryReachesTheGroundAtTheSameTimeAndPlaceAtAnyFactor) {
    struct Flight {
        double warp;
        double time = 0.0, range = 0.0;
    };
    Flight flights[] = {{1.0}, {10.0}, {100.0}};
    // From 140 km, 7 km/s and sinking: a ballistic fall through the whole atmosphere.
    const VECTOR3 start = _V(kRadius + 140000.0, 0, 0);
    for (Flight& f : flights) {
        SCOPED_TRACE(f.warp);
        fresh();
        world->setTimeAccel(f.warp);
        host::Vessel* v = make("E", start, _V(-100.0, 0, 7000.0), _V(0.2, 0.1, 0));
        while (world->events().ofType("touchdown").empty() && world->simTime() < 3600.0)
            world->step();
        const auto events = world->events().ofType("touchdown");
        ASSERT_EQ(events.size(), 1u);
        f.time = eventTime(events[0]);
        f.range = kRadius * std::acos(dotp(unit(v->pos), unit(start)));
        EXPECT_TRUE(std::isfinite(f.range));
    }
    EXPECT_GT(flights[0].time, 100.0);
    EXPECT_GT(flights[0].range, 100000.0);
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.warp);
        EXPECT_NEAR(f.time / flights[0].time, 1.0, 0.01);
        EXPECT_NEAR(f.range / flights[0].range, 1.0, 0.01);
    }
}

TEST_F(TimeAcceleration, AnOrbitKeepsItsRadiusAtAnyFactor) {
    struct Orbit {
        double warp;
        double worst = 0.0, end = 0.0; // largest radius change seen, radius after one period
    };
    Orbit orbits[] = {{1.0}, {100.0}, {10000.0}};
    const double r0 = kRadius + 400000.0; // thin air: a little drag, the same at every factor
    const double period = 2 * PI * std::sqrt(r0 * r0 * r0 / kMu);
    for (Orbit& o : orbits) {
        SCOPED_TRACE(o.warp);
        fresh();
        world->setTimeAccel(o.warp);
        host::Vessel* v = make("O", _V(r0, 0, 0), _V(0, 0, std::sqrt(kMu / r0)));
        while (world->simTime() < period - 1e-6) {
            world->step();
            o.worst = std::max(o.worst, std::fabs(length(v->pos) - r0));
        }
        o.end = length(v->pos) - r0;
    }
    EXPECT_LT(orbits[0].worst, 5.0);
    for (const Orbit& o : orbits) {
        SCOPED_TRACE(o.warp);
        EXPECT_LT(o.worst, orbits[0].worst + 1.0);
        EXPECT_NEAR(o.end, orbits[0].end, 1.0);
    }
}

TEST_F(TimeAcceleration, ATumblingBodyKeepsItsAngularMomentumThroughLongFrames) {
    // Torque-free in vacuum: the angular momentum in the global frame stays put
    // whatever the factor.
    const VECTOR3 pos = _V(kRadius + 1500000.0, 0, 0);
    const VECTOR3 pmi = _V(4, 10, 16);
    auto momentum = [&pmi](const host::Vessel& v) {
        const VECTOR3& w = v.angVel;
        return mul(v.rot, _V(pmi.x * w.x, pmi.y * w.y, pmi.z * w.z));
    };
    for (double warp : {1.0, 1000.0}) {
        SCOPED_TRACE(warp);
        fresh();
        world->setTimeAccel(warp);
        host::Vessel* v = make("S", pos, _V(0, 0, 0), _V(0, 0, 0), _V(0.3, 0.05, 2.0));
        v->iface->SetPMI(pmi);
        const VECTOR3 l0 = momentum(*v);
        while (world->simTime() < 100.0 - 1e-9)
            world->step();
        EXPECT_LT(length(momentum(*v) - l0) / length(l0), 1e-2);
        EXPECT_LT(orthonormalityError(v->rot), 1e-12);
    }
}

TEST_F(TimeAcceleration, AVesselInDenseAirDoesNotChangeTheStepsOfOneInOrbit) {
    // The same orbit flown alone and beside a vessel falling through dense
    // air: each takes the sub-steps its own state needs, so the orbiting one
    // ends at exactly the same place.
    const VECTOR3 orbitPos = _V(kRadius + 1100000.0, 0, 0);
    const VECTOR3 orbitVel = _V(0, 0, std::sqrt(kMu / (kRadius + 1100000.0)));
    VECTOR3 ends[2];
    for (int withFaller = 0; withFaller < 2; ++withFaller) {
        SCOPED_TRACE(withFaller);
        fresh();
        world->setTimeAccel(100.0);
        host::Vessel* orbiter = make("O", orbitPos, orbitVel);
        host::Vessel* faller =
            withFaller ? make("F", _V(kRadius + 30000.0, 0, 0), _V(0, 0, 1500.0)) : nullptr;
        run(50);
        ends[withFaller] = orbiter->pos;
        if (faller) {
            EXPECT_LT(faller->pos.x * faller->pos.x + faller->pos.y * faller->pos.y +
                          faller->pos.z * faller->pos.z,
                      (kRadius + 30000.0) * (kRadius + 30000.0));
        }
    }
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].y, ends[1].y);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

TEST_F(TimeAcceleration, TenOrbitsAtTimesTenThousandStayOnTheOrbitFlownAtTimesOne) {
    // 400 km, where the air still drags a little: at x10,000 each frame
    // covers 3.6 % of the orbit and goes in one stabilised step; at x1 the
    // same orbit takes 2.8 million frames. Compared at the end of every
    // x10,000 frame: radius within 1 m, along the track within 10 m.
    const double r0 = kRadius + 400000.0, v0 = std::sqrt(kMu / r0);
    const double period = 2 * PI * std::sqrt(r0 * r0 * r0 / kMu);
    const int frames = (int)std::ceil(10.0 * period / 200.0);
    std::vector<VECTOR3> pos, vel;
    for (double warp : {10000.0, 1.0}) {
        fresh();
        world->setTimeAccel(warp);
        host::Vessel* v = make("O", _V(r0, 0, 0), _V(0, 0, v0));
        const int perFrame = warp == 1.0 ? 10000 : 1;
        for (int f = 0; f < frames; ++f) {
            run(perFrame);
            if (warp == 1.0) {
                ASSERT_NEAR(world->simTime(), 200.0 * (f + 1), 1e-6);
                const VECTOR3 d = pos[f] - v->pos;
                const VECTOR3 along = unit(v->vel);
                ASSERT_LT(std::fabs(length(pos[f]) - length(v->pos)), 1.0) << "frame " << f;
                ASSERT_LT(std::fabs(dotp(d, along)), 10.0) << "frame " << f;
            } else {
                ASSERT_TRUE(v->orbitStabilised);
                pos.push_back(v->pos);
                vel.push_back(v->vel);
            }
        }
    }
}
