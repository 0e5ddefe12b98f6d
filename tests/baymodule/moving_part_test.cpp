// The bay module's moving part (door or antenna deploy): its stroke, and how
// the DOORS line carries it through a save and a load.
#include "bay_fixture.h"

using namespace baytest;

namespace {

const double STEP = 0.02 * 0.07125; // position change of one 0.02 s frame

class MovingPart : public ::testing::TestWithParam<BayBuild> {};

TEST_P(MovingPart, NewModuleOpensFromZeroToOneInAboutFourteenSeconds) {
    const BayBuild& build = GetParam();
    BaySim sim;
    host::Vessel* bay = sim.create("B1", build.className);
    ASSERT_NE(bay, nullptr);
    ASSERT_EQ(bay->animations.size(), 1u);

    std::vector<std::string> expected = {build.mainMesh};
    if (build.antenna) expected.push_back("Quorvel/SigIntAnt");
    EXPECT_EQ(meshNames(*bay), expected);

    const host::Animation& anim = bay->animations[0];
    double last = -1.0;
    double openedAt = -1.0;
    for (int i = 0; i < 1000 && openedAt < 0.0; ++i) {
        sim.frames(1);
        ASSERT_GT(anim.state, last) << "frame " << i;
        last = anim.state;
        if (i == 0) {
            EXPECT_NEAR(anim.state, STEP, 1e-12) << "starts closed or stowed";
        }
        if (anim.state >= 1.0) openedAt = sim.world.simTime();
    }
    EXPECT_NEAR(openedAt, 14.0, 0.1);
    EXPECT_EQ(anim.state, 1.0);
    EXPECT_EQ(sim.savedDoors("B1").state, 3) << "rest state comes one frame later";

    sim.frames(1);
    Doors d = sim.savedDoors("B1");
    EXPECT_EQ(d.state, 1);
    EXPECT_DOUBLE_EQ(d.position, 1.0);
    sim.frames(50);
    EXPECT_EQ(anim.state, 1.0);
    EXPECT_EQ(sim.savedDoors("B1").state, 1);
}

// Runs a new module for `frames`, saves the world, loads the save into a new
// world and returns the DOORS line after `after` more frames, with the
// animation state of the loaded module.
struct RoundTrip {
    Doors saved, reloaded;
    double animation = -1.0;
};

RoundTrip saveAndReload(const BayBuild& build, int frames, int after) {
    RoundTrip r;
    std::string text;
    {
        BaySim sim;
        sim.create("B1", build.className);
        sim.frames(frames);
        r.saved = sim.savedDoors("B1");
        text = host::scenarioText(sim.world);
    }
    BaySim sim;
    host::loadScenarioText(sim.world, text, "saved.scn");
    host::Vessel* bay = sim.world.findVessel("B1");
    if (!bay) return r;
    sim.frames(after);
    r.reloaded = sim.savedDoors("B1");
    r.animation = bay->animations.empty() ? -1.0 : bay->animations[0].state;
    return r;
}

TEST_P(MovingPart, SavedOpenAndLoadedStaysOpen) {
    RoundTrip r = saveAndReload(GetParam(), 800, 1);
    EXPECT_EQ(r.saved.state, 1);
    EXPECT_EQ(r.reloaded.state, 1);
    EXPECT_DOUBLE_EQ(r.reloaded.position, 1.0);
    EXPECT_EQ(r.animation, 1.0);
}

TEST_P(MovingPart, SavedMovingAtHalfGoesOnMovingAfterLoading) {
    RoundTrip r = saveAndReload(GetParam(), 351, 10);
    EXPECT_EQ(r.saved.state, 3);
    EXPECT_NEAR(r.saved.position, 0.5, 1e-3);
    EXPECT_EQ(r.reloaded.state, 3);
    EXPECT_NEAR(r.animation, r.saved.position + 10 * STEP, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Builds, MovingPart, ::testing::ValuesIn(BAY_BUILDS), buildName);

// DOORS lines as a scenario may hold them, and where the part stands one
// frame after loading.
struct DoorsCase {
    const char* what;
    const char* lines;
    int state;       // saved state after one frame
    double position; // saved position and animation state after one frame
};

const DoorsCase DOORS_CASES[] = {
    {"open", "  DOORS 1 1.0000\n", 1, 1.0},
    {"closed", "  DOORS 0 0.0000\n", 0, 0.0},
    {"opening", "  DOORS 3 0.5000\n", 3, 0.5 + STEP},
    {"closing", "  DOORS 2 0.5000\n", 2, 0.5 - STEP},
    {"lower-case key", "  doors 1 1.0000\n", 1, 1.0},
    {"state above range opens", "  DOORS 7 0.2500\n", 3, 0.25 + STEP},
    {"negative state opens", "  DOORS -4 0.2500\n", 3, 0.25 + STEP},
    // A new module is opening at 0; what a line does not hold stays so.
    {"no values", "  DOORS\n", 3, STEP},
    {"state unreadable", "  DOORS x 0.7000\n", 3, STEP},
    // Position 0.6 from the first line survives the second, which sets the
    // rest state 1 only; the load then sets it opening from 0.6.
    {"position unreadable", "  DOORS 2 0.6000\n  DOORS 1 y\n", 3, 0.6 + STEP},
    // A position outside the travel is not taken: it would be saved cut short
    // (1e300) or bring NaN into the animation.
    {"position beyond the end", "  DOORS 3 1e300\n", 3, STEP},
    {"position not a number", "  DOORS 3 nan\n", 3, STEP},
    {"position infinite", "  DOORS 2 0.4000\n  DOORS 3 inf\n", 3, 0.4 + STEP},
    {"negative position", "  DOORS 2 -0.5000\n", 0, 0.0},
};

class LoadedDoors : public ::testing::TestWithParam<std::tuple<BayBuild, DoorsCase>> {};

TEST_P(LoadedDoors, SettleOrMoveFromTheSavedState) {
    const BayBuild& build = std::get<0>(GetParam());
    const DoorsCase& c = std::get<1>(GetParam());
    BaySim sim;
    host::Vessel* bay = sim.load("B1", build.className, c.lines);
    ASSERT_NE(bay, nullptr);
    sim.frames(1);
    Doors d = sim.savedDoors("B1");
    EXPECT_EQ(d.state, c.state);
    EXPECT_NEAR(d.position, c.position, 1e-4);
    EXPECT_NEAR(bay->animations[0].state, c.position, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadedDoors,
                         ::testing::Combine(::testing::ValuesIn(BAY_BUILDS),
                                            ::testing::ValuesIn(DOORS_CASES)),
                         [](const auto& info) {
                             std::string name =
                                 std::get<0>(info.param).antenna ? "SigInt_" : "Bayunit_";
                             for (const char* p = std::get<1>(info.param).what; *p; ++p)
                                 name += std::isalnum((unsigned char)*p) ? *p : '_';
                             return name;
                         });

} // namespace
