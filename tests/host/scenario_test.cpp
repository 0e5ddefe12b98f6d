// Scenario files: the default lines in both directions, module lines,
// attachments and docks, warnings with file and line.
#include "host_fixture.h"

#include <algorithm>

#include "host/scenario/scenario_file.h"
#include "host/scenario/scenario_io.h"

namespace {

// The ships cover free flight, landing, a module with a line of its own, links and an unknown
// class. Rider names Mod2 before that ship appears, so a dock link cannot be completed while its
// line is being read.
const char* kScenario = R"(BEGIN_ENVIRONMENT
  Date MJD 51982.5
END_ENVIRONMENT
BEGIN_FOCUS
  Ship Lander
END_FOCUS
BEGIN_SHIPS
Free:Plain
  STATUS Orbiting Earth
  RPOS 6471000.000 -12.500 3.250
  RVEL 0.0000 7800.0000 -1.2500
  AROT 10.000 -20.000 30.000
  VROT 1.0000 -2.0000 0.5000
  PRPLEVEL 0:0.250000
  THLEVEL 0:0.500000 1:1.000000
END
Lander:Plain
  STATUS Landed Earth
  POS 10.0000000 -20.0000000
  HEADING 45.00
END
Mod:Probe
  STATUS Orbiting Earth
  RPOS 7000000.000 0.000 0.000
  RVEL 0.0000 7500.0000 0.0000
  AROT 0.000 0.000 0.000
  PROBE 7
END
Rider:Plain
  STATUS Orbiting Earth
  RPOS 1.000 2.000 3.000
  RVEL 0.0000 0.0000 0.0000
  AROT 0.000 0.000 0.000
  ATTACHED 0:0,Free
  DOCKINFO 0:0,Mod2
END
Mod2:Plain
  STATUS Orbiting Earth
  RPOS 7000000.000 100.000 0.000
  RVEL 0.0000 7500.0000 0.0000
  AROT 0.000 0.000 0.000
  DOCKINFO 0:0,Rider
END
Ghost:NoSuchClass
  STATUS Orbiting Earth
END
END_SHIPS
)";

std::string load(host::World& w, const std::string& text) {
    host::loadScenarioText(w, text, "test.scn");
    // Returns what the world would save, not the input, so callers compare the state after it has
    // passed through the vessels.
    return host::scenarioText(w);
}

} // namespace

TEST_F(HostTest, ScenarioRoundTripKeepsTheDefaultLines) {
    const std::string first = load(*world, kScenario);
    // A new world makes sure that the second text comes from the first text alone, with no vessels
    // left over.
    makeWorld();
    const std::string second = load(*world, first);
    EXPECT_EQ(first, second);
    // Pieces that span several lines also fix the order of those lines, not only their presence.
    for (const char* line :
         {"  Date MJD 51982.5\n", "BEGIN_FOCUS\n  Ship Lander\nEND_FOCUS\n", "Free:Plain\n",
          "  STATUS Orbiting Earth\n  RPOS 6471000.000 -12.500 3.250\n"
          "  RVEL 0.0000 7800.0000 -1.2500\n  AROT 10.000 -20.000 30.000\n"
          "  VROT 1.0000 -2.0000 0.5000\n",
          "  PRPLEVEL 0:0.250000\n  THLEVEL 0:0.500000 1:1.000000\n",
          "Lander:Plain\n  STATUS Landed Earth\n  POS 10.0000000 -20.0000000\n  HEADING 45.00\n",
          "  PROBE 7\n", "  ATTACHED 0:0,Free\n", "Rider:Plain\n", "  DOCKINFO 0:0,Mod2\n",
          "  DOCKINFO 0:0,Rider\n"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\nin\n" << first;
    // Both searches must give the same position, so the long text has to begin right at the ship's
    // header, with no VROT line between AROT and PROBE.
    EXPECT_EQ(first.find("Mod:Probe\n  STATUS Orbiting Earth\n  RPOS 7000000.000 0.000 0.000\n"
                         "  RVEL 0.0000 7500.0000 0.0000\n  AROT 0.000 0.000 0.000\n  PROBE 7\n"),
              first.find("Mod:Probe"))
        << "no VROT when not turning";
    // A ship whose class is unknown is never created, so it is not saved either.
    EXPECT_EQ(first.find("Ghost"), std::string::npos);
}

TEST_F(HostTest, ScenarioLoadBuildsListFocusLinksAndState) {
    load(*world, kScenario);
    ASSERT_EQ(world->vesselCount(), 5u);
    const char* order[] = {"Free", "Lander", "Mod", "Rider", "Mod2"};
    // The list follows the order of the file, which puts Mod2 straight after Rider once Ghost has
    // been dropped.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(world->vesselAt(i)->name, order[i]);
    EXPECT_EQ(events("create_failed", {"Ghost", "unknown class"}).size(), 1u);
    EXPECT_EQ(world->focus()->name, "Lander");
    EXPECT_NEAR(world->mjd(), 51982.5, 1e-9);
    host::Vessel* free = world->findVessel("Free");
    host::Vessel* rider = world->findVessel("Rider");
    host::Vessel* lander = world->findVessel("Lander");
    EXPECT_EQ(rider->attachedParent(), free);
    EXPECT_EQ(events("attach", {"\"parent\":\"Free\"", "\"child\":\"Rider\""}).size(), 1u);
    EXPECT_EQ(rider->docks[0]->mate, world->findVessel("Mod2"));
    // PRPLEVEL is a fraction of the tank's capacity: 0.25 of 300 gives 75.
    EXPECT_DOUBLE_EQ(free->tanks[0]->mass, 75);
    EXPECT_DOUBLE_EQ(free->thrusters[1]->level, 1.0);
    // VROT is given in degrees per second and kept in radians, so -2 becomes -2 * RAD.
    EXPECT_NEAR(free->angVel.y, -2.0 * RAD, 1e-15);
    EXPECT_EQ(lander->flightStatus(), 1);
    // POS gives longitude before latitude, so the second number, -20, ends up here.
    EXPECT_NEAR(lander->lat, -20.0 * RAD, 1e-15);
    // The centre of the vessel lies one metre above the surface radius of 6371010 m, resting on
    // its touchdown points.
    EXPECT_NEAR(length(lander->pos), 6371010.0 + 1.0, 1e-6) << "touchdown points 1 m below";
    // The 7 comes from the PROBE line, read by the module's own load callback and reported in its
    // "loaded" event.
    EXPECT_NE(probe("Mod", "loaded")[0].find("\"value\":7"), std::string::npos);
}

TEST_F(HostTest, UnreadableScenarioLinesAreWarningsWithFileAndLine) {
    const std::string text = "BEGIN_SHIPS\n"
                             "A:Plain\n"
                             "  RPOS 7000000 0 0\n"
                             "  RPOS 1 2\n" // line 4: too few numbers
                             "  WOBBLE 3\n" // line 5: nobody reads it
                             "END\n"
                             "B:Probe\n"
                             "  WOBBLE 3\n" // the module hands it on: silent
                             "END\n"
                             "NoColonHere\n" // line 10
                             "END_SHIPS\n";
    host::loadScenarioText(*world, text, "bad.scn");
    const auto& w = world->warnings();
    // The exact count matters as much as the texts: a fourth warning would mean that the WOBBLE
    // line passed on by the module was reported too.
    EXPECT_EQ(w.size(), 3u);
    for (const char* start : {"bad.scn:4: warning: cannot read",
                              "bad.scn:5: warning: unknown scenario line", "bad.scn:10: warning:"})
        EXPECT_EQ(std::count_if(w.begin(), w.end(),
                                [&](const std::string& s) { return s.rfind(start, 0) == 0; }),
                  1)
            << start;
    EXPECT_EQ(world->vesselCount(), 2u) << "the run goes on";
}

TEST_F(HostTest, ScenarioWritersUseTheSimulatorsLayout) {
    // A scenario file in memory serves as the file handle; each write appends a line indented by
    // two blanks.
    host::ScenarioFile f;
    char name[] = "NAME", value[] = "value with blanks", count[] = "COUNT";
    oapiWriteScenario_string(host::toHandle(&f), name, value);
    oapiWriteScenario_int(host::toHandle(&f), count, -3);
    EXPECT_EQ(f.text, "  NAME value with blanks\n  COUNT -3\n");
    std::string error;
    EXPECT_FALSE(host::loadScenario(*world, HOST_TEST_ROOT "/Scenarios/none.scn", &error));
    // The error text must name the file, so that a caller can tell which one failed to load.
    EXPECT_NE(error.find("none.scn"), std::string::npos);
}

// The parent's lines keep fewer digits than its state has; an attached
// vessel is written where the parent's lines put it on reading, so the file
// saves again to the same text. Free and landed parents, and a chain.
TEST_F(HostTest, AttachedVesselsSaveToAFixedPoint) {
    // The numbers carry more digits than are saved. An RPOS value of 0.0044, for instance, is
    // written as 0.004, so the parent read back differs slightly from the one that was running.
    const char* parents[] = {
        "  STATUS Orbiting Earth\n  RPOS 6771000.0004444 0.0044 -0.00449\n"
        "  RVEL 0.00004 7672.59444 0.00005\n  AROT 10.0004 -20.00049 30.0005\n"
        "  VROT 0.10004 0.00005 -0.2000444\n",
        "  STATUS Landed Earth\n  POS 10.000000049 -20.00000005\n  HEADING 45.0049\n",
    };
    // C hangs on B and B on A, so the parent's rounding has to pass through two links. The zero
    // positions are only placeholders, as attaching places both children.
    const std::string children = "B:Plain\n  STATUS Orbiting Earth\n  RPOS 0 0 0\n"
                                 "  ATTACHED 0:0,A\nEND\n"
                                 "C:Plain\n  STATUS Orbiting Earth\n  RPOS 0 0 0\n"
                                 "  ATTACHED 0:0,B\nEND\n";
    for (const char* parent : parents) {
        SCOPED_TRACE(parent);
        makeWorld();
        const std::string first = load(*world, "BEGIN_SHIPS\nA:Plain\n" + std::string(parent) +
                                                   "END\n" + children + "END_SHIPS\n");
        // The first warning is looked up only when the check fails, and then there is at least
        // one.
        ASSERT_TRUE(world->warnings().empty()) << world->warnings()[0];
        EXPECT_NE(first.find("  ATTACHED 0:0,B\n"), std::string::npos) << first;
        makeWorld();
        // The texts must be identical, not merely close: a last digit that changed on each save
        // would let the vessels drift over repeated loads.
        EXPECT_EQ(load(*world, first), first);
    }
}
