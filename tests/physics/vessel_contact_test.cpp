// Ground contact and attachments, driven through the host's frames.
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/frames.h"
#include "host/physics/ground.h"
#include "host/world/vessel_records.h"
#include "test_util.h"
#include "world_fixture.h"

class VesselContact : public PhysicsWorld {
  protected:
    // Frames until the vessel is landed (limit + 1 when it never is).
    int framesUntilLanded(host::Vessel* v, int limit) {
        for (int i = 1; i <= limit; ++i) {
            world->step();
            if (v->iface->GetFlightStatus() == 1) return i;
        }
        return limit + 1;
    }
};

TEST_F(VesselContact, AFallingVesselSettlesOnItsTouchdownPointsAndLiftsOffUnderThrust) {
    const VECTOR3 pos = host::surfacePosition(0.3, 0.5, kRadius + 3.0);
    host::Vessel* v =
        make("L", pos, _V(0, 0, 0), host::eulerFromRotation(attitudeAt(pos, 2.0, 0, 0)));
    VESSEL* vi = v->iface;
    vi->SetTouchdownPoints(_V(0, -1.5, 4), _V(-3, -1.5, -2), _V(3, -1.5, -2));
    EXPECT_EQ(vi->GetFlightStatus(), 0);
    // 1.5 m of fall takes about half a second; the gear's springs then settle
    // and the vessel is landed once it has been still for half a second.
    run(60);
    EXPECT_EQ(vi->GetFlightStatus(), 0);
    run(190);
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
    run(400);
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

namespace {

// Number after "key": in an event line.
double eventNumber(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + tag.size());
}

bool finiteState(const host::Vessel& v) {
    for (double x :
         {v.pos.x, v.pos.y, v.pos.z, v.vel.x, v.vel.y, v.vel.z, v.angVel.x, v.angVel.y, v.angVel.z})
        if (!std::isfinite(x)) return false;
    for (double x : v.rot.data)
        if (!std::isfinite(x)) return false;
    return true;
}

} // namespace

TEST_F(VesselContact, DroppedVesselsSettleOnTheirPointsReportTheTouchdownAndRestStill) {
    struct Case {
        double drop;             // m from the lowest point to the ground
        double hdg, pitch, bank; // deg
    };
    const Case cases[] = {
        {0.2, 0, 0, 0}, {3.0, 40, 0, 0}, {3.0, 0, 8, 0}, {2.0, 200, 0, -12}, {2.5, 300, -3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        fresh();
        const double lat = 0.3, lng = -1.1;
        // The probe's points are 1 m below its centre and reach 1.41 m.
        const VECTOR3 pos = host::surfacePosition(lng, lat, kRadius + 1.0 + c.drop + 2.0);
        const MATRIX3 rot = attitudeAt(pos, c.hdg * RAD, c.pitch * RAD, c.bank * RAD);
        host::Vessel* v = make("D", pos, _V(0, 0, 0), host::eulerFromRotation(rot));
        VESSEL* vi = v->iface;
        const double lowest =
            host::lowestTouchdownAltitude(host::Pose{pos, v->rot}, v->touchdown, kRadius);
        v->pos = unit(pos) * (length(pos) - (lowest - c.drop));
        ASSERT_LE(framesUntilLanded(v, 1500), 1500);
        ASSERT_TRUE(finiteState(*v));
        // It stands on its points, level, where it fell.
        EXPECT_NEAR(vi->GetAltitude(), 1.0, 1e-6);
        EXPECT_NEAR(vi->GetPitch(), 0.0, 1e-9);
        EXPECT_NEAR(vi->GetBank(), 0.0, 1e-9);
        EXPECT_LT(dist(v->pos, unit(pos) * (kRadius + 1.0)), 0.5);
        // One touchdown, at the speed of the fall and the attitude it came down in.
        const auto events = world->events().ofType("touchdown");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find("\"name\":\"D\""), std::string::npos);
        // Within a step of the first contact.
        EXPECT_NEAR(eventNumber(events[0], "vspeed"), -std::sqrt(2 * 9.82 * c.drop), 0.25);
        EXPECT_NEAR(eventNumber(events[0], "groundspeed"), 0.0, 0.01); // only air pushed it
        EXPECT_NEAR(eventNumber(events[0], "pitch"), c.pitch, 0.01);
        EXPECT_NEAR(eventNumber(events[0], "bank"), c.bank, 0.01);
        EXPECT_GT(eventNumber(events[0], "t"), 0.0);
        // At rest it neither creeps nor jitters.
        const VECTOR3 rest = v->pos;
        const MATRIX3 restRot = v->rot;
        run(1000);
        EXPECT_EQ(vi->GetFlightStatus(), 1);
        EXPECT_EQ(dist(v->pos, rest), 0.0);
        expectMatNear(v->rot, restRot, 0.0);
        EXPECT_EQ(length(v->vel), 0.0);
        EXPECT_EQ(world->events().ofType("touchdown").size(), 1u);
    }
}

TEST_F(VesselContact, ARollingVesselStopsByFrictionAndSoonerWithBrakes) {
    struct Case {
        const char* name;
        double across;      // 0: rolling forward, 1: sliding sideways
        double speed;       // m/s
        double left, right; // brake levels
        double maxBrake;    // N per brake
        double lateral;     // lateral friction coefficient
        double least, most; // m to stop
    };
    // Stopping distances v^2 / (2 a) for the probe with its fuel.
    const double g = 9.82, m = 1100.0;
    auto stop = [](double v, double a) { return v * v / (2 * a); };
    const double rolling = stop(20, 0.1 * g);
    const double half = stop(20, 0.1 * g + 1000 / m); // 500 N on each main point
    // Sideways the lateral coefficient acts; 0.3 keeps this narrow probe from
    // tipping over its outer points.
    const double sliding = stop(10, 0.3 * g);
    const Case cases[] = {
        {"rolling", 0, 20, 0, 0, 1e5, 0.5, 0.95 * rolling, 1.05 * rolling},
        {"half brakes", 0, 20, 0.5, 0.5, 1000, 0.5, 0.95 * half, 1.05 * half},
        // Full brakes hold no harder than the main points' grip (0.5): never
        // as short as all points gripping, shorter than with half brakes.
        {"full brakes", 0, 20, 1, 1, 1e5, 0.5, stop(20, 0.5 * g), 0.9 * half},
        {"sliding", 1, 10, 0, 0, 1e5, 0.3, 0.95 * sliding, 1.05 * sliding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const double hdg = 0.7;
        host::Vessel* v = makeLanded("R", 0.2, -0.4, hdg);
        VESSEL* vi = v->iface;
        vi->SetMaxWheelbrakeForce(c.maxBrake);
        vi->SetSurfaceFrictionCoeff(0.1, c.lateral);
        vi->SetWheelbrakeLevel(c.left, 1);
        vi->SetWheelbrakeLevel(c.right, 2);
        EXPECT_DOUBLE_EQ(vi->GetWheelbrakeLevel(1), c.left);
        EXPECT_DOUBLE_EQ(vi->GetWheelbrakeLevel(2), c.right);
        run(1);
        // Set rolling from the resting pose.
        const VECTOR3 start = v->pos;
        VECTOR3 fwd, right;
        vi->GlobalRot(_V(0, 0, 1), fwd);
        vi->GlobalRot(_V(1, 0, 0), right);
        v->landed = false;
        v->vel = (c.across > 0 ? right : fwd) * c.speed;
        ASSERT_LE(framesUntilLanded(v, 20000), 20000);
        ASSERT_TRUE(finiteState(*v));
        const VECTOR3 moved = v->pos - start;
        EXPECT_GT(length(moved), c.least);
        EXPECT_LT(length(moved), c.most);
        // Straight along the way it was set going.
        EXPECT_GT(dotp(unit(moved), c.across > 0 ? right : fwd), 0.995);
        // Rolling keeps the heading; sliding sideways loads the leading points
        // more, so the vessel may slew.
        double h = 0;
        oapiGetHeading(vi->GetHandle(), &h);
        if (c.across == 0) {
            EXPECT_NEAR(h, hdg, 0.01);
        }
        EXPECT_TRUE(world->events().ofType("touchdown").empty()) << "it never left the ground";
    }
}

TEST_F(VesselContact, OneWheelBrakeTurnsTheVesselTowardsItsSide) {
    struct Case {
        int which;
        double turn; // sign of the heading change
    };
    for (const Case c : {Case{1, -1}, Case{2, +1}}) {
        SCOPED_TRACE(c.which);
        fresh();
        host::Vessel* v = makeLanded("B", 0.0, 0.0, 1.0);
        VESSEL* vi = v->iface;
        vi->SetMaxWheelbrakeForce(300);
        vi->SetWheelbrakeLevel(1.0, c.which);
        VECTOR3 fwd;
        vi->GlobalRot(_V(0, 0, 1), fwd);
        v->landed = false;
        v->vel = fwd * 15.0;
        run(100);
        double h = 0;
        oapiGetHeading(vi->GetHandle(), &h);
        EXPECT_GT((h - 1.0) * c.turn, 0.005);
    }
}

TEST_F(VesselContact, AHardTouchdownIsNotSmoothedAway) {
    // Nose down at 190 m/s, the way a crash comes in.
    const VECTOR3 pos = host::surfacePosition(0.5, 0.1, kRadius + 30.0);
    const MATRIX3 rot = attitudeAt(pos, 0.0, -30 * RAD, 0.0);
    const VECTOR3 fwd = column(rot, 2);
    host::Vessel* v = make("H", pos, fwd * 190.0, host::eulerFromRotation(rot));
    VESSEL* vi = v->iface;
    for (int i = 0; i < 100 && world->events().ofType("touchdown").empty(); ++i)
        run(1);
    const auto events = world->events().ofType("touchdown");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(eventNumber(events[0], "vspeed"), -95.0, 5.0);
    EXPECT_NEAR(eventNumber(events[0], "groundspeed"), 164.5, 2.0);
    EXPECT_NEAR(eventNumber(events[0], "pitch"), -30.0, 0.5);
    // The ground stops the fall hard and throws the vessel about; it is not
    // simply put down at rest.
    for (int i = 0; i < 50; ++i) {
        run(1);
        ASSERT_TRUE(finiteState(*v));
        EXPECT_EQ(vi->GetFlightStatus(), 0);
    }
    VECTOR3 w;
    vi->GetAngularVel(w);
    EXPECT_GT(length(w), 0.1);
    run(3000);
    ASSERT_TRUE(finiteState(*v));
}

TEST_F(VesselContact, ASmallVesselTurningOnItsPointsComesToRest) {
    // Friction from all three points acts in the same step. On a vessel whose
    // points reach far compared with its radius of gyration, stopping each
    // point on its own would turn the vessel back past rest every step, so it
    // would rock on its points for ever and never be landed.
    struct Case {
        double pmi;   // m^2
        double turn;  // rad/s about the local vertical
        double slide; // m/s sideways
    };
    const Case cases[] = {{10, 0.03, 0.03}, {1.1, 0.03, 0.03}, {1.1, 0.2, 0}, {0.5, 0.05, 0.04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pmi);
        fresh();
        host::Vessel* v = makeLanded("S", 0.4, 0.1, 2.0);
        VESSEL* vi = v->iface;
        vi->SetPMI(_V(c.pmi, c.pmi, c.pmi));
        run(1);
        VECTOR3 right;
        vi->GlobalRot(_V(1, 0, 0), right);
        v->landed = false;
        v->vel = right * c.slide;
        v->angVel = _V(0, c.turn, 0);
        // Set free, it sinks onto its springs and rocks a while before it rests.
        ASSERT_LE(framesUntilLanded(v, 1000), 1000);
        ASSERT_TRUE(finiteState(*v));
        EXPECT_EQ(length(v->angVel), 0.0);
    }
}
