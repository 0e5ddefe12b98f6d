// Staging and jettison through the J key and the flight step: which vessel
// each separation creates, from what state, and what the spaceplane keeps.
#include "test_flight_fixture.h"

#include <filesystem>

using namespace sptest;

namespace {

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
    const size_t before = sim.world.vesselCount();
    press(sim.world, OAPI_KEY_J);

    ASSERT_EQ(sim.world.vesselCount(), before + 1);
    host::Vessel* stage = vesselNamed(sim.world, c.stageName);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->className, c.stageClass);
    EXPECT_TRUE(sameVec(stage->pos, v->pos, 1e-6));
    EXPECT_TRUE(sameVec(stage->vel, v->vel + mul(v->rot, _V(0, 0, -0.4)), 1e-9));
    EXPECT_TRUE(sameVec(stage->angVel, _V(0, 0, 0)));
    EXPECT_EQ(q->configuration, 1);
    EXPECT_EQ(q->upperStageTank, nullptr);
    EXPECT_NE(q->deorbitTank, nullptr);
    EXPECT_EQ(mainLevel(v), 0.0); // the four deorbit motors, new and off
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
    sim.frames(1); // the burn is now held at full level
    ASSERT_TRUE(q->deorbitFired);
    ASSERT_EQ(mainLevel(v), 1.0);

    press(sim.world, OAPI_KEY_J);
    EXPECT_NE(vesselNamed(sim.world, "Q1-Deorbit Stage"), nullptr);
    EXPECT_EQ(q->configuration, 2);
}

TEST(Staging, UpperStageGoesFromTheSpaceplaneEvenWhenTheHostCannotCreateIt) {
    // A root with the spaceplane's class but without the stage classes.
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "quorvel_staging_no_stage_classes";
    fs::remove_all(root);
    fs::create_directories(root / "Config/Vessels");
    fs::copy_file(fs::path(SIM_ROOT) / "Config/Vessels/QuorvelWTranstage.cfg",
                  root / "Config/Vessels/QuorvelWTranstage.cfg");
    fs::create_directory_symlink(fs::path(SIM_ROOT) / "Modules", root / "Modules");

    host::WorldOptions o = simOptions();
    o.root = root.string();
    host::World world(o);
    VESSELSTATUS vs = orbitStatus();
    host::Vessel* v = world.createVessel("Q1", "QuorvelWTranstage", &vs, 1);
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    world.step();
    const double deorbitFuel = v->iface->GetPropellantMass(q->deorbitTank);

    press(world, OAPI_KEY_J);
    EXPECT_EQ(world.vesselCount(), 1u);
    EXPECT_EQ(eventsWith(world, "create_failed", {"Q1-Transtage"}).size(), 1u);
    EXPECT_EQ(q->configuration, 1);
    EXPECT_EQ(q->upperStageTank, nullptr);
    // The deorbit stage keeps its propellant; the own tank is new and full.
    EXPECT_EQ(v->iface->GetPropellantMass(q->deorbitTank), deorbitFuel);
    ASSERT_NE(q->rcsTank, nullptr);
    EXPECT_EQ(v->iface->GetPropellantMass(q->rcsTank), 200.0);
    EXPECT_EQ(soundEvents(world, "Q1", "play", 24), 1u);
    fs::remove_all(root);
}

TEST(Staging, LongNamesAreCutSoTheSuffixStaysWhole) {
    Sim sim;
    const std::string longName(250, 'N');
    host::Vessel* v = sim.create(longName, "QuorvelWDeorbit");
    ASSERT_NE(v, nullptr);
    sim.frames(1);
    press(sim.world, OAPI_KEY_J);
    const std::string expected = std::string(255 - 14, 'N') + "-Deorbit Stage";
    host::Vessel* stage = vesselNamed(sim.world, expected);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name.size(), 255u);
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
    EXPECT_TRUE(sameVec(shield->vel, v->vel + mul(v->rot, _V(0, 20, 8)), 1e-9));
    EXPECT_TRUE(sameVec(shield->angVel, _V(0, 0, 0)));
    EXPECT_EQ(shield->flightStatus(), 0);
    EXPECT_EQ(meshName(v->meshes[6]), "Quorvel/dummy4");
    EXPECT_EQ(soundEvents(sim.world, "Q1", "play", 25), 1u);

    // Once gone, it goes only once.
    const size_t count = sim.world.vesselCount();
    sim.frames(3);
    EXPECT_EQ(sim.world.vesselCount(), count);
}

} // namespace
