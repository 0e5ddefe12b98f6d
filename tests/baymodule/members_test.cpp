// Members a bay module receives as block-line messages, as a stage released
// by another vessel does: shown after the next post-step, saved after the
// module's own lines, shown again after loading.
#include "bay_fixture.h"

using namespace baytest;

namespace {

// The stage block a releasing vessel sends: name = keyword, text = line.
const char* const MEMBER_MESSAGES[][2] = {
    {"STAGE", "STAGE Rack Quorvel/BayRack Dummy 0.00 0.00 1.00 300.00 0.00 0.00"},
    {"PAYLOAD", "PAYLOAD Sensor1 Quorvel/SensorPod Dummy 0.00 0.60 1.50 80.00 0.00 1.00"},
    {"ENDSTAGE", "ENDSTAGE"},
    {"PAYLOAD", "PAYLOAD Crate1 Quorvel/Crate Dummy 0.00 0.40 -1.20 150.00 0.00 0.00"},
};

// In the order of the messages. ENDSTAGE brings no mesh, so four messages give three entries here
// and in MEMBER_OFFSETS.
const std::vector<std::string> MEMBER_MESHES = {"Quorvel/BayRack", "Quorvel/SensorPod",
                                                "Quorvel/Crate"};
// The three numbers after "Dummy" in the STAGE and PAYLOAD lines.
const VECTOR3 MEMBER_OFFSETS[] = {{{0.0, 0.0, 1.0}}, {{0.0, 0.6, 1.5}}, {{0.0, 0.4, -1.2}}};

// Equal to the texts sent, so the save has to keep the order, the two decimals and the ENDSTAGE
// between the two payloads.
const std::vector<std::string> SAVED_BLOCK = {
    "STAGE Rack Quorvel/BayRack Dummy 0.00 0.00 1.00 300.00 0.00 0.00",
    "PAYLOAD Sensor1 Quorvel/SensorPod Dummy 0.00 0.60 1.50 80.00 0.00 1.00",
    "ENDSTAGE",
    "PAYLOAD Crate1 Quorvel/Crate Dummy 0.00 0.40 -1.20 150.00 0.00 0.00",
};

// The meshes of a module that still has its antenna. Members are appended after them, so the size
// of this list is the index of the first member's mesh.
std::vector<std::string> ownMeshes(const BayBuild& build) {
    std::vector<std::string> m = {build.mainMesh};
    if (build.antenna) m.push_back("Quorvel/SigIntAnt");
    return m;
}

class BayMembers : public ::testing::TestWithParam<BayBuild> {};

TEST_P(BayMembers, ReceivedByMessageShownSavedAndLoadedAgain) {
    const BayBuild& build = GetParam();
    const std::vector<std::string> own = ownMeshes(build);
    std::string text;
    double massBefore = 0.0;
    {
        // The first world ends with this block, before the second is built; only the scenario text
        // passes from one to the other.
        BaySim sim;
        host::Vessel* bay = sim.create("B1", build.className);
        ASSERT_NE(bay, nullptr);
        sim.frames(1);
        massBefore = bay->emptyMass;
        for (const auto& m : MEMBER_MESSAGES)
            sim.send(bay, m[0], m[1]);
        EXPECT_EQ(meshNames(*bay), own) << "nothing shows before the post-step";

        sim.frames(1);
        std::vector<std::string> expected = own;
        expected.insert(expected.end(), MEMBER_MESHES.begin(), MEMBER_MESHES.end());
        ASSERT_EQ(meshNames(*bay), expected);
        // With the antenna there are two own meshes, so the crate, i = 2, is mesh 4; without it,
        // mesh 3.
        for (size_t i = 0; i < MEMBER_MESHES.size(); ++i)
            EXPECT_TRUE(near3(bay->meshes[own.size() + i].offset, MEMBER_OFFSETS[i], 1e-12));
        EXPECT_EQ(bay->emptyMass, massBefore) << "members do not change the module's mass";
        // Still opening: a reversal would have saved 2.
        EXPECT_EQ(sim.savedDoors("B1").state, 3) << "the block messages are no command";

        // Own lines first, then the block.
        std::vector<std::string> saved = sim.savedFrom("B1", "DOORS");
        // DOORS, and for the antenna build ANTENNA. With the four block lines that makes six saved
        // lines, or five without the antenna.
        const size_t ownLines = build.antenna ? 2 : 1;
        ASSERT_EQ(saved.size(), ownLines + SAVED_BLOCK.size());
        if (build.antenna) {
            // The messages did not jettison the antenna either, which would save 1.
            EXPECT_EQ(saved[1], "ANTENNA 0");
        }
        EXPECT_EQ(std::vector<std::string>(saved.begin() + ownLines, saved.end()), SAVED_BLOCK);
        text = host::scenarioText(sim.world);
    }

    BaySim sim;
    host::loadScenarioText(sim.world, text, "saved.scn");
    host::Vessel* bay = sim.world.findVessel("B1");
    ASSERT_NE(bay, nullptr);
    std::vector<std::string> expected = own;
    expected.insert(expected.end(), MEMBER_MESHES.begin(), MEMBER_MESHES.end());
    // Loaded members show at once, with no frame run, unlike those that come by message. The check
    // after the next frame makes sure the post-step does not add them a second time.
    EXPECT_EQ(meshNames(*bay), expected);
    sim.frames(1);
    EXPECT_EQ(meshNames(*bay), expected);
    std::vector<std::string> saved = sim.savedFrom("B1", "DOORS");
    // Without four lines, the iterator below would point before the start of the vector.
    ASSERT_GE(saved.size(), SAVED_BLOCK.size());
    EXPECT_EQ(std::vector<std::string>(saved.end() - SAVED_BLOCK.size(), saved.end()), SAVED_BLOCK);
}

TEST_P(BayMembers, WithoutTheMessageModuleKeysStillWork) {
    const BayBuild& build = GetParam();
    // Turns the message option of the world off; the rest is the plain key command.
    BaySim sim(false);
    host::Vessel* bay = sim.create("B1", build.className);
    ASSERT_NE(bay, nullptr);
    sim.frames(1);
    sim.world.keyDown(OAPI_KEY_K);
    sim.world.keyUp(OAPI_KEY_K);
    sim.frames(1);
    if (build.antenna) {
        EXPECT_NE(sim.world.findVessel("B1-Antenna"), nullptr);
    } else {
        // Read one frame after the key, while the door is back at 0 but not yet saved as resting;
        // a further frame would give 0.
        EXPECT_EQ(sim.savedDoors("B1").state, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, BayMembers, ::testing::ValuesIn(BAY_BUILDS), buildName);

} // namespace
