// State records and frames: Euler angles, copies of a carrier's state,
// vessel-frame mappings, landed placement.
#include "host_fixture.h"

#include <cmath>

#include <cstring>

// Raw bytes are compared, so the matrices and positions must agree to the last bit. A reading and
// rebuilding of the angles that is off by one rounding step already fails here.
TEST_F(HostTest, CopyFromTheCarriersStateHasExactlyItsOrientation) {
    VESSELSTATUS vs{};
    vs.rpos = _V(6.9e6, 1e5, -2e5);
    vs.arot = _V(0.3, -1.1, 2.5);
    host::Vessel* carrier = world->createVessel("C", "Plain", &vs, 1);
    ASSERT_NE(carrier, nullptr);
    VESSELSTATUS copy;
    carrier->iface->GetStatus(copy);
    host::Vessel* twin = world->createVessel("T", "Bare", &copy, 1);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(std::memcmp(&twin->rot, &carrier->rot, sizeof(MATRIX3)), 0);
    EXPECT_EQ(std::memcmp(&twin->pos, &carrier->pos, sizeof(VECTOR3)), 0);
}

TEST_F(HostTest, RotationMatrixFollowsTheEulerConvention) {
    // R = Rx(a) Ry(b) Rz(g) maps vessel-frame vectors to global ones.
    const struct {
        VECTOR3 arot, local, global;
    } cases[] = {
        {_V(PI05, 0, 0), _V(0, 1, 0), _V(0, 0, -1)},
        {_V(0, PI05, 0), _V(1, 0, 0), _V(0, 0, 1)},
        {_V(0, 0, PI05), _V(1, 0, 0), _V(0, -1, 0)},
        {_V(0, 0, 0), _V(1, 2, 3), _V(1, 2, 3)},
    };
    // The first three rows turn one axis by 90 degrees each, which fixes the sign of that
    // rotation: with a = PI05, local +y lands on global -z, not on +z.
    for (const auto& c : cases) {
        VESSELSTATUS vs{};
        vs.rpos = _V(7e6, 0, 0);
        vs.arot = c.arot;
        host::Vessel* v = world->createVessel("R", "Bare", &vs, 1);
        ASSERT_NE(v, nullptr);
        VECTOR3 g, p, back;
        v->iface->GlobalRot(c.local, g);
        EXPECT_NEAR(dist(g, c.global), 0, 1e-12);
        v->iface->Local2Global(c.local, p);
        // The tolerance is looser than for the pure rotation because doubles near 7e6 are about
        // 1e-9 apart, so adding the position loses digits that going back cannot restore.
        EXPECT_NEAR(dist(p, vs.rpos + c.global), 0, 1e-6);
        v->iface->Global2Local(p, back);
        EXPECT_NEAR(dist(back, c.local), 0, 1e-6);
        VESSELSTATUS out;
        v->iface->GetStatus(out);
        EXPECT_NEAR(dist(out.arot, c.arot), 0, 1e-12);
        world->requestDelete(v);
        world->flushDeletions();
    }
}

TEST_F(HostTest, LandedVesselStandsOnItsTouchdownPointsFacingItsHeading) {
    VESSELSTATUS vs{};
    vs.status = 1;
    // Longitude, latitude and heading in radians; rpos stays zero, so the position has to come
    // from these three.
    vs.vdata[0] = _V(30 * RAD, 45 * RAD, 90 * RAD); // heading east
    host::Vessel* v = world->createVessel("L", "Plain", &vs, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->iface->GetFlightStatus(), 1);
    EXPECT_NEAR(length(v->pos), 6371010.0 + 1.0, 1e-6);
    // East at longitude 30 in the planet frame, turned into the global frame.
    VECTOR3 nose, east = world->planet().toGlobal(_V(-std::sin(30 * RAD), 0, std::cos(30 * RAD)));
    // The expected east is the derivative of (cos lon, 0, sin lon) by longitude: (-0.5, 0, 0.866)
    // at 30 degrees. Latitude does not enter.
    v->iface->GlobalRot(_V(0, 0, 1), nose);
    EXPECT_NEAR(dist(nose, east), 0, 1e-9);
    VESSELSTATUS out;
    v->iface->GetStatus(out);
    EXPECT_EQ(out.status, 1);
    EXPECT_NEAR(out.vdata[0].y, 45 * RAD, 1e-12);
    VESSELSTATUS2 s2{};
    // The caller states in version which status structure it passes, so this is set before the
    // call.
    s2.version = 2;
    v->iface->GetStatusEx(&s2);
    EXPECT_NEAR(s2.surf_hdg, 90 * RAD, 1e-12);
    EXPECT_EQ(s2.rbody, v->iface->GetSurfaceRef());
    EXPECT_EQ(oapiGetSize(s2.rbody), 6371010.0);
}
