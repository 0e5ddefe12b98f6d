// Records behind the vessel API: propulsion, attachments, docks, serials.
#include "host_fixture.h"

#include <cmath>

#include "host/api/host_services.h"

TEST_F(HostTest, ThrusterLevelsGroupsAndEngines) {
    host::Vessel* v = create("V", "Bare");
    ASSERT_NE(v, nullptr);
    VESSEL* a = v->iface;
    PROPELLANT_HANDLE tank = a->CreatePropellantResource(100);
    EXPECT_DOUBLE_EQ(a->GetPropellantMass(tank), 100) << "mass -1 means full";
    THRUSTER_HANDLE th[4];
    for (auto& t : th)
        t = a->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10, tank);
    // The main group holds th[0] and th[1], the retro group th[2]; th[3] stays outside both.
    THGROUP_HANDLE main = a->CreateThrusterGroup(th, 2, THGROUP_MAIN);
    a->CreateThrusterGroup(th + 2, 1, THGROUP_RETRO);
    // One of the two main thrusters at 1 and the other at 0 give (1 + 0) / 2 = 0.5.
    a->SetThrusterLevel(th[0], 1.0);
    EXPECT_DOUBLE_EQ(a->GetThrusterGroupLevel(main), 0.5) << "mean of the group";
    // A negative main level means retro thrust: main goes to 0 and retro to 0.4, so the two never
    // work against each other.
    a->SetEngineLevel(ENGINE_MAIN, -0.4);
    EXPECT_DOUBLE_EQ(a->GetThrusterGroupLevel(THGROUP_MAIN), 0);
    EXPECT_DOUBLE_EQ(a->GetThrusterGroupLevel(THGROUP_RETRO), 0.4);
    a->SetPropellantMass(tank, 0);
    a->SetThrusterGroupLevel(main, 1.0);
    EXPECT_DOUBLE_EQ(a->GetThrusterLevel(th[0]), 0) << "an empty tank holds its thrusters at 0";
    // The call sets the handle it is given to null, so a copy is passed. The thrusters outlive
    // their tank and are left with a null tank pointer.
    PROPELLANT_HANDLE gone = tank;
    a->DelPropellantResource(gone);
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(v->thrusters[0]->tank, nullptr);
    // Deleting a thruster also takes it out of its group, which shrinks from two members to one.
    THRUSTER_HANDLE t1 = th[1];
    EXPECT_TRUE(a->DelThruster(t1));
    EXPECT_EQ(v->groupOfType(THGROUP_MAIN)->thrusters.size(), 1u);
    UINT e0 = a->AddExhaust(th[0], 5, 1), e1 = a->AddExhaust(th[2], 6, 1);
    EXPECT_TRUE(a->DelExhaust(e0));
    EXPECT_FALSE(a->DelExhaust(e0));
    // After the first exhaust is gone the second sits at position 0 but keeps its id e1. Ids are
    // therefore not positions, and a deleted id is refused.
    EXPECT_EQ(v->exhausts[0]->id, e1);
    // Clearing the thrusters takes their groups and exhausts along, so nothing is left pointing at
    // a removed thruster.
    a->ClearThrusterDefinitions();
    EXPECT_EQ(a->GetThrusterCount(), 0u);
    EXPECT_EQ(a->GetThrusterGroupHandle(THGROUP_MAIN), nullptr);
    EXPECT_EQ(a->GetExhaustCount(), 0u);
}

TEST_F(HostTest, AttitudeRotLevelDrivesOneGroupOfEachPair) {
    host::Vessel* v = create("V", "Bare");
    VESSEL* a = v->iface;
    // The loop counts on the six attitude groups having consecutive enum values. Each gets one
    // thruster without a tank, which can still be given a level, unlike one on an empty tank.
    for (int g = THGROUP_ATT_PITCHUP; g <= THGROUP_ATT_BANKRIGHT; ++g) {
        THRUSTER_HANDLE t = a->CreateThruster(_V(0, 0, 0), _V(0, 1, 0), 1);
        a->CreateThrusterGroup(&t, 1, (THGROUP_TYPE)g);
    }
    // Positive levels drive pitch up, yaw left and bank right. Bank is the odd one out: its
    // positive side is the second of its pair in the enum.
    const struct {
        int axis;
        double level;
        THGROUP_TYPE on, off;
    } cases[] = {{0, 0.5, THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN},
                 {0, -0.5, THGROUP_ATT_PITCHDOWN, THGROUP_ATT_PITCHUP},
                 {1, 0.7, THGROUP_ATT_YAWLEFT, THGROUP_ATT_YAWRIGHT},
                 {1, -0.7, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_YAWLEFT},
                 {2, 0.3, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_BANKLEFT},
                 {2, -0.3, THGROUP_ATT_BANKLEFT, THGROUP_ATT_BANKRIGHT}};
    // The rows run on the same vessel, so each negative row also proves a reset: the first leaves
    // pitch up at 0.5, and the second must bring it back to 0 while pitch down goes to 0.5.
    for (const auto& c : cases) {
        a->SetAttitudeRotLevel(c.axis, c.level);
        EXPECT_DOUBLE_EQ(a->GetThrusterGroupLevel(c.on), std::fabs(c.level)) << c.axis;
        EXPECT_DOUBLE_EQ(a->GetThrusterGroupLevel(c.off), 0) << c.axis;
    }
}

TEST_F(HostTest, AttachAndDetachPlaceTheChildAndLogEvents) {
    host::Vessel* parent = create("Par", "Plain");
    // The child starts far from its parent, so the points can coincide below only if attaching has
    // moved it.
    host::Vessel* child = create("Kid", "Plain", _V(0, 7e6, 0));
    ASSERT_TRUE(parent && child);
    VESSEL* p = parent->iface;
    // The flag tells the two kinds of points apart: false asks for one that carries a child, true
    // for one that fixes the vessel to a parent.
    ATTACHMENTHANDLE seat = p->GetAttachmentHandle(false, 0);
    ATTACHMENTHANDLE bolt = child->iface->GetAttachmentHandle(true, 0);
    EXPECT_FALSE(p->AttachChild(host::toHandle(child), bolt, seat)) << "wrong kinds of points";
    ASSERT_TRUE(p->AttachChild(host::toHandle(child), seat, bolt));
    EXPECT_EQ(p->GetAttachmentStatus(seat), host::toHandle(child));
    EXPECT_EQ(child->iface->GetAttachmentStatus(bolt), host::toHandle(parent));
    // The local vectors are the positions and directions of the two points: (0, 1, 0) on the
    // parent and (0, -1, 0) on the child. Comparing them in global axes tests both placement and
    // turning.
    VECTOR3 a, b, dirP, dirC;
    p->Local2Global(_V(0, 1, 0), a);
    child->iface->Local2Global(_V(0, -1, 0), b);
    EXPECT_NEAR(dist(a, b), 0, 1e-6) << "the points coincide";
    p->GlobalRot(_V(0, 1, 0), dirP);
    child->iface->GlobalRot(_V(0, -1, 0), dirC);
    EXPECT_NEAR(dist(dirP, -dirC), 0, 1e-12) << "directions opposite";
    // The parent already carries this vessel, so it cannot become its child as well.
    EXPECT_FALSE(child->iface->AttachChild(host::toHandle(parent),
                                           child->iface->GetAttachmentHandle(false, 0),
                                           p->GetAttachmentHandle(true, 0)))
        << "no loops";
    ASSERT_TRUE(p->DetachChild(seat, 2.0));
    EXPECT_EQ(p->GetAttachmentStatus(seat), nullptr);
    // The child leaves with the parent's velocity plus 2 along the direction of the parent's
    // point.
    EXPECT_NEAR(dist(child->vel, parent->vel + dirP * 2.0), 0, 1e-9);
    // Two other attach calls were refused above, so a single event shows that refusals are not
    // logged.
    EXPECT_EQ(events("attach", {"\"parent\":\"Par\"", "\"child\":\"Kid\""}).size(), 1u);
    EXPECT_EQ(events("detach", {"\"parent\":\"Par\"", "\"child\":\"Kid\""}).size(), 1u);
    // The point is already empty, so a second detach reports failure.
    EXPECT_FALSE(p->DetachChild(seat, 0.0));
}

TEST_F(HostTest, DeletingAParentReleasesChildrenAndDocks) {
    host::Vessel* parent = create("Par", "Plain");
    host::Vessel* child = create("Kid", "Plain");
    ASSERT_TRUE(parent->iface->AttachChild(host::toHandle(child),
                                           parent->iface->GetAttachmentHandle(false, 0),
                                           child->iface->GetAttachmentHandle(true, 0)));
    // A request only marks the vessel; the flush is what removes it. By then the child must be
    // free, or it would keep a pointer to a deleted parent, and the release is logged like an
    // ordinary detach.
    world->requestDelete(parent);
    world->flushDeletions();
    EXPECT_EQ(child->attachedParent(), nullptr);
    EXPECT_EQ(events("detach").size(), 1u);
}

// Deleting a vessel earlier in the list moves the others up; an attached
// child must still find its parent there and ride along with it.
TEST_F(HostTest, ChildFollowsItsParentAfterAnEarlierVesselIsDeleted) {
    host::Vessel* first = create("First", "Plain", _V(0, 0, 7e6));
    host::Vessel* parent = create("Par", "Plain");
    host::Vessel* child = create("Kid", "Plain", _V(0, 7e6, 0));
    ASSERT_TRUE(first && parent && child);
    ASSERT_TRUE(parent->iface->AttachChild(host::toHandle(child),
                                           parent->iface->GetAttachmentHandle(false, 0),
                                           child->iface->GetAttachmentHandle(true, 0)));
    world->requestDelete(first);
    world->flushDeletions();
    // The parent moves from position 1 to 0 and the child from 2 to 1, so a link kept as a list
    // position would now point at the wrong vessel.
    ASSERT_EQ(world->vesselAt(0), parent);
    ASSERT_EQ(world->vesselAt(1), child);
    parent->angVel = _V(0, 0, 0.5); // a turning parent swings the child round with it
    // Multiplying by the transposed rotation turns the global difference into the parent's own
    // axes. There it stays constant for a rigid link, even while the parent turns.
    const VECTOR3 offset = tmul(parent->rot, child->pos - parent->pos);
    for (int i = 0; i < 50; ++i)
        world->step();
    EXPECT_GT(dist(parent->pos, _V(7e6, 0, 0)), 1000.0) << "the parent flew on";
    EXPECT_NEAR(dist(tmul(parent->rot, child->pos - parent->pos), offset), 0, 1e-6)
        << "the child rode along";
    // Removing the parent as well leaves the child first in the list, and a position past the end
    // gives null.
    world->requestDelete(parent);
    world->flushDeletions();
    EXPECT_EQ(world->vesselAt(0), child);
    EXPECT_EQ(world->vesselAt(1), nullptr);
}

TEST_F(HostTest, SerialsAreNeverReused) {
    host::Vessel* v = create("S", "Bare");
    const uint64_t first = hostVesselSerial(v->iface);
    ASSERT_NE(first, 0u);
    EXPECT_STREQ(hostVesselNameBySerial(first), "S");
    world->requestDelete(v);
    world->flushDeletions();
    EXPECT_EQ(hostVesselNameBySerial(first), nullptr);
    // The same name and class still get a new serial, so one kept from the deleted vessel cannot
    // be mistaken for its successor.
    host::Vessel* again = create("S", "Bare");
    EXPECT_NE(hostVesselSerial(again->iface), first);
    // Serial 0 stands for no vessel, which is why a real one must differ from it.
    EXPECT_EQ(hostVesselSerial(nullptr), 0u);
}

TEST_F(HostTest, AnimationsKeepTheirComponentDescriptions) {
    host::Vessel* v = create("A", "Bare");
    // Static because the animation stores the address of a component's description and not a copy,
    // as the comparison with &rot shows. The descriptions must therefore live at least as long as
    // the vessel.
    static UINT groups[2] = {3, 4};
    static MGROUP_ROTATE rot(0, groups, 2, _V(0, 0, 0), _V(1, 0, 0), 1.0f);
    static MGROUP_TRANSLATE move(1, groups, 1, _V(0, 0, 2));
    UINT anim = v->iface->CreateAnimation(0.5);
    EXPECT_DOUBLE_EQ(v->iface->GetAnimation(anim), 0.5);
    ANIMATIONCOMPONENT_HANDLE c1 = v->iface->AddAnimationComponent(anim, 0, 0.5, &rot);
    // The last argument makes the first component the parent of this one.
    v->iface->AddAnimationComponent(anim, 0.5, 1, &move, c1);
    ASSERT_EQ(v->animations[anim].components.size(), 2u);
    EXPECT_EQ(v->animations[anim].components[0]->trans, &rot);
    EXPECT_TRUE(v->iface->DelAnimationComponent(anim, c1));
    EXPECT_FALSE(v->iface->DelAnimationComponent(anim, c1));
    // The second component moves to position 0 and loses its parent pointer, which would otherwise
    // refer to the deleted component.
    ASSERT_EQ(v->animations[anim].components.size(), 1u);
    EXPECT_EQ(v->animations[anim].components[0]->parent, nullptr);
    EXPECT_TRUE(v->iface->SetAnimation(anim, 1.0));
    // Only one animation exists, so the next index is refused.
    EXPECT_FALSE(v->iface->SetAnimation(anim + 1, 1.0));
}
