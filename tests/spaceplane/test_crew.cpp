// The pilot leaving the spaceplane: EVA through the open hatch and back in,
// and the ejection with the rocket pack.
#include "test_flight_fixture.h"

#include <algorithm>
#include <cstring>

using namespace sptest;

namespace {

// The offset is in the spaceplane's own axes, so the tests turn it by v->rot before adding it to
// the global position.
const VECTOR3 SEAT = {{0, -0.45, 6.8}};

// A spaceplane with its hatch open, turned and turning so that every
// vector of the separation states shows.
struct OpenHatch {
    // The hatch members are set directly, which saves pressing the key and waiting for the travel.
    // Tests that need another state change it after construction.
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
    // The pilot gets the spaceplane's velocity unchanged. The turning would move the seat at about
    // 0.15 m/s, and the tight tolerance shows that this is not added.
    EXPECT_TRUE(sameVec(crew->vel, s.v->vel, 1e-9));
    EXPECT_EQ(crew->flightStatus(), 0);
    // Only the pilot's mesh is swapped for an empty one on an EVA. The rocket pack and the hatch
    // stay in place, unlike after an ejection, which swaps all three.
    EXPECT_EQ(meshName(s.v->meshes[5]), "Quorvel/dummy3");
    EXPECT_EQ(meshName(s.v->meshes[3]), "Quorvel/MOOSE");
    EXPECT_EQ(meshName(s.v->meshes[4]), "Quorvel/TopHatch");

    // The pilot takes the controls again after the key delay.
    waitKeyDelay(s.sim);
    // Stepping out moved the focus to the crew member, and keys go to the vessel in focus, so the
    // spaceplane needs it back before E.
    s.sim.world.setFocus(s.v);
    press(s.sim.world, OAPI_KEY_E);
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");
    // The EVA flag clears with the key press itself, but the crew member's vessel only disappears
    // once a frame has run.
    s.sim.frames(1);
    EXPECT_EQ(vesselNamed(s.sim.world, "Q1-PLT"), nullptr);
    EXPECT_FALSE(s.q->evaActive);
}

// Vessels that hold the crew member's name without being the crew member this
// spaceplane sent out.
struct Stranger {
    const char* className;
    double along; // m from the spaceplane
};

// The last row matches the crew member in both name and class and is close by, so neither check is
// enough: it must be the vessel this spaceplane sent out.
const Stranger CREW_NAME_STRANGERS[] = {
    {"Quorvel", 5000.0},   // another spaceplane 5 km away
    {"Dummy", 30.0},       // a plain vessel
    {"tarsel_leva", 10.0}, // a crew member that left some other way
};

class CrewNameTaken : public ::testing::TestWithParam<Stranger> {};

TEST_P(CrewNameTaken, EStartsNoEvaAndLeavesTheVesselAlone) {
    const Stranger& c = GetParam();
    OpenHatch s;
    host::Vessel* other = s.sim.create("Q1-PLT", c.className, c.along);
    ASSERT_NE(other, nullptr);
    // Puts the focus on the spaceplane whatever creating the other vessel did to it, so that E
    // reaches the right ship.
    s.sim.world.setFocus(s.v);
    s.sim.frames(1);
    press(s.sim.world, OAPI_KEY_E);
    s.sim.frames(2);
    EXPECT_EQ(vesselNamed(s.sim.world, "Q1-PLT"), other);
    // Two vessels means no crew member was added under another name. With the missing deletion
    // event it also shows that the stranger was not removed and replaced.
    EXPECT_EQ(s.sim.world.vesselCount(), 2u);
    EXPECT_TRUE(s.sim.world.events().ofType("deleted").empty());
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(s.sim.world.focus(), s.v);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");
}

INSTANTIATE_TEST_SUITE_P(Strangers, CrewNameTaken, ::testing::ValuesIn(CREW_NAME_STRANGERS),
                         [](const ::testing::TestParamInfo<Stranger>& info) {
                             // Test names must not contain underscores, so tarsel_leva becomes
                             // tarselleva. Names must also be unique, so a second row with the
                             // same class would need another way of naming.
                             std::string n = info.param.className;
                             std::erase(n, '_');
                             return n;
                         });

TEST(Eva, AVesselThatTakesTheNameOfTheGoneCrewMemberIsNotTakenForHim) {
    OpenHatch s;
    press(s.sim.world, OAPI_KEY_E);
    host::Vessel* crew = vesselNamed(s.sim.world, "Q1-PLT");
    ASSERT_NE(crew, nullptr);
    s.sim.frames(1);
    oapiDeleteVessel(host::toHandle(crew));
    s.sim.frames(1); // deleted at the end of this frame
    // The newcomer takes the name before the spaceplane runs another frame. A lookup by name alone
    // would therefore find a vessel and keep the EVA going.
    host::Vessel* other = s.sim.create("Q1-PLT", "Dummy", 30.0);
    ASSERT_NE(other, nullptr);
    s.sim.frames(1);
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");

    waitKeyDelay(s.sim);
    s.sim.world.setFocus(s.v);
    press(s.sim.world, OAPI_KEY_E);
    s.sim.frames(2);
    // With the EVA over, E would normally send the pilot out again, but the name is taken, so the
    // press changes nothing.
    EXPECT_EQ(vesselNamed(s.sim.world, "Q1-PLT"), other);
    EXPECT_FALSE(s.q->evaActive);
}

TEST(Eva, AReloadedSpaceplaneBringsItsCrewMemberBackIn) {
    OpenHatch s;
    press(s.sim.world, OAPI_KEY_E);
    ASSERT_NE(vesselNamed(s.sim.world, "Q1-PLT"), nullptr);
    s.sim.frames(2);
    // Handles from this world mean nothing in the next one, so the reloaded spaceplane has to find
    // its crew member again from what the scenario text holds.
    const std::string saved = host::scenarioText(s.sim.world);

    Sim again;
    host::loadScenarioText(again.world, saved, "eva.scn");
    host::Vessel* v = again.world.findVessel("Q1");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    ASSERT_NE(again.world.findVessel("Q1-PLT"), nullptr);
    again.frames(2);
    EXPECT_TRUE(q->evaActive) << "the crew member outside is the spaceplane's own";

    // The focus is set explicitly, since the crew member had it when the scenario was saved.
    again.world.setFocus(v);
    waitKeyDelay(again);
    press(again.world, OAPI_KEY_E);
    EXPECT_FALSE(q->evaActive);
    again.frames(1);
    EXPECT_EQ(again.world.findVessel("Q1-PLT"), nullptr);
    EXPECT_EQ(meshName(v->meshes[5]), "tarsel-eva1");
}

TEST(Eva, AReloadedSpaceplaneLeavesAnotherVesselUnderTheCrewNameAlone) {
    OpenHatch s;
    // The flag is forced without a real EVA, so the saved text claims a crew member who was never
    // sent out.
    s.q->evaActive = true;                                         // saved as out on EVA ...
    ASSERT_NE(s.sim.create("Q1-PLT", "Quorvel", 5000.0), nullptr); // ... but this holds the name
    const std::string saved = host::scenarioText(s.sim.world);

    Sim again;
    host::loadScenarioText(again.world, saved, "eva.scn");
    host::Vessel* v = again.world.findVessel("Q1");
    host::Vessel* other = again.world.findVessel("Q1-PLT");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(other, nullptr);
    Quorvel* q = quorvelOf(v);
    // Loading restores the flag as it was written. The claim is tested against the vessel under
    // that name only in the first frame, which then drops it.
    ASSERT_TRUE(q->evaActive);
    again.frames(1);
    EXPECT_FALSE(q->evaActive);

    again.world.setFocus(v);
    waitKeyDelay(again);
    press(again.world, OAPI_KEY_E);
    again.frames(2);
    EXPECT_EQ(again.world.findVessel("Q1-PLT"), other);
    EXPECT_EQ(again.world.vesselCount(), 2u);
    EXPECT_FALSE(q->evaActive);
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
    // Losing the crew member ends in the same state as boarding: the flag is cleared and the
    // pilot's mesh is back at index 5.
    EXPECT_FALSE(s.q->evaActive);
    EXPECT_EQ(meshName(s.v->meshes[5]), "tarsel-eva1");
}

TEST(Eva, TheCrewMembersOwnBoardingEndsTheEva) {
    OpenHatch s;
    // Undoes the turn from OpenHatch. The crew member leaves with the spaceplane's velocity, so
    // without rotation he stays beside the seat while the frames run.
    s.v->rot = eulerRotation(0, 0, 0);
    s.v->angVel = _V(0, 0, 0);
    press(s.sim.world, OAPI_KEY_E);
    host::Vessel* crew = vesselNamed(s.sim.world, "Q1-PLT");
    ASSERT_NE(crew, nullptr);
    // The focus decides what the second E means: it has to go to the crew member here, not to the
    // spaceplane.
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
    // Replaces the state 1 set by OpenHatch, to show that the ejection does not wait for an open
    // hatch.
    s.q->hatchState = 0;
    // Earlier plays of this sound are counted first, so that the check below sees exactly one
    // more.
    const size_t sounds = soundEvents(s.sim.world, "Q1", "play", 24);
    press(s.sim.world, OAPI_KEY_E, {OAPI_KEY_LCONTROL});

    ASSERT_EQ(s.sim.world.vesselCount(), 3u);
    // The order of creation is fixed: the hatch comes first, then the pilot.
    host::Vessel* hatch = s.sim.world.vesselAt(1);
    host::Vessel* pilot = s.sim.world.vesselAt(2);
    EXPECT_EQ(hatch->name, "Q1-Hatch");
    EXPECT_EQ(hatch->className, "Quorvel/Quorvel_TopHatch");
    EXPECT_TRUE(sameVec(hatch->pos, s.v->pos, 1e-6));
    // The push of 20 up and 5 back is in the spaceplane's axes and is turned before it is added to
    // the velocity.
    EXPECT_TRUE(sameVec(hatch->vel, s.v->vel + mul(s.v->rot, _V(0, 20, -5)), 1e-9));
    // The hatch gets this spin as it stands; the spaceplane's own rotation is not added. The pilot
    // likewise starts without any spin.
    EXPECT_TRUE(sameVec(hatch->angVel, _V(0.7, 0, 0)));

    EXPECT_EQ(pilot->name, "Q1-Pilot");
    EXPECT_EQ(pilot->className, "Quorvel/MOOSE");
    EXPECT_TRUE(sameVec(pilot->pos, s.v->pos + mul(s.v->rot, SEAT), 1e-6));
    EXPECT_TRUE(sameVec(pilot->vel, s.v->vel + mul(s.v->rot, _V(0, 12, 0)), 1e-9));
    EXPECT_TRUE(sameVec(pilot->angVel, _V(0, 0, 0)));
    EXPECT_EQ(mainLevel(pilot), -1.0); // no main engine, only the hover motor
    const host::ThrusterGroup* hover = groupOf(*pilot, THGROUP_HOVER);
    ASSERT_NE(hover, nullptr);
    // The motor is already at full level before any frame has run, so the ejection itself lights
    // it.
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
    // The right Ctrl key is used here and the left one in the test above, so both are covered.
    press(s.sim.world, OAPI_KEY_E, {OAPI_KEY_RCONTROL});
    ASSERT_TRUE(s.q->ejected);
    // The ejection gave the focus to the pilot. Without this the keys would not reach the
    // spaceplane.
    s.sim.world.setFocus(s.v);
    const size_t count = s.sim.world.vesselCount();
    struct Case {
        int key;
        std::vector<int> modifiers;
    } cases[] = {{OAPI_KEY_P, {}}, {OAPI_KEY_E, {}}, {OAPI_KEY_E, {OAPI_KEY_LCONTROL}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The delay has to pass before each key. Otherwise a press could be ignored for coming too
        // early, and the test would prove nothing about the ejected state.
        waitKeyDelay(s.sim);
        press(s.sim.world, c.key, c.modifiers);
        EXPECT_EQ(s.sim.world.vesselCount(), count);
        // This is still the 1 from OpenHatch: neither the ejection nor the P key afterwards
        // changes it.
        EXPECT_EQ(s.q->hatchState, 1);
        EXPECT_FALSE(s.q->evaActive);
    }
}

// A vessel under one of the ejection's names stays as it was; the body takes
// the name with a number.
struct EjectionNameCase {
    const char* takenName;
    const char* takenClass;
    const char* hatchName;
    const char* pilotName;
};

// Only the name that clashes gets a number; the other body keeps its plain name.
const EjectionNameCase EJECTION_NAME_CASES[] = {
    {"Q1-Pilot", "Quorvel/MOOSE", "Q1-Hatch", "Q1-Pilot-2"},
    {"Q1-Hatch", "Quorvel/Quorvel_TopHatch", "Q1-Hatch-2", "Q1-Pilot"},
};

class EjectionNameTaken : public ::testing::TestWithParam<EjectionNameCase> {};

TEST_P(EjectionNameTaken, TheOtherVesselIsLeftAloneAndThePilotLeaves) {
    const EjectionNameCase& c = GetParam();
    OpenHatch s;
    s.q->hatchState = 0;
    host::Vessel* other = s.sim.create(c.takenName, c.takenClass, 5000.0);
    ASSERT_NE(other, nullptr);
    s.sim.world.setFocus(s.v);
    press(s.sim.world, OAPI_KEY_E, {OAPI_KEY_LCONTROL});

    host::Vessel* hatch = vesselNamed(s.sim.world, c.hatchName);
    host::Vessel* pilot = vesselNamed(s.sim.world, c.pilotName);
    ASSERT_NE(hatch, nullptr);
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(hatch->className, "Quorvel/Quorvel_TopHatch");
    EXPECT_EQ(pilot->className, "Quorvel/MOOSE");
    // The four are the spaceplane, the vessel that held the name, the hatch and the pilot.
    EXPECT_EQ(s.sim.world.vesselCount(), 4u);
    EXPECT_EQ(vesselNamed(s.sim.world, c.takenName), other);
    EXPECT_EQ(s.sim.world.focus(), pilot);
    const host::ThrusterGroup* hover = groupOf(*pilot, THGROUP_HOVER);
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(pilot->groupLevel(*hover), 1.0);
    EXPECT_TRUE(s.q->ejected);

    // Had the ejection found its body by name, it would have lit or spun the other vessel. The
    // frames give such a mistake time to show.
    s.sim.frames(10);
    for (const auto& t : other->thrusters)
        EXPECT_EQ(t->level, 0.0) << "the other vessel's engines stay off";
    EXPECT_TRUE(sameVec(other->angVel, _V(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Names, EjectionNameTaken, ::testing::ValuesIn(EJECTION_NAME_CASES),
                         [](const ::testing::TestParamInfo<EjectionNameCase>& info) {
                             // Skips the three characters of "Q1-", which leaves Pilot and Hatch
                             // as test names.
                             return std::string(info.param.takenName + 3);
                         });

// A body the host refuses: the ejection does not happen at all.
class EjectionRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(EjectionRefused, TheSpaceplaneStaysAsItWas) {
    // Declared before sim so that it is destroyed after it. The part behind the slash gives each
    // parameter its own root, such as eject_MOOSE.cfg; a parameter without a slash would make
    // strchr return null.
    RootWithout root(std::string("eject_") + (std::strchr(GetParam(), '/') + 1), {GetParam()});
    Sim sim(root.options());
    host::Vessel* v = sim.create("Q1", "Quorvel");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    sim.world.setFocus(v);
    sim.frames(1);
    // Taken before the key press, so that any mesh swapped by a half-finished ejection shows in
    // the comparison.
    const std::vector<std::string> meshes = meshNames(*v);
    press(sim.world, OAPI_KEY_E, {OAPI_KEY_LCONTROL});
    sim.frames(1);

    // Either body may be the one refused. If one can be made and the other cannot, the first must
    // not remain, so both are needed for an ejection.
    EXPECT_EQ(sim.world.vesselCount(), 1u) << "no hatch or pilot left behind";
    EXPECT_FALSE(q->ejected);
    EXPECT_EQ(sim.world.focus(), v);
    EXPECT_EQ(meshNames(*v), meshes);
    // The world is new and nothing has played this sound yet, so the count can be compared with
    // zero.
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), 0u);
    const std::vector<std::string> block = sim.savedBlock();
    EXPECT_NE(std::find(block.begin(), block.end(), "  EJECTED 0"), block.end());

    // The pilot is still aboard and can open the hatch.
    waitKeyDelay(sim);
    press(sim.world, OAPI_KEY_P);
    // After a real ejection P does nothing, so the change of state shows that the refused one did
    // not lock the hatch.
    EXPECT_EQ(q->hatchState, 3);
}

INSTANTIATE_TEST_SUITE_P(MissingClass, EjectionRefused,
                         ::testing::Values("Quorvel/MOOSE.cfg", "Quorvel/Quorvel_TopHatch.cfg"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Both underscores and dots are removed to make a valid test name:
                             // Quorvel_TopHatch.cfg becomes QuorvelTopHatchcfg.
                             std::string n = std::strchr(info.param, '/') + 1;
                             std::erase(n, '_');
                             std::erase(n, '.');
                             return n;
                         });

} // namespace
