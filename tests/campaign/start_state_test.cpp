// A dispersed start: moved along the orbit by two-body motion with the
// attitude kept to the orbit, and onto another track or path with the
// vessel turned along.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/start_state.h"
#include "host/physics/air_data.h"
#include "host/physics/frames.h"

using campaign::moveStart;
using campaign::Quantity;

namespace {

struct Start {
    host::Planet planet;
    host::Vessel v;
    Start() {
        v.name = "Q1";
        v.pos = _V(6371010.0 + 200e3, 0, 0);
        v.vel = _V(0, 7000.0, 2500.0);
        v.rot = host::rotationFromEuler(_V(0.3, -0.2, 0.1));
    }
    // Track and flight-path angle over the ground, degrees.
    void path(double* track, double* fpa) const {
        const VECTOR3 h = tmul(planet.horizon(v.pos), v.vel - planet.groundVelocity(v.pos));
        *track = std::atan2(h.x, h.z) * DEG;
        *fpa = std::asin(h.y / length(h)) * DEG;
    }
};

double energy(const host::Vessel& v, double mu) {
    return 0.5 * dotp(v.vel, v.vel) - mu / length(v.pos);
}

} // namespace

TEST(StartState, AlongTheOrbitKeepsTheOrbitAndTheAttitudeToIt) {
    Start s;
    std::string why;
    const host::Vessel& v = s.v;
    const double e0 = energy(v, s.planet.mu);
    const VECTOR3 p0 = v.pos, nose0 = mul(v.rot, _V(0, 0, 1));
    // The attitude against the local vertical and the orbit's plane stays.
    const double noseToNormal0 = dotp(nose0, unit(crossp(v.pos, v.vel))),
                 noseUp0 = dotp(nose0, unit(v.pos));
    ASSERT_TRUE(moveStart(s.v, s.planet, Quantity::StartAlong, 30.0, &why));
    EXPECT_NEAR(energy(v, s.planet.mu), e0, 1e-6 * std::fabs(e0));
    EXPECT_NEAR(length(v.pos - p0), 30.0 * 7433.0, 0.01 * 30.0 * 7433.0);
    const VECTOR3 nose = mul(v.rot, _V(0, 0, 1));
    EXPECT_NEAR(dotp(nose, unit(crossp(v.pos, v.vel))), noseToNormal0, 1e-9);
    EXPECT_NEAR(dotp(nose, unit(v.pos)), noseUp0, 1e-9);
    EXPECT_TRUE(host::rotationFromEuler(v.arot).m11 == v.rot.m11); // the angles it saves
    // And back again to where it was.
    ASSERT_TRUE(moveStart(s.v, s.planet, Quantity::StartAlong, -30.0, &why));
    EXPECT_LT(length(v.pos - p0), 1e-3);
}

TEST(StartState, TrackAndPathTurnTheVelocityAndTheVesselAlike) {
    struct Case {
        Quantity q;
        double value, dTrack, dFpa;
    } const cases[] = {{Quantity::StartHeading, 10.0, 10.0, 0.0},
                       {Quantity::StartFpa, -2.0, 0.0, -2.0}};
    for (const Case& c : cases) {
        Start s;
        std::string why;
        double track0, fpa0, track, fpa;
        s.path(&track0, &fpa0);
        const host::AttitudeAngles a0 = host::attitudeAngles(s.planet, s.v.pos, s.v.rot);
        ASSERT_TRUE(moveStart(s.v, s.planet, c.q, c.value, &why));
        s.path(&track, &fpa);
        EXPECT_NEAR(track - track0, c.dTrack, 1e-9);
        EXPECT_NEAR(fpa - fpa0, c.dFpa, 1e-9);
        const host::AttitudeAngles a = host::attitudeAngles(s.planet, s.v.pos, s.v.rot);
        if (c.q == Quantity::StartHeading) {
            EXPECT_NEAR((a.heading - a0.heading) * DEG, 10.0, 1e-6);
        }
    }
}

TEST(StartState, ALandedVesselKeepsItsPlace) {
    Start s;
    s.v.landed = true;
    std::string why;
    EXPECT_FALSE(moveStart(s.v, s.planet, Quantity::StartAltitude, 100.0, &why));
    EXPECT_NE(why.find("Q1 is landed"), std::string::npos);
}
