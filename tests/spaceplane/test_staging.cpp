// Staging and jettison through the J key and the flight step: which vessel
// each separation creates, from what state, and what the spaceplane keeps.
#include "test_flight_fixture.h"

#include <filesystem>

using namespace sptest;

namespace {

// The class is given without its file extension, as the created vessel's className reports it;
// compare StageCase below, which holds the file name.
struct UpperStageCase {
    const char* spaceplaneClass;
    const char* stageName;
    const char* stageClass;
};

class UpperStageTest : public ::testing::TestWithParam<UpperStageCase> {};

TEST_P(UpperStageTest, JDropsTheUpperStageThenTheDeorbitStage) {
    const UpperStageCase& c = GetParam();
    Sim sim;
    host::Vessel* v = sim.create("Q1", c.spaceplaneClass);
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    sim.frames(1);
    ASSERT_EQ(q->configuration, 0);

    // A turned, spinning spaceplane with its engines at full: the stage still
    // goes, starts at the centre, drifts 0.4 m/s backwards and does not spin.
    v->rot = eulerRotation(0.3, -0.5, 1.1);
    v->angVel = _V(0.01, 0.02, 0.03);
    v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
    // The count is taken just before the key, so the check below proves that exactly one vessel
    // was added.
    const size_t before = sim.world.vesselCount();
    press(sim.world, OAPI_KEY_J);

    ASSERT_EQ(sim.world.vesselCount(), before + 1);
    host::Vessel* stage = vesselNamed(sim.world, c.stageName);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->className, c.stageClass);
    EXPECT_TRUE(sameVec(stage->pos, v->pos, 1e-6));
    // The 0.4 m/s is along the spaceplane's own axis. Turning it by v->rot is what makes the check
    // meaningful, since the attitude was set away from the default above.
    EXPECT_TRUE(sameVec(stage->vel, v->vel + mul(v->rot, _V(0, 0, -0.4)), 1e-9));
    EXPECT_TRUE(sameVec(stage->angVel, _V(0, 0, 0)));
    // Configuration counts the separations: 0 with the upper stage, 1 with the deorbit stage only,
    // 2 alone. Each step also clears the tank handle of the stage that left.
    EXPECT_EQ(q->configuration, 1);
    EXPECT_EQ(q->upperStageTank, nullptr);
    EXPECT_NE(q->deorbitTank, nullptr);
    EXPECT_EQ(mainLevel(v), 0.0); // the four deorbit motors, new and off
    // The count covers the whole event log, so it grows from 1 here to 2 after the second stage.
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), 1u);

    // With the deorbit motors off the second J drops the deorbit stage.
    waitKeyDelay(sim);
    press(sim.world, OAPI_KEY_J);
    host::Vessel* deorbit = vesselNamed(sim.world, "Q1-Deorbit Stage");
    ASSERT_NE(deorbit, nullptr);
    EXPECT_EQ(deorbit->className, "Quorvel/Quorvel_Deorbit");
    EXPECT_TRUE(sameVec(deorbit->vel, v->vel + mul(v->rot, _V(0, 0, -0.4)), 1e-9));
    EXPECT_TRUE(sameVec(deorbit->angVel, _V(0, 0, 0)));
    EXPECT_EQ(q->configuration, 2);
    EXPECT_EQ(q->deorbitTank, nullptr);
    EXPECT_EQ(q->mainGroup, nullptr);
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), 2u);

    // Alone, J has no stage to drop (and nothing in the bay to release).
    const size_t after = sim.world.vesselCount();
    waitKeyDelay(sim);
    press(sim.world, OAPI_KEY_J);
    EXPECT_EQ(sim.world.vesselCount(), after);
    EXPECT_EQ(q->configuration, 2);
}

INSTANTIATE_TEST_SUITE_P(
    AllUpperStages, UpperStageTest,
    ::testing::Values(UpperStageCase{"QuorvelWTranstage", "Q1-Transtage",
                                     "Quorvel/Quorvel_Transtage"},
                      UpperStageCase{"QuorvelWCentaur", "Q1-Centaur", "Quorvel/Quorvel_Centaur"},
                      UpperStageCase{"QuorvelWChariot", "Q1-Chariot", "Quorvel/Quorvel_Chariot"}));

TEST(Staging, DeorbitStageGoesEvenWhileItsMotorsBurnBecauseTheyAreCutFirst) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
    Quorvel* q = quorvelOf(v);
    sim.frames(1);
    v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
    // The step makes the spaceplane register the burn, so the key meets motors that are really
    // firing and not merely a level that was just set.
    sim.frames(1); // the burn is now held at full level
    ASSERT_TRUE(q->deorbitFired);
    ASSERT_EQ(mainLevel(v), 1.0);

    press(sim.world, OAPI_KEY_J);
    EXPECT_NE(vesselNamed(sim.world, "Q1-Deorbit Stage"), nullptr);
    EXPECT_EQ(q->configuration, 2);
}

// Everything the world holds, kg: what a separation moves between vessels.
double worldMass(host::World& w) {
    // Summing over all vessels makes a separation neutral except for mass that is gained or lost
    // on the way.
    double m = 0.0;
    for (size_t i = 0; i < w.vesselCount(); ++i)
        m += w.vesselAt(i)->mass();
    return m;
}

// The file name keeps its extension because StageRefused hands it to RootWithout to leave out. The
// configuration tells which stage J drops: 0 the upper stage, 1 the deorbit stage.
struct StageCase {
    const char* spaceplaneClass;
    const char* stageName;
    const char* stageClassFile; // under Config/Vessels
    int configuration;          // before the J key
};

const StageCase STAGE_CASES[] = {
    {"QuorvelWTranstage", "Q1-Transtage", "Quorvel/Quorvel_Transtage.cfg", 0},
    {"QuorvelWCentaur", "Q1-Centaur", "Quorvel/Quorvel_Centaur.cfg", 0},
    {"QuorvelWDeorbit", "Q1-Deorbit Stage", "Quorvel/Quorvel_Deorbit.cfg", 1},
};

std::string stageCaseName(const ::testing::TestParamInfo<StageCase>& info) {
    // The test framework needs unique names made of letters, digits and underscores. The class
    // name meets this; the stage name and file, with their dashes, spaces and slashes, would not.
    return info.param.spaceplaneClass;
}

// Another vessel holds the stage's name: the stage leaves under the name with
// a number, the other vessel stays, and no mass leaves the world.
class StageNameTaken : public ::testing::TestWithParam<StageCase> {};

// How much the world's mass changes when the stage leaves under its own name.
double massChangeOfFreeSeparation(const StageCase& c) {
    // This gives the baseline for the test below. A separation may itself change the total mass,
    // so the taken-name case is compared with this change and not with zero.
    Sim sim;
    host::Vessel* v = sim.create("Q1", c.spaceplaneClass);
    sim.world.setFocus(v);
    sim.frames(1);
    const double before = worldMass(sim.world);
    press(sim.world, OAPI_KEY_J);
    // The check is not fatal because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_NE(vesselNamed(sim.world, c.stageName), nullptr);
    return worldMass(sim.world) - before;
}

TEST_P(StageNameTaken, TheStageLeavesUnderANumberedName) {
    const StageCase& c = GetParam();
    const double change = massChangeOfFreeSeparation(c);
    Sim sim;
    host::Vessel* v = sim.create("Q1", c.spaceplaneClass);
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    // The other vessel takes the stage's name before the separation, well apart from the
    // spaceplane.
    host::Vessel* other = sim.create(c.stageName, "Quorvel", 5000.0);
    ASSERT_NE(other, nullptr);
    // Two vessels exist now, so the focus is set explicitly to make the key reach the spaceplane.
    sim.world.setFocus(v);
    sim.frames(1);
    ASSERT_EQ(q->configuration, c.configuration);
    const double mass = worldMass(sim.world);

    press(sim.world, OAPI_KEY_J);
    host::Vessel* stage = vesselNamed(sim.world, std::string(c.stageName) + "-2");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->className + ".cfg", c.stageClassFile);
    // The pointer is compared, not just the name, so a stage that replaced the other vessel under
    // the same name would fail here.
    EXPECT_EQ(vesselNamed(sim.world, c.stageName), other);
    EXPECT_EQ(other->className, "Quorvel");
    EXPECT_EQ(q->configuration, c.configuration + 1);
    // Both separations must change the world's mass equally, to within 1e-6 kg. The other vessel
    // counts in both the earlier and the later sum, so it cancels out.
    EXPECT_NEAR(worldMass(sim.world) - mass, change, 1e-6);
    EXPECT_GT(stage->mass(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageNameTaken, ::testing::ValuesIn(STAGE_CASES), stageCaseName);

// The host refuses the stage's class: the stage stays on with its tank and
// the spaceplane keeps its configuration.
class StageRefused : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageRefused, TheSpaceplaneKeepsTheStage) {
    const StageCase& c = GetParam();
    // The data root without the stage's class file is declared before the simulation, so it is
    // destroyed after it.
    RootWithout root(std::string("stage_") + c.spaceplaneClass, {c.stageClassFile});
    Sim sim(root.options());
    host::Vessel* v = sim.create("Q1", c.spaceplaneClass);
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    sim.world.setFocus(v);
    sim.frames(1);
    ASSERT_EQ(q->configuration, c.configuration);
    // The handle is remembered so that the check after the key can tell the same tank from a new
    // one put in its place.
    PROPELLANT_HANDLE tank = c.configuration == 0 ? q->upperStageTank : q->deorbitTank;
    ASSERT_NE(tank, nullptr);
    const double fuel = v->iface->GetPropellantMass(tank);
    const double mass = v->mass();
    const std::vector<std::string> meshes = meshNames(*v);

    press(sim.world, OAPI_KEY_J);
    EXPECT_EQ(sim.world.vesselCount(), 1u);
    EXPECT_EQ(eventsWith(sim.world, "create_failed", {c.stageName}).size(), 1u);
    EXPECT_EQ(q->configuration, c.configuration);
    EXPECT_EQ(c.configuration == 0 ? q->upperStageTank : q->deorbitTank, tank);
    // Fuel and mass are compared exactly: a refused separation must leave them untouched, not
    // remove and restore them approximately.
    EXPECT_EQ(v->iface->GetPropellantMass(tank), fuel);
    EXPECT_EQ(v->mass(), mass);
    EXPECT_EQ(meshNames(*v), meshes);
    // The separation sound must not play either, as nothing separated.
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 24), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRefused, ::testing::ValuesIn(STAGE_CASES), stageCaseName);

TEST(Staging, ShieldUnderATakenNameLeavesNumberedAndARefusedOneStaysOn) {
    const double alt = altitudeForPressure(400.0);
    {
        Sim sim(true, 0.001);
        host::Vessel* v = sim.create("Q1", "Quorvel");
        host::Vessel* other = sim.create("Q1-Shield", "Quorvel", 5000.0);
        ASSERT_NE(other, nullptr);
        // This flight state, at the altitude where the pressure is 400 and at Mach 3, makes the
        // shield leave within a single step.
        placeAbove(v, alt, speedForMach(alt, 3.0), -50.0, 20.0, -15.0);
        sim.frames(1);
        EXPECT_TRUE(quorvelOf(v)->shieldGone);
        host::Vessel* shield = vesselNamed(sim.world, "Q1-Shield-2");
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->className, "Quorvel/Quorvel_Entryshield");
        EXPECT_EQ(vesselNamed(sim.world, "Q1-Shield"), other);
    }
    {
        RootWithout root("shield", {"Quorvel/Quorvel_Entryshield.cfg"});
        // The step length is set in the options here, as this simulation is built from them to use
        // the reduced data root.
        host::WorldOptions o = root.options();
        o.dt = 0.001;
        Sim sim(o);
        host::Vessel* v = sim.create("Q1", "Quorvel");
        placeAbove(v, alt, speedForMach(alt, 3.0), -50.0, 20.0, -15.0);
        // Five steps in the same conditions would repeat the attempt each time if the refusal were
        // not remembered; the count of one failure below depends on running more than one.
        sim.frames(5);
        EXPECT_FALSE(quorvelOf(v)->shieldGone);
        EXPECT_EQ(meshName(v->meshes[6]), "Quorvel/EntryShield");
        // Asked once: a missing class does not fill the log frame after frame.
        EXPECT_EQ(eventsWith(sim.world, "create_failed", {"Q1-Shield"}).size(), 1u);
        EXPECT_EQ(sim.world.vesselCount(), 1u);
        EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 25), 0u);
    }
}

TEST(Staging, LongNamesAreCutSoTheSuffixStaysWhole) {
    Sim sim;
    const std::string longName(250, 'N');
    host::Vessel* v = sim.create(longName, "QuorvelWDeorbit");
    ASSERT_NE(v, nullptr);
    sim.frames(1);
    press(sim.world, OAPI_KEY_J);
    // Names are limited to 255 characters. The suffix has 14, so 250 + 14 = 264 is too long and
    // the vessel's name is cut to 241, leaving the suffix complete.
    const std::string expected = std::string(255 - 14, 'N') + "-Deorbit Stage";
    host::Vessel* stage = vesselNamed(sim.world, expected);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name.size(), 255u);
}

TEST(Staging, LongNamesCutToTheSameNameStillGiveEachStageItsOwn) {
    Sim sim;
    // The two names differ only in their last character, the 250th, which the cut to 241 removes,
    // so both stages ask for the same name.
    const std::string common(249, 'N');
    host::Vessel* a = sim.create(common + "A", "QuorvelWDeorbit");
    host::Vessel* b = sim.create(common + "B", "QuorvelWDeorbit", 5000.0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    sim.frames(1);
    for (host::Vessel* v : {a, b}) {
        sim.world.setFocus(v);
        press(sim.world, OAPI_KEY_J);
        waitKeyDelay(sim);
        EXPECT_EQ(quorvelOf(v)->configuration, 2);
    }
    host::Vessel* first = vesselNamed(sim.world, std::string(241, 'N') + "-Deorbit Stage");
    // The added number takes two more characters, so the cut goes to 239: 239 + 14 + 2 = 255.
    host::Vessel* second = vesselNamed(sim.world, std::string(239, 'N') + "-Deorbit Stage-2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name.size(), 255u);
    // Two spaceplanes and two stages: neither stage replaced another vessel.
    EXPECT_EQ(sim.world.vesselCount(), 4u);
}

TEST(Staging, ShieldLeavesUpwardsAndForwardsAndTheMeshGoesAtOnce) {
    Sim sim(true, 0.001);
    host::Vessel* v = sim.create("Q1", "Quorvel");
    Quorvel* q = quorvelOf(v);
    ASSERT_FALSE(q->shieldGone);
    const double alt = altitudeForPressure(400.0);
    placeAbove(v, alt, speedForMach(alt, 3.0), -50.0, 20.0, -15.0);
    sim.frames(1);

    ASSERT_TRUE(q->shieldGone);
    host::Vessel* shield = vesselNamed(sim.world, "Q1-Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->className, "Quorvel/Quorvel_Entryshield");
    EXPECT_TRUE(sameVec(shield->pos, v->pos, 1e-6));
    // Relative to the spaceplane the shield leaves at 20 m/s upwards and 8 m/s forwards, turned
    // into world axes by its attitude.
    EXPECT_TRUE(sameVec(shield->vel, v->vel + mul(v->rot, _V(0, 20, 8)), 1e-9));
    EXPECT_TRUE(sameVec(shield->angVel, _V(0, 0, 0)));
    EXPECT_EQ(shield->flightStatus(), 0);
    // The mesh slot is filled with another mesh and not removed, so index 6 still exists after the
    // shield has gone. A refused shield keeps Quorvel/EntryShield in the same slot.
    EXPECT_EQ(meshName(v->meshes[6]), "Quorvel/dummy4");
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 25), 1u);

    // Once gone, it goes only once.
    const size_t count = sim.world.vesselCount();
    // The flight conditions that released the shield still hold for the most part during these
    // steps, so the unchanged count shows that shieldGone blocks a second release.
    sim.frames(3);
    EXPECT_EQ(sim.world.vesselCount(), count);
}

} // namespace
