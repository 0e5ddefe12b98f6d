// The spaceplane's scenario lines: written in order after the host's own and
// before the payload block, read back in any order and letter case, with the
// moving parts re-armed and settling in the frames after loading.
#include "sp_fixture.h"

#include <algorithm>
#include <functional>

using namespace sptest;

namespace {

// Ships are loaded from short scenario texts, and the tests look at the module's members, the
// host's records or the text saved again. Saving tests set members directly and compare lines;
// reading tests copy the members into a State and compare it as a whole. Loading turns a part at
// rest into a moving one, state 0 into 2 and 1 into 3, and the first frame settles it again. What
// a test expects thus depends on whether frames have run between loading and the check.
const std::vector<std::string> OWN_KEYS = {
    "CONFIGURATION",     "SHIELDGONE", "EJECTED", "EVA",    "DEORBIT FIRED",
    "THRUST TERMINATED", "GEAR",       "DOORS",   "BRAKES", "HATCH"};

// Matches at the start of a line and respects letter case, so callers include the two leading
// blanks of the block. When nothing matches it returns the number of lines.
size_t indexOfPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return i;
    }
    return lines.size();
}

TEST(QuorvelScenario, WritesOwnLinesInOrderBetweenDefaultLinesAndPayloadBlock) {
    Sim sim;
    host::Vessel* v =
        sim.loadShip("QuorvelWDeorbit",
                     {"PAYLOAD Probe1 ProbeMesh ProbeClass 0.00 1.20 -6.00 350.00 90.00 0.00"});
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    // Members are set after loading and no frame runs before saving, so the parts cannot move and
    // the text shows exactly these values.
    q->deorbitFired = true;
    q->thrustTerminated = true;
    q->gearState = 1;
    q->gearPos = 1.0;
    // Loading left these parts in state 2; this puts them back to rest so that zeros are written.
    q->doorsState = q->brakesState = q->hatchState = 0;

    std::vector<std::string> block = sim.savedBlock();
    size_t first = indexOfPrefix(block, "  CONFIGURATION");
    ASSERT_LT(first, block.size());
    // A missing STATUS line would give the block's size, which is not below first, so absence
    // fails here as well as wrong order.
    EXPECT_LT(indexOfPrefix(block, "  STATUS"), first);
    EXPECT_LT(indexOfPrefix(block, "  RPOS"), first);
    const std::vector<std::string> expected = {
        "  CONFIGURATION 1",
        "  SHIELDGONE 0",
        "  EJECTED 0",
        "  EVA 0",
        "  DEORBIT FIRED 1",
        "  THRUST TERMINATED 1",
        "  GEAR 1 1.0000",
        "  DOORS 0 0.0000",
        "  BRAKES 0 0.0000",
        "  HATCH 0 0.0000",
        "  PAYLOAD Probe1 ProbeMesh ProbeClass 0.00 1.20 -6.00 350.00 90.00 0.00"};
    // The exact size shows that nothing follows the payload line, and keeps the loop below within
    // the block.
    ASSERT_EQ(block.size(), first + expected.size()) << ::testing::PrintToString(block);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(block[first + i], expected[i]);
}

TEST(QuorvelScenario, PositionsAreWrittenWithFourDecimals) {
    Sim sim;
    host::Vessel* v = sim.loadShip("Quorvel", {});
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    q->doorsState = 3;
    // Rounded rather than cut off: 0.123456 is written as 0.1235.
    q->doorsPos = 0.123456;
    q->ejected = true;
    std::vector<std::string> block = sim.savedBlock();
    EXPECT_EQ(block[indexOfPrefix(block, "  DOORS")], "  DOORS 3 0.1235");
    EXPECT_EQ(block[indexOfPrefix(block, "  EJECTED")], "  EJECTED 1");
}

// ---------------------------------------------------------------- reading

// The members the scenario lines set, compared as a whole.
struct State {
    // State is filled by position in stateOf and in a test below. Swapping two members of the same
    // type would still compile but mix up their values.
    int32_t configuration;
    bool shieldGone, ejected, evaActive, deorbitFired, thrustTerminated;
    int32_t gear, doors, brakes, hatch;
    double gearPos, doorsPos, brakesPos, hatchPos;
    // Compares the positions exactly as well. The values used, such as 0.25, 0.5 and 1.0, have
    // exact binary forms, so reading them brings no rounding.
    bool operator==(const State&) const = default;
};

State stateOf(const Quorvel& q) {
    return {q.configuration,    q.shieldGone, q.ejected,    q.evaActive,   q.deorbitFired,
            q.thrustTerminated, q.gearState,  q.doorsState, q.brakesState, q.hatchState,
            q.gearPos,          q.doorsPos,   q.brakesPos,  q.hatchPos};
}

std::ostream& operator<<(std::ostream& os, const State& s) {
    // The test framework prints both sides through this operator when a comparison fails, in place
    // of raw bytes.
    return os << "config " << s.configuration << " shield " << s.shieldGone << " ejected "
              << s.ejected << " eva " << s.evaActive << " fired " << s.deorbitFired
              << " terminated " << s.thrustTerminated << " gear " << s.gear << "/" << s.gearPos
              << " doors " << s.doors << "/" << s.doorsPos << " brakes " << s.brakes << "/"
              << s.brakesPos << " hatch " << s.hatch << "/" << s.hatchPos;
}

struct LineCase {
    const char* line;
    std::function<void(State&)> change; // from the state loaded without the line
};

// One line each, on a spaceplane alone whose parts were at rest at 0 (so
// after loading they stand re-armed at state 2).
const std::vector<LineCase>& lineCases() {
    // Lines with an empty change must have no effect: an unreadable number, a key cut short, or a
    // longer word that begins with a known key, as GEARBOX does with GEAR.
    static const std::vector<LineCase> cases = {
        {"configuration 0", [](State& s) { s.configuration = 0; }},
        {"Configuration 1", [](State& s) { s.configuration = 1; }},
        {"CONFIGURATION x", [](State&) {}},
        {"EVA 1", [](State& s) { s.evaActive = true; }},
        {"SHIELDGONE 1", [](State& s) { s.shieldGone = true; }},
        {"EJECTED 5",
         [](State& s) {
             // A number other than 1 also counts as true.
             s.ejected = true;
             // An ejected hatch is not re-armed, so it keeps its 0 where the base state has 2.
             s.hatch = 0;
         }},
        {"deorbit fired 1", [](State& s) { s.deorbitFired = true; }},
        {"DEORBIT FIRE 1", [](State&) {}},
        {"Thrust Terminated 1", [](State& s) { s.thrustTerminated = true; }},
        {"GEARBOX 3", [](State&) {}},
        {"GEAR 1", [](State& s) { s.gear = 3; }},
        {"gear 3 0.5",
         [](State& s) {
             s.gear = 3;
             s.gearPos = 0.5;
         }},
        {"DOORS 1 1.0000",
         [](State& s) {
             // Rest at the far end, state 1, is re-armed as 3, while its position is kept.
             s.doors = 3;
             s.doorsPos = 1.0;
         }},
        {"brakes 2 0.25",
         [](State& s) {
             // States 2 and 3 already mean motion and pass through loading unchanged.
             s.brakes = 2;
             s.brakesPos = 0.25;
         }},
        {"HATCH 1 1.0000",
         [](State& s) {
             s.hatch = 3;
             s.hatchPos = 1.0;
         }},
        // Positions outside 0..1 are not taken; the state is.
        {"GEAR 3 1e300", [](State& s) { s.gear = 3; }},
        {"doors 2 nan", [](State& s) { s.doors = 2; }},
        {"BRAKES 3 -0.5", [](State& s) { s.brakes = 3; }},
        {"HATCH 3 inf", [](State& s) { s.hatch = 3; }},
        {"UNKNOWNKEY 1", [](State&) {}},
    };
    return cases;
}

TEST(QuorvelScenario, EachKeySetsOnlyItsOwnMembers) {
    // Taken from a ship loaded without extra lines, so it holds the defaults after re-arming. The
    // cases below describe just their difference from it.
    State base;
    {
        Sim sim;
        host::Vessel* v = sim.loadShip("Quorvel", {});
        ASSERT_NE(v, nullptr);
        base = stateOf(*quorvelOf(v));
        EXPECT_EQ(base.gear, 2); // re-armed from rest at 0
        EXPECT_EQ(base.hatch, 2);
    }
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.line);
        Sim sim;
        host::Vessel* v = sim.loadShip("Quorvel", {c.line});
        ASSERT_NE(v, nullptr);
        State expected = base;
        c.change(expected);
        // Comparing the whole state also catches a line that disturbs a member belonging to
        // another key.
        EXPECT_EQ(stateOf(*quorvelOf(v)), expected);
    }
}

TEST(QuorvelScenario, ReadsLinesInAnyOrderAndCase) {
    Sim sim;
    host::Vessel* v =
        sim.loadShip("Quorvel", {"hatch 3 0.2500", "Brakes 1 1.0", "doors 2 0.5", "gear 1 1.0000",
                                 "thrust terminated 1", "Deorbit Fired 1", "eva 1", "Ejected 0",
                                 "shieldgone 1", "configuration 1"});
    ASSERT_NE(v, nullptr);
    // Gear and brakes come in at rest in state 1 and are expected as 3; doors in 2 and hatch in 3
    // stay as given.
    State expected = {1, true, false, true, true, true, 3, 2, 3, 3, 1.0, 0.5, 1.0, 0.25};
    EXPECT_EQ(stateOf(*quorvelOf(v)), expected);
    // and the configuration read was applied: deorbit stack, shield gone, pilot out
    ASSERT_EQ(v->meshes.size(), 9u);
    EXPECT_EQ(meshName(v->meshes[5]), "Quorvel/dummy3");
    EXPECT_EQ(meshName(v->meshes[6]), "Quorvel/dummy4");
}

TEST(QuorvelScenario, DefaultLinesStillReachTheHost) {
    Sim sim;
    host::Vessel* v = sim.loadShip("QuorvelWCentaur", {"PRPLEVEL 0:0.500000 1:0.250000"});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pos.x, 6771000.0);
    EXPECT_EQ(v->vel.y, 7672.6);
    ASSERT_EQ(v->tanks.size(), 2u);
    // Half of 10297 is 5148.5 and a quarter of 1040 is 260, so the level line was passed on by the
    // module and applied to the right tanks.
    EXPECT_NEAR(v->tanks[0]->mass, 10297 * 0.5, 1e-6);
    EXPECT_NEAR(v->tanks[1]->mass, 1040 * 0.25, 1e-6);
}

// ---------------------------------------------------------------- settling

TEST(QuorvelScenario, PartsAtRestSettleWhereTheyWere) {
    Sim sim;
    host::Vessel* v = sim.loadShip(
        "Quorvel", {"GEAR 1 1.0000", "DOORS 0 0.0000", "BRAKES 1 1.0000", "HATCH 0 0.0000"});
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    EXPECT_EQ(q->gearState, 3);
    EXPECT_EQ(q->doorsState, 2);
    EXPECT_EQ(q->brakesState, 3);
    EXPECT_EQ(q->hatchState, 2);
    // Loading sets the gear's position to 1 but leaves the animation at 0 until a frame runs.
    EXPECT_EQ(v->animations[q->animGear].state, 0.0);

    // The first frame sets every animation to its loaded position; a part
    // already at its end rests in that same frame.
    sim.frames(1);
    EXPECT_EQ(v->animations[q->animGear].state, 1.0);
    EXPECT_EQ(v->animations[q->animBrakes].state, 1.0);
    EXPECT_EQ(v->animations[q->animBayDoors].state, 0.0);
    EXPECT_EQ(q->gearState, 1);
    EXPECT_EQ(q->doorsState, 0);
    EXPECT_EQ(q->brakesState, 1);
    EXPECT_EQ(q->hatchState, 0);
    EXPECT_EQ(q->gearPos, 1.0);
}

TEST(QuorvelScenario, PartLoadedMidwayMovesOn) {
    // The long step of 0.5 makes the movement within one frame easy to tell from the loaded
    // position.
    Sim sim(true, 0.5);
    host::Vessel* v = sim.loadShip("Quorvel", {"DOORS 3 0.5000"});
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    EXPECT_EQ(q->doorsState, 3);
    sim.frames(1);
    // The doors travel 0.07125 per second, so one step gives 0.5 + 0.035625 = 0.535625. The loaded
    // position is thus the starting point of the movement in the first frame.
    EXPECT_DOUBLE_EQ(q->doorsPos, 0.5 + 0.07125 * 0.5);
    EXPECT_DOUBLE_EQ(v->animations[q->animBayDoors].state, q->doorsPos);
}

TEST(QuorvelScenario, EjectedHatchIsNeitherRearmedNorAnimated) {
    Sim sim;
    // HATCH stands before EJECTED, so the hatch must be left alone even though its line is read
    // first.
    host::Vessel* v = sim.loadShip("Quorvel", {"HATCH 1 1.0000", "EJECTED 1"});
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    EXPECT_EQ(q->hatchState, 1);
    sim.frames(2);
    EXPECT_EQ(q->hatchState, 1);
    // The animation stays at 0 although the loaded position is 1, since frames skip an ejected
    // hatch.
    EXPECT_EQ(v->animations[q->animHatch].state, 0.0);
}

// ---------------------------------------------------------------- round trip

TEST(QuorvelScenario, SavedBlockReadsBackToTheSameBlock) {
    std::string first;
    std::vector<std::string> firstBlock;
    {
        Sim sim;
        host::Vessel* v = sim.loadShip(
            "QuorvelWChariot",
            {"STAGE Carrier CarrierMesh CarrierClass 0.00 0.00 -6.00 1500.00 0.00 1.00",
             "PAYLOAD Probe1 ProbeMesh ProbeClass 0.00 1.20 -6.00 350.00 90.00 0.00", "ENDSTAGE",
             "PAYLOAD Probe2 ProbeMesh ProbeClass 0.00 0.80 2.00 200.00 0.00 0.50"});
        ASSERT_NE(v, nullptr);
        // The key calls name no vessel, so the ship is given the focus before G is pressed.
        ASSERT_TRUE(sim.world.setFocus(v));
        sim.world.keyDown(OAPI_KEY_G);
        sim.world.keyUp(OAPI_KEY_G);
        // 25 frames of 0.02 make half a second, which leaves the gear on its way in state 3. It is
        // saved in motion and needs no adjustment below.
        sim.frames(25);
        v->tanks[0]->mass = 4321.5;
        first = host::scenarioText(sim.world);
        firstBlock = Sim::blockOf(first, "Q1");
        ASSERT_GT(indexOfPrefix(firstBlock, "  GEAR 3"), 0u);
    }
    // Read back and written before any frame: the same block, except that the
    // parts at rest stand re-armed (0 becomes 2) at the same position.
    std::vector<std::string> expected = firstBlock;
    for (std::string& line : expected) {
        for (const char* part : {"  DOORS 0 ", "  BRAKES 0 ", "  HATCH 0 "}) {
            // The state digit is the last but one character of the prefix: "  DOORS 0 " has 10
            // characters and the digit sits at index 8.
            if (line.rfind(part, 0) == 0) line[std::string(part).size() - 2] = '2';
        }
    }
    Sim sim;
    host::loadScenarioText(sim.world, first, "saved.scn");
    ASSERT_NE(sim.world.findVessel("Q1"), nullptr);
    // Texts are compared, not members, so the gear position lost to four decimals in the first
    // save does not matter; it is written the same way again.
    EXPECT_EQ(sim.savedBlock(), expected);
}

} // namespace
