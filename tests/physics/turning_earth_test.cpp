// The turning Earth: its orientation at given dates, the air and the ground
// turning with it, landed vessels carried along, and the tilt of its equator
// against the ecliptic frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "host/physics/frames.h"
#include "host/physics/rigid_body.h"
#include "host/physics/vessel_loads.h"
#include "test_util.h"
#include "world_fixture.h"

namespace {

class TurningEarth : public PhysicsWorld {
  protected:
    void SetUp() override {
        turningPlanet = true;
        PhysicsWorld::SetUp();
    }
    const host::Planet& planet() { return world->planet(); }
    // A global position above a place of the planet at the present date.
    VECTOR3 above(double lngDeg, double latDeg, double alt) {
        return planet().toGlobal(host::surfacePosition(lngDeg * RAD, latDeg * RAD, kRadius + alt));
    }
};

constexpr double kSiderealDay = 86164.10132; // s

} // namespace

// The axis R (0, 1, 0) and the prime meridian's direction R (1, 0, 0) in the
// global frame, worked out apart from the host for each date.
TEST(PlanetOrientation, AxisAndPrimeMeridianAtDates) {
    struct Case {
        double mjd;
        VECTOR3 axis, meridian;
    };
    const Case cases[] = {
        {51544.5, _V(0.000000000, 0.917482063, 0.397777154),
         _V(0.176174260, 0.391555520, -0.903131721)},
        {54723.6753959915, _V(0.000844120, 0.917482063, 0.397776259),
         _V(-0.549143549, 0.332858134, -0.766581258)},
        // One sidereal day on: the meridian is back, but for the precession.
        {51544.5 + kSiderealDay / 86400.0, _V(0.000000265, 0.917482063, 0.397777154),
         _V(0.176174260, 0.391555477, -0.903131739)},
        // A quarter of the precession period back: the axis leans towards -x.
        {51544.5 - 9413040.4 / 4, _V(-0.397777154, 0.917482063, 0.000000000),
         _V(0.911261792, 0.395080337, -0.116247470)},
        {60000.25, _V(0.002245120, 0.917482063, 0.397770818),
         _V(-0.435976155, 0.358875860, -0.825307766)},
    };
    host::Planet p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mjd);
        p.setDate(c.mjd);
        expectVecNear(p.axis(), c.axis, 2e-9);
        expectVecNear(p.toGlobal(_V(1, 0, 0)), c.meridian, 2e-9);
        expectMatNear(p.rotationAt(c.mjd), p.rotation(), 0.0);
        EXPECT_LT(orthonormalityError(p.rotation()), 1e-14);
        // The axis is tilted by the obliquity from the ecliptic pole.
        EXPECT_NEAR(std::acos(p.axis().y), 23.4393 * RAD, 1e-5);
    }
}

// Still relative to the global frame, a vessel meets the air and the ground
// at the planet's surface speed there; moving with the ground, it meets none.
TEST_F(TurningEarth, AirAndGroundTurnWithThePlanet) {
    const VECTOR3 pos = above(30.0, 0.0, 10000.0);
    const double surfaceSpeed = PI2 / kSiderealDay * (kRadius + 10000.0); // about 465 m/s
    struct Case {
        const char* what;
        VECTOR3 vel;
        double speed;
    };
    const Case cases[] = {
        {"at rest in the global frame", _V(0, 0, 0), surfaceSpeed},
        {"moving with the ground", planet().groundVelocity(pos), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        host::Vessel* v = make("V", pos, c.vel);
        EXPECT_NEAR(v->iface->GetAirspeed(), c.speed, 0.01);
        VECTOR3 horizon;
        v->iface->GetHorizonAirspeedVector(horizon);
        // At rest the air comes from the east: the vessel moves west through it.
        EXPECT_NEAR(horizon.x, -c.speed, 0.01);
        EXPECT_NEAR(horizon.y, 0.0, 0.01);
        EXPECT_NEAR(horizon.z, 0.0, 0.01);
        EXPECT_NEAR(v->iface->GetGroundspeed(), c.speed, 0.01);
        const host::AtmosphereState atm = host::standardAtmosphere(10000.0);
        EXPECT_NEAR(v->iface->GetDynPressure(), 0.5 * atm.density * c.speed * c.speed, 1.0);
        // Orbital motion stays relative to the non-rotating frame.
        VECTOR3 rel;
        v->iface->GetRelativeVel(v->iface->GetSurfaceRef(), rel);
        expectVecNear(rel, c.vel, 1e-9);
    }
    EXPECT_NEAR(surfaceSpeed, 465.4, 0.1);
}

// A landed vessel keeps its place and heading, is carried around with the
// planet, and is back at its global position after a sidereal day.
TEST_F(TurningEarth, ALandedVesselTurnsWithThePlanetAndIsBackAfterASiderealDay) {
    host::Vessel* v = makeLanded("L", 20 * RAD, 40 * RAD, 75 * RAD);
    const VECTOR3 start = v->pos;
    const double startTime = world->simTime();
    world->setTimeAccel(1000.0);
    run(50);
    // Carried a good way in the global frame, standing where it stood on the planet.
    EXPECT_GT(length(v->pos - start), 100000.0);
    VESSELSTATUS2 s{};
    s.version = 2;
    v->iface->GetStatusEx(&s);
    EXPECT_EQ(s.status, 1);
    EXPECT_NEAR(s.surf_lng, 20 * RAD, 1e-12);
    EXPECT_NEAR(s.surf_lat, 40 * RAD, 1e-12);
    EXPECT_NEAR(v->iface->GetYaw(), 75 * RAD, 1e-9);
    EXPECT_NEAR(v->iface->GetAirspeed(), 0.0, 1e-6);
    while (world->simTime() < startTime + kSiderealDay)
        world->stepUntil(startTime + kSiderealDay);
    EXPECT_LT(length(v->pos - start), 10.0);
}

// The velocity and the angular velocity of a landed vessel are those of the
// ground it stands on: one step of the rigid body from them lands where the
// planet carries it.
TEST_F(TurningEarth, ALandedVesselsMotionIsTheGroundsMotion) {
    host::Vessel* v = makeLanded("L", -60 * RAD, 25 * RAD, 10 * RAD);
    const VECTOR3 pos0 = v->pos, vel0 = v->vel, angVel0 = v->angVel;
    const MATRIX3 rot0 = v->rot;
    run(1);
    const double dt = world->simStep();
    expectVecNear((v->pos - pos0) / dt, vel0, 1e-3);
    expectMatNear(host::rotateBody(rot0, angVel0, dt), v->rot, 1e-12);
}

// A vessel in a circular orbit in the ecliptic plane crosses the planet's
// equator at its tilt.
TEST_F(TurningEarth, AnOrbitInTheEclipticPlaneReachesTheTiltInLatitude) {
    const double r = kRadius + 1000000.0;
    const double mu = planet().mu;
    host::Vessel* v = make("O", _V(r, 0, 0), _V(0, 0, std::sqrt(mu / r)));
    world->setTimeAccel(100.0);
    double highest = -90.0, lowest = 90.0;
    const double period = PI2 * std::sqrt(r * r * r / mu);
    while (world->simTime() < period) {
        run(1);
        const double lat = planet().coords(v->pos).lat * DEG;
        highest = std::max(highest, lat);
        lowest = std::min(lowest, lat);
    }
    EXPECT_NEAR(highest, 23.44, 0.05);
    EXPECT_NEAR(lowest, -23.44, 0.05);
}

// A vessel dropped on its points comes to rest with the ground's velocity,
// landed where it touched down; the touchdown says where, also against a
// targeted runway.
TEST_F(TurningEarth, ADroppedVesselComesToRestWithTheGround) {
    host::Base base;
    host::Runway r;
    r.end1Lng = -80.0 * RAD;
    r.end1Lat = 28.0 * RAD - 500.0 / kRadius; // 500 m south, landing north
    r.end2Lng = r.end1Lng;
    r.end2Lat = r.end1Lat + 3000.0 / kRadius;
    r.heading = 0.0;
    base.runways.push_back(r);
    host::LandingTarget target;
    ASSERT_TRUE(host::findRunway(base, "36", &target));
    world->setLandingTarget(target);
    const VECTOR3 pos = above(-80.0, 28.0, 3.0);
    host::Vessel* v = make("D", pos, planet().groundVelocity(pos));
    v->iface->SetTouchdownPoints(_V(0, -2, 2), _V(-2, -2, -2), _V(2, -2, -2));
    // Upright: its y axis along the local up.
    v->rot = planet().horizon(pos);
    for (int i = 0; i < 1000 && !v->landed; ++i)
        run(1);
    ASSERT_TRUE(v->landed);
    EXPECT_NEAR(v->lng * DEG, -80.0, 1e-5);
    EXPECT_NEAR(v->lat * DEG, 28.0, 1e-5);
    expectVecNear(v->vel, planet().groundVelocity(v->pos), 1e-9);
    EXPECT_NEAR(length(host::vesselGroundVelocity(*v)), 0.0, 1e-9);
    const auto touchdowns = world->events().ofType("touchdown");
    ASSERT_EQ(touchdowns.size(), 1u);
    const std::string& e = touchdowns[0];
    auto number = [&](const std::string& key) {
        const size_t at = e.find("\"" + key + "\":");
        return at == std::string::npos ? NAN
                                       : std::strtod(e.c_str() + at + key.size() + 3, nullptr);
    };
    EXPECT_NEAR(number("lat"), 28.0, 1e-5) << e;
    EXPECT_NEAR(number("lon"), -80.0, 1e-5) << e;
    EXPECT_NE(e.find("\"runway\":\"36\""), std::string::npos) << e;
    EXPECT_NEAR(number("along"), 500.0, 1.0) << e;
    EXPECT_NEAR(number("off"), 0.0, 1.0) << e;
}
