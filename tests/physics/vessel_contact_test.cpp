// Ground contact and attachments, driven through the host's frames.
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/frames.h"
#include "host/world/vessel_records.h"
#include "test_util.h"
#include "world_fixture.h"

using VesselContact = PhysicsWorld;

TEST_F(VesselContact, AFallingVesselSettlesOnItsTouchdownPointsAndLiftsOffUnderThrust) {
    const VECTOR3 pos = host::surfacePosition(0.3, 0.5, kRadius + 3.0);
    host::Vessel* v =
        make("L", pos, _V(0, 0, 0), host::eulerFromRotation(attitudeAt(pos, 2.0, 0, 0)));
    VESSEL* vi = v->iface;
    vi->SetTouchdownPoints(_V(0, -1.5, 4), _V(-3, -1.5, -2), _V(3, -1.5, -2));
    EXPECT_EQ(vi->GetFlightStatus(), 0);
    run(60); // 1.5 m of fall takes about half a second
    ASSERT_EQ(vi->GetFlightStatus(), 1);
    EXPECT_NEAR(vi->GetAltitude(), 1.5, 1e-6);
    EXPECT_EQ(vi->GetAirspeed(), 0.0);
    double hdg = 0;
    ASSERT_TRUE(oapiGetHeading(vi->GetHandle(), &hdg));
    EXPECT_NEAR(hdg, 2.0, 1e-9);
    VESSELSTATUS2 vs{};
    vs.version = 2;
    vi->GetStatusEx(&vs);
    EXPECT_EQ(vs.status, 1);
    EXPECT_NEAR(vs.surf_lng, 0.3, 1e-9);
    EXPECT_NEAR(vs.surf_lat, 0.5, 1e-9);
    // It stays where it is.
    const VECTOR3 rest = v->pos;
    run(50);
    EXPECT_EQ(vi->GetFlightStatus(), 1);
    EXPECT_LT(dist(v->pos, rest), 1e-9);
    // The ground carries the weight: the net force is zero, one g on the HUD.
    VECTOR3 f, w;
    vi->GetForceVector(f);
    vi->GetWeightVector(w);
    EXPECT_EQ(length(f), 0.0);
    EXPECT_NEAR(length(f - w) / (vi->GetMass() * 9.81), 1.0, 0.02);

    // Thrust below the weight keeps it down; above the weight lifts it off.
    PROPELLANT_HANDLE tank = vi->GetPropellantHandleByIndex(0);
    THRUSTER_HANDLE hover =
        vi->CreateThruster(_V(0, 0, 0), _V(0, 1, 0), 2.0 * length(w), tank, 1e6);
    vi->SetThrusterLevel(hover, 0.45);
    run(5);
    EXPECT_EQ(vi->GetFlightStatus(), 1);
    vi->SetThrusterLevel(hover, 1.0);
    run(1);
    EXPECT_EQ(vi->GetFlightStatus(), 0);
    run(20);
    EXPECT_GT(vi->GetAltitude(), 1.6);
    // Engine off: it comes down again.
    vi->SetThrusterLevel(hover, 0.0);
    run(200);
    EXPECT_EQ(vi->GetFlightStatus(), 1);
    EXPECT_NEAR(vi->GetAltitude(), 1.5, 1e-6);
}

TEST_F(VesselContact, ALandedVesselStandsOnItsTouchdownPoints) {
    host::Vessel* v = makeLanded("T", -1.0, 0.2, 4.0);
    VESSEL* vi = v->iface;
    run(3);
    ASSERT_EQ(vi->GetFlightStatus(), 1);
    // The probe's default points are 1 m below its origin.
    EXPECT_NEAR(vi->GetAltitude(), 1.0, 1e-6);
    EXPECT_NEAR(vi->GetPitch(), 0.0, 1e-9);
    EXPECT_NEAR(vi->GetBank(), 0.0, 1e-9);
    double hdg = 0, alt = 0;
    ASSERT_TRUE(oapiGetHeading(vi->GetHandle(), &hdg));
    ASSERT_TRUE(oapiGetAltitude(vi->GetHandle(), &alt));
    EXPECT_NEAR(hdg, 4.0, 1e-9);
    EXPECT_NEAR(alt, 1.0, 1e-6);
    // Standing on its tail: the nose points up.
    vi->SetTouchdownPoints(_V(0, -1, -3), _V(-0.7, 0.7, -3), _V(0.7, 0.7, -3));
    run(1);
    EXPECT_EQ(vi->GetFlightStatus(), 1);
    EXPECT_NEAR(vi->GetPitch(), PI05, 1e-6);
    EXPECT_NEAR(vi->GetAltitude(), 3.0, 1e-6);
}

TEST_F(VesselContact, AnAttachedChildFollowsItsParentAndIsReleasedAlongThePoint) {
    const VECTOR3 pos = _V(6771000.0, 0, 0);
    host::Vessel* parent =
        make("P", pos, _V(0, 7672.0, 0), _V(0.1, 0.2, 0.3), _V(0.02, -0.01, 0.03));
    host::Vessel* child = make("C", pos + _V(0, 0, 50), _V(0, 7000, 0));
    VESSEL* pi = parent->iface;
    VESSEL* ci = child->iface;
    ATTACHMENTHANDLE pp = pi->CreateAttachment(false, _V(0, 2, 1), _V(0, 1, 0), _V(0, 0, 1), "BAY");
    ATTACHMENTHANDLE cp =
        ci->CreateAttachment(true, _V(0.5, -1, 0), _V(0, -1, 0), _V(1, 0, 0), "BOLT");
    ASSERT_TRUE(pi->AttachChild(ci->GetHandle(), pp, cp));
    run(100);
    EXPECT_EQ(pi->GetAttachmentStatus(pp), ci->GetHandle());
    VECTOR3 gp, gc, dp, dc, rp, rc;
    pi->Local2Global(_V(0, 2, 1), gp);
    ci->Local2Global(_V(0.5, -1, 0), gc);
    EXPECT_LT(dist(gp, gc), 1e-6);
    pi->GlobalRot(_V(0, 1, 0), dp);
    ci->GlobalRot(_V(0, -1, 0), dc);
    expectVecNear(dc, -dp, 1e-12);
    pi->GlobalRot(_V(0, 0, 1), rp);
    ci->GlobalRot(_V(1, 0, 0), rc);
    expectVecNear(rc, rp, 1e-12);
    // The child moves with the parent: its velocity is that of the point it sits on.
    VECTOR3 before, after, vc0, vc;
    ci->GetGlobalPos(before);
    ci->GetGlobalVel(vc0);
    run(1);
    ci->GetGlobalPos(after);
    ci->GetGlobalVel(vc);
    EXPECT_LT(length((after - before) / 0.02 - (vc0 + vc) * 0.5), 1e-3);
    EXPECT_EQ(ci->GetFlightStatus(), 0);

    VECTOR3 vp;
    pi->GetGlobalVel(vp);
    ASSERT_TRUE(pi->DetachChild(pp, 0.5));
    ci->GetGlobalVel(vc);
    pi->GlobalRot(_V(0, 1, 0), dp);
    expectVecNear(vc, vp + dp * 0.5, 1e-9);
    run(50);
    pi->Local2Global(_V(0, 2, 1), gp);
    ci->Local2Global(_V(0.5, -1, 0), gc);
    EXPECT_GT(dist(gp, gc), 0.4); // about 0.5 m/s apart for one second
}

TEST_F(VesselContact, AChildOnALandedParentStaysWithIt) {
    host::Vessel* parent = makeLanded("P", 0.5, 0.1, 1.0);
    host::Vessel* child = make("C", parent->pos + _V(100, 0, 0), _V(0, 0, 0));
    ATTACHMENTHANDLE pp =
        parent->iface->CreateAttachment(false, _V(0, 1, 0), _V(0, 1, 0), _V(0, 0, 1), "SEAT");
    ATTACHMENTHANDLE cp =
        child->iface->CreateAttachment(true, _V(0, -0.5, 0), _V(0, -1, 0), _V(0, 0, 1), "BUTT");
    ASSERT_TRUE(parent->iface->AttachChild(child->iface->GetHandle(), pp, cp));
    run(20);
    EXPECT_EQ(parent->iface->GetFlightStatus(), 1);
    EXPECT_NEAR(child->iface->GetAltitude(), 1.0 + 1.0 + 0.5, 1e-6);
    EXPECT_EQ(child->iface->GetAirspeed(), 0.0);
}

TEST_F(VesselContact, ADockedVesselMovesWithTheOneBeforeItInTheList) {
    const VECTOR3 pos = _V(6771000.0, 0, 0);
    host::Vessel* a = make("A", pos, _V(0, 7672.0, 0), _V(0.4, -0.2, 0.1), _V(0.01, 0.02, 0));
    host::Vessel* b = make("B", pos + _V(0, 0, 30), _V(0, 0, 0));
    DOCKHANDLE da = a->iface->CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
    DOCKHANDLE db = b->iface->CreateDock(_V(1, 0, -3), _V(0, 0, -1), _V(0, 1, 0));
    host::mateDocks(host::findDock(*a, da), host::findDock(*b, db));
    run(30);
    VECTOR3 ga, gb, na, nb;
    a->iface->Local2Global(_V(0, 0, 5), ga);
    b->iface->Local2Global(_V(1, 0, -3), gb);
    EXPECT_LT(dist(ga, gb), 1e-6);
    a->iface->GlobalRot(_V(0, 0, 1), na);
    b->iface->GlobalRot(_V(0, 0, -1), nb);
    expectVecNear(nb, -na, 1e-12);
    EXPECT_GT(length(b->vel), 7000.0);
}
