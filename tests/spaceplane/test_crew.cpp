// The pilot leaving the spaceplane: EVA through the open hatch and back in,
// and the ejection with the rocket pack.
#include "test_flight_fixture.h"

using namespace sptest;

namespace {

const VECTOR3 SEAT = {{0, -0.45, 6.8}};

// A spaceplane with its hatch open, turned and turning so that every
// vector of the separation states shows.
struct OpenHatch {
    OpenHatch() {
        v = sim.create("Q1", "Quorvel");
        q = quorvelOf(v);
        q->hatchState = 1;
        q->hatchPos = 1.0;
        v->rot = eulerRotation(-0.4, 0.9, 0.2);
        v->angVel = _V(0.02, -0.01, 0.03);
    }
    Sim sim;
    host::Vessel* v = nullptr;
    Quorvel* q = nullptr;
};

TEST(Eva, EStepsOutAtTheSeatAndEAgainBringsThePilotBack) {
    OpenHatch s;
    press(s.sim.world, OAPI_KEY_E);
    host::Vessel* crew = vesselNamed(s.sim.world, "Q1-PLT");
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->className, "tarsel_leva");
    EXPECT_TRUE(s.q->evaActive);
    EXPECT_EQ(s.sim.world.focus(), crew);
    EXPECT_TRUE(sameVec(crew->pos, s.v->pos + mul(s.v->rot, SEAT), 1e-6));
    EXPECT_TRUE(sameVec(crew->vel, s.v->vel, 1e-9));
    EXPECT_EQ(crew->flightStatus(), 0);
    EXPECT_EQ(meshName(s.v->meshes[5]), "Quorvel/dummy3");
    EXPECT_EQ(meshName(s.v->meshes[3]), "Quorvel/MOOSE");
    EXPECT_EQ(meshName(s.v->meshes[4]), "Quorvel/TopHatch");

    // The pilot takes the controls again after the key delay.
    waitKeyDelay(s.sim);
    s.sim.world.setFocus(s.v);
    press(s.sim.world, OAPI_KEY_E);
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");
    s.sim.frames(1);
    EXPECT_EQ(vesselNamed(s.sim.world, "Q1-PLT"), nullptr);
    EXPECT_FALSE(s.q->evaActive);
}

TEST(Eva, AVesselWithTheCrewNameIsRemovedWhateverTheFlagSays) {
    OpenHatch s;
    VESSELSTATUS vs = orbitStatus();
    ASSERT_NE(s.sim.world.createVessel("Q1-PLT", "Dummy", &vs, 1), nullptr);
    ASSERT_FALSE(s.q->evaActive);
    press(s.sim.world, OAPI_KEY_E);
    EXPECT_FALSE(s.q->evaActive);
    s.sim.frames(1);
    EXPECT_EQ(vesselNamed(s.sim.world, "Q1-PLT"), nullptr);
    EXPECT_EQ(s.sim.world.vesselCount(), 1u);
}

TEST(Eva, ACrewMemberThatIsGoneIsNoticedInTheNextFrame) {
    OpenHatch s;
    press(s.sim.world, OAPI_KEY_E);
    host::Vessel* crew = vesselNamed(s.sim.world, "Q1-PLT");
    ASSERT_NE(crew, nullptr);
    s.sim.frames(2);
    ASSERT_TRUE(s.q->evaActive);
    oapiDeleteVessel(host::toHandle(crew));
    s.sim.frames(1); // deleted at the end of this frame
    s.sim.frames(1); // noticed here
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");
}

TEST(Eva, TheCrewMembersOwnBoardingEndsTheEva) {
    OpenHatch s;
    s.v->rot = eulerRotation(0, 0, 0);
    s.v->angVel = _V(0, 0, 0);
    press(s.sim.world, OAPI_KEY_E);
    host::Vessel* crew = vesselNamed(s.sim.world, "Q1-PLT");
    ASSERT_NE(crew, nullptr);
    ASSERT_EQ(s.sim.world.focus(), crew);
    s.sim.frames(5);
    press(s.sim.world, OAPI_KEY_E); // the crew member's own E: board the carrier
    s.sim.frames(2);
    EXPECT_EQ(vesselNamed(s.sim.world, "Q1-PLT"), nullptr);
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(s.sim.world.focus(), s.v);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");
}

TEST(Ejection, CtrlEBlowsTheHatchAndFiresThePilotOutOnce) {
    OpenHatch s;
    s.q->hatchState = 0;
    const size_t sounds = soundEvents(s.sim.world, "Q1", "play", 24);
    press(s.sim.world, OAPI_KEY_E, {OAPI_KEY_LCONTROL});

    ASSERT_EQ(s.sim.world.vesselCount(), 3u);
    host::Vessel* hatch = s.sim.world.vesselAt(1);
    host::Vessel* pilot = s.sim.world.vesselAt(2);
    EXPECT_EQ(hatch->name, "Q1-Hatch");
    EXPECT_EQ(hatch->className, "Quorvel/Quorvel_TopHatch");
    EXPECT_TRUE(sameVec(hatch->pos, s.v->pos, 1e-6));
    EXPECT_TRUE(sameVec(hatch->vel, s.v->vel + mul(s.v->rot, _V(0, 20, -5)), 1e-9));
    EXPECT_TRUE(sameVec(hatch->angVel, _V(0.7, 0, 0)));

    EXPECT_EQ(pilot->name, "Q1-Pilot");
    EXPECT_EQ(pilot->className, "Quorvel/MOOSE");
    EXPECT_TRUE(sameVec(pilot->pos, s.v->pos + mul(s.v->rot, SEAT), 1e-6));
    EXPECT_TRUE(sameVec(pilot->vel, s.v->vel + mul(s.v->rot, _V(0, 12, 0)), 1e-9));
    EXPECT_TRUE(sameVec(pilot->angVel, _V(0, 0, 0)));
    EXPECT_EQ(mainLevel(pilot), -1.0); // no main engine, only the hover motor
    const host::ThrusterGroup* hover = groupOf(*pilot, THGROUP_HOVER);
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(pilot->groupLevel(*hover), 1.0);
    EXPECT_EQ(s.sim.world.focus(), pilot);

    EXPECT_TRUE(s.q->ejected);
    EXPECT_EQ(soundEvents(s.sim.world, "Q1", "play", 24), sounds + 1);
    EXPECT_EQ(meshName(s.v->meshes[3]), "Quorvel/dummy1");
    EXPECT_EQ(meshName(s.v->meshes[4]), "Quorvel/dummy2");
    EXPECT_EQ(meshName(s.v->meshes[5]), "Quorvel/dummy3");

    // The pilot's rocket pack lifts him: his hover motor burns.
    s.sim.frames(10);
    EXPECT_EQ(pilot->groupLevel(*hover), 1.0);
    EXPECT_LT(pilot->propellantMass(), 40.0);
}

TEST(Ejection, AfterwardsHatchEvaAndEjectionKeysDoNothing) {
    OpenHatch s;
    press(s.sim.world, OAPI_KEY_E, {OAPI_KEY_RCONTROL});
    ASSERT_TRUE(s.q->ejected);
    s.sim.world.setFocus(s.v);
    const size_t count = s.sim.world.vesselCount();
    struct Case {
        int key;
        std::vector<int> modifiers;
    } cases[] = {{OAPI_KEY_P, {}}, {OAPI_KEY_E, {}}, {OAPI_KEY_E, {OAPI_KEY_LCONTROL}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        waitKeyDelay(s.sim);
        press(s.sim.world, c.key, c.modifiers);
        EXPECT_EQ(s.sim.world.vesselCount(), count);
        EXPECT_EQ(s.q->hatchState, 1);
        EXPECT_FALSE(s.q->evaActive);
    }
}

} // namespace
