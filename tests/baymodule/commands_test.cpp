// The K key and the bay-door message: Bayunit reverses its door,
// Quorvel_SigInt jettisons its antenna once.
#include "bay_fixture.h"

using namespace baytest;

namespace {

// What the command has done so far: Bayunit's door reversals show in its
// saved state, Quorvel_SigInt's jettison as a new vessel.
bool commandActed(BaySim& sim, const BayBuild& build) {
    // The name is fixed to B1, so a test that uses this helper has to create its module as "B1".
    if (build.antenna) return sim.world.findVessel("B1-Antenna") != nullptr;
    // State 2 is closing. The check suits a door that was opening or open: reversing a closed one
    // would give 3 and read as no action. If the save holds no DOORS line, savedDoors leaves -99,
    // which also reads as no action.
    return sim.savedDoors("B1").state == 2; // a new module is opening (3)
}

struct KeyCase {
    // Becomes part of the test name, so it has to be unique among the cases and hold only letters,
    // digits or underscores.
    const char* what;
    // Held down from before the key is pressed until after it is released and checked.
    std::vector<int> modifiers;
    int key;
    bool acts;
};

const KeyCase KEY_CASES[] = {
    {"K", {}, OAPI_KEY_K, true},
    {"LeftShift", {OAPI_KEY_LSHIFT}, OAPI_KEY_K, false},
    {"RightShift", {OAPI_KEY_RSHIFT}, OAPI_KEY_K, false},
    {"LeftCtrl", {OAPI_KEY_LCONTROL}, OAPI_KEY_K, false},
    {"RightCtrl", {OAPI_KEY_RCONTROL}, OAPI_KEY_K, false},
    {"LeftAlt", {OAPI_KEY_LALT}, OAPI_KEY_K, false},
    {"RightAlt", {OAPI_KEY_RALT}, OAPI_KEY_K, false},
    {"OtherKey", {}, OAPI_KEY_J, false},
};

class BayKeys : public ::testing::TestWithParam<std::tuple<BayBuild, KeyCase>> {};

// Checks at three moments: after the press, right after the release with no frame in between, and
// one frame later when the modifiers are up again. The command must therefore act within the key
// release itself.
TEST_P(BayKeys, ActOnReleaseOnlyWithoutModifiers) {
    const BayBuild& build = std::get<0>(GetParam());
    const KeyCase& c = std::get<1>(GetParam());
    BaySim sim;
    host::Vessel* bay = sim.create("B1", build.className);
    ASSERT_NE(bay, nullptr);
    // keyDown and keyUp name no vessel, so the module needs the focus for the case to mean
    // anything.
    ASSERT_EQ(sim.world.focus(), bay);
    sim.frames(1);

    for (int m : c.modifiers)
        sim.world.keyDown(m);
    sim.world.keyDown(c.key);
    EXPECT_FALSE(commandActed(sim, build)) << "acted on the press";
    sim.world.keyUp(c.key);
    EXPECT_EQ(commandActed(sim, build), c.acts);
    for (int m : c.modifiers)
        sim.world.keyUp(m);
    // Exactly one frame: the door opened to 0.02 * 0.07125 = 0.001425 before the key, and this
    // frame brings it back to 0 with state 2 still saved. The rest state comes a frame later, so
    // one more frame would give 0 and commandActed would turn false.
    sim.frames(1);
    EXPECT_EQ(commandActed(sim, build), c.acts);
}

// Two builds times eight keys give 16 tests, named like SigInt_LeftShift.
INSTANTIATE_TEST_SUITE_P(Cases, BayKeys,
                         ::testing::Combine(::testing::ValuesIn(BAY_BUILDS),
                                            ::testing::ValuesIn(KEY_CASES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).antenna ? "SigInt_"
                                                                                : "Bayunit_") +
                                    std::get<1>(info.param).what;
                         });

// Messages to a Bayunit whose door rests open or closed.
struct DoorMessageCase {
    const char* what;
    // Pasted as it stands before the END line in load(), so it has to finish with its own newline.
    const char* doors;
    const char* name;
    const char* text;
    int state; // saved state one frame after the message
};

// The third case shows that both words may stand inside longer texts, the fifth that the name's
// case counts. Where nothing matches, the open door stays at 1.
const DoorMessageCase DOOR_MESSAGE_CASES[] = {
    {"ClosesOpenDoor", "  DOORS 1 1.0000\n", "MSG", "REVERTPROTRUSIONS", 2},
    {"OpensClosedDoor", "  DOORS 0 0.0000\n", "MSG", "REVERTPROTRUSIONS", 3},
    {"WordsWithinLongerTexts", "  DOORS 1 1.0000\n", "XMSG1", "do REVERTPROTRUSIONS now", 2},
    {"OtherText", "  DOORS 1 1.0000\n", "MSG", "REVERT", 1},
    {"LowerCaseName", "  DOORS 1 1.0000\n", "msg", "REVERTPROTRUSIONS", 1},
    {"EmptyText", "  DOORS 1 1.0000\n", "MSG", "", 1},
};

class BayunitMessage : public ::testing::TestWithParam<DoorMessageCase> {};

TEST_P(BayunitMessage, RevertsTheDoorOnTheBayDoorMessage) {
    const DoorMessageCase& c = GetParam();
    BaySim sim;
    host::Vessel* bay = sim.load("B1", "Bayunit", c.doors);
    ASSERT_NE(bay, nullptr);
    sim.frames(1);
    const int before = sim.savedDoors("B1").state;
    // A door still moving would already save 2 or 3, and a case could then pass without its
    // message having done anything.
    ASSERT_TRUE(before == 0 || before == 1);

    sim.send(bay, c.name, c.text);
    // One frame lets the module act on the message. The door then stands at most one step,
    // 0.001425, from its end, so the saved state is still the moving one.
    sim.frames(1);
    EXPECT_EQ(sim.savedDoors("B1").state, c.state);
}

INSTANTIATE_TEST_SUITE_P(Cases, BayunitMessage, ::testing::ValuesIn(DOOR_MESSAGE_CASES),
                         [](const auto& info) { return std::string(info.param.what); });

// The jettisoned antenna, by key or by message, from a bay that is turned
// and turning.
class AntennaJettison : public ::testing::TestWithParam<bool> {};

TEST_P(AntennaJettison, LeavesOnceAsVesselAlongTheBayYAxis) {
    const bool byMessage = GetParam();
    BaySim sim;
    VESSELSTATUS vs = orbitStatus();
    // In an unturned bay the local and the global Y axis coincide, and a push along the wrong one
    // would pass. The turn rate likewise gives the check for a still antenna something to tell
    // apart.
    vs.arot = _V(0.3, -0.5, 1.1);
    vs.vrot = _V(0.01, 0.02, -0.03);
    host::Vessel* bay = sim.world.createVessel("S1", "Quorvel_SigInt", &vs, 1);
    ASSERT_NE(bay, nullptr);
    sim.frames(5);
    const size_t vesselsBefore = sim.world.vesselCount();

    auto command = [&] {
        if (byMessage) {
            sim.send(bay, "MSG", "REVERTPROTRUSIONS");
            sim.frames(1); // acted on in the post-step, after the motion
        } else {
            // No frame follows here, because the release acts at once. A 0.02 s frame at 0.25 m/s
            // would part the two vessels by 0.005 m, far beyond the 1e-6 allowed for the position.
            sim.world.keyDown(OAPI_KEY_K);
            sim.world.keyUp(OAPI_KEY_K);
        }
    };
    command();

    host::Vessel* ant = sim.world.findVessel("S1-Antenna");
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->className, "Quorvel/SigIntAnt");
    EXPECT_EQ(sim.world.vesselCount(), vesselsBefore + 1);
    EXPECT_TRUE(near3(ant->pos, bay->pos, 1e-6)) << "at the bay's origin";
    // The second column of the rotation matrix is the bay's local Y axis in global coordinates,
    // the same as mul(rot, (0, 1, 0)).
    const VECTOR3 bayY = _V(bay->rot.m12, bay->rot.m22, bay->rot.m32);
    EXPECT_TRUE(near3(ant->vel - bay->vel, bayY * 0.25, 1e-9));
    EXPECT_TRUE(near3(ant->angVel, _V(0, 0, 0), 0.0)) << "not turning";
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(ant->rot.data[i], bay->rot.data[i], 1e-9);

    // The antenna's mesh has to leave the bay together with the new vessel, or it would show
    // twice.
    EXPECT_EQ(meshNames(*bay), std::vector<std::string>{"Quorvel/SigInt"});
    std::vector<std::string> saved = sim.savedFrom("S1", "DOORS");
    // saved[0] is the DOORS line and the ANTENNA line follows it; the size check guards the index
    // below.
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[1], "ANTENNA 1");

    // Neither command does anything more.
    sim.world.keyDown(OAPI_KEY_K);
    sim.world.keyUp(OAPI_KEY_K);
    sim.send(bay, "MSG", "REVERTPROTRUSIONS");
    sim.frames(2);
    EXPECT_EQ(sim.world.vesselCount(), vesselsBefore + 1);
    int antennas = 0;
    // Counting creations as well as vessels catches a second antenna that was created and removed
    // again. The quotes make the whole name match.
    for (const std::string& e : sim.world.events().ofType("created"))
        antennas += e.find("\"S1-Antenna\"") != std::string::npos;
    EXPECT_EQ(antennas, 1);
}

INSTANTIATE_TEST_SUITE_P(Triggers, AntennaJettison, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Message" : "Key"; });

} // namespace
