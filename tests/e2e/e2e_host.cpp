// hostsim end to end on the host test root: save round trip, events,
// inspection, errors, determinism.
#include <gtest/gtest.h>

#include <algorithm>

#include "hostsim_runner.h"

using e2e::runHostsim;
using e2e::tempPath;

namespace {
const std::string kRoot = HOST_TEST_ROOT;
}

// The first run flies two seconds and saves; the second loads that file and saves it again without
// a run length or script. Whatever loading drops or saving rounds differently shows up as a
// difference between the two texts.
TEST(HostsimE2E, SavedScenarioLoadsAndSavesToTheSameLines) {
    const std::string s1 = tempPath("s1.scn"), s2 = tempPath("s2.scn");
    const std::string ev = tempPath("ev.jsonl");
    // A bare name is looked for under the root's Scenarios/.
    auto first = runHostsim(
        {"HostRoundTrip", "--root", kRoot, "--until", "2", "--save", s1, "--events", ev});
    ASSERT_EQ(first.status, 0) << first.err;
    // An unknown line is only a warning that names the file and line: the run has already been
    // required to end with status 0.
    EXPECT_NE(first.err.find("HostRoundTrip.scn:18: warning: unknown scenario line 'SPARKLE 1'"),
              std::string::npos)
        << first.err;
    auto r = runHostsim({s1, "--root", kRoot, "--save", s2});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(e2e::readFile(s1), e2e::readFile(s2));
    const auto lander = e2e::vesselBlock(e2e::readFile(s1), "Lander");
    ASSERT_GE(lander.size(), 3u);
    EXPECT_EQ(lander[0], "  STATUS Landed Earth");
    EXPECT_EQ(lander[1], "  POS -45.0000000 12.5000000");
    EXPECT_EQ(lander[2], "  HEADING 270.00");
    const auto created = e2e::eventLines(ev, "created");
    // The scenario yields three created vessels and one failure, so a vessel that cannot be
    // created does not stop the others or the run.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0],
              "{\"t\":0,\"type\":\"created\",\"name\":\"Orbiter\",\"class\":\"Plain\"}");
    EXPECT_EQ(e2e::eventLines(ev, "create_failed").size(), 1u);
}

TEST(HostsimE2E, SameInputsGiveByteIdenticalOutputs) {
    const std::string script = tempPath("run.script");
    // The script presses a key, changes the time acceleration and deletes a vessel, so the outputs
    // compared come from a run with input in it and not from plain coasting.
    e2e::writeFile(script, "0.5 key K\n1 timeaccel 10\n3 delete Probe1\n");
    // The first index is the run, the second the kind of output: scenario, events, inspection.
    std::string outs[2][3];
    for (auto& o : outs) {
        o[0] = tempPath("s.scn");
        o[1] = tempPath("e.jsonl");
        o[2] = tempPath("i.json");
        auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--until", "5", "--script", script,
                             "--save", o[0], "--events", o[1], "--inspect", o[2]});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    for (int i = 0; i < 3; ++i) {
        // Two empty texts would compare equal, so each output must hold something first.
        EXPECT_FALSE(e2e::readFile(outs[0][i]).empty());
        EXPECT_EQ(e2e::readFile(outs[0][i]), e2e::readFile(outs[1][i])) << i;
    }
    // Shows that the scripted deletion took effect, and only once.
    EXPECT_EQ(e2e::eventLines(outs[0][1], "deleted").size(), 1u);
}

TEST(HostsimE2E, InspectShowsTheHostsViewOfEveryVessel) {
    const std::string in = tempPath("i.json");
    auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--inspect", in});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string j = e2e::readFile(in);
    // Each entry is searched for as plain text anywhere in the inspection, so one occurrence is
    // enough, whichever vessel it belongs to. The space after the colon counts: the inspection has
    // one, the event lines do not.
    for (const char* field : {"\"t\": 0",
                              "\"focus\": \"Probe1\"",
                              "\"vessels\"",
                              "\"name\"",
                              "\"class\"",
                              "\"flight_status\"",
                              "\"orbit_stabilised\"",
                              "\"size\"",
                              "\"empty_mass\"",
                              "\"mass\"",
                              "\"pmi\"",
                              "\"cross_sections\"",
                              "\"cw\"",
                              "\"rot_drag\"",
                              "\"touchdown\"",
                              "\"camera_offset\"",
                              "\"state\"",
                              "\"rpos\"",
                              "\"rvel\"",
                              "\"arot\"",
                              "\"vrot\"",
                              "\"lng\"",
                              "\"lat\"",
                              "\"hdg\"",
                              "\"meshes\"",
                              "\"tanks\"",
                              "\"thrusters\"",
                              "\"groups\"",
                              "\"type\": \"THGROUP_MAIN\"",
                              "\"exhausts\"",
                              "\"streams\"",
                              "\"animations\"",
                              "\"attachments\"",
                              "\"to_parent\": true",
                              "\"id\": \"BOLT\"",
                              "\"attached\": null",
                              "\"docks\"",
                              "\"mated\"",
                              "\"airfoils\"",
                              "\"control_surfaces\"",
                              "\"drag_elements\""})
        EXPECT_NE(j.find(field), std::string::npos) << field;
}

TEST(HostsimE2E, BadInputStopsWithStatusTwoAndWritesNothing) {
    const std::string script = tempPath("bad.script");
    e2e::writeFile(script, "0 key J\n# fine\n1 jump high\n");
    const std::string save = tempPath("never.scn"), ev = tempPath("never.jsonl");
    auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--until", "1", "--script", script,
                         "--save", save, "--events", ev});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(script + ":3:"), std::string::npos) << r.err;
    // Neither output may exist even though both were asked for: the bad script has to stop the
    // program before it creates them.
    EXPECT_FALSE(e2e::fileExists(save));
    EXPECT_FALSE(e2e::fileExists(ev));

    r = runHostsim({"NoSuchScenario", "--root", kRoot, "--save", save});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("NoSuchScenario.scn"), std::string::npos) << r.err;
    r = runHostsim({"HostRoundTrip", "--root", kRoot, "--dt", "-1"});
    EXPECT_EQ(r.status, 2);
    r = runHostsim({"HostRoundTrip", "--root", kRoot, "--script", tempPath("missing.script")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing.script"), std::string::npos);
    // The run with the unknown scenario was given the same save path, so the file must still be
    // absent after it.
    EXPECT_FALSE(e2e::fileExists(save));
}

// Holding rctrl+ADD from 0 to 1 s leaves thruster 0 at 0.2, and NUMPAD0 from 1 to 1.5 s leaves
// thruster 1 at 0.1, a rate of 0.2 per second for both. These levels stay after release. ADD
// alone, held from 2 to 3 s, overrides thruster 0 with full thrust only while it is down.
TEST(HostsimE2E, ScriptKeysByTheirKeyMapNamesFlyTheFocusVessel) {
    const std::string script = tempPath("pilot.script"), saved = tempPath("pilot.scn");
    e2e::writeFile(script, "0 focus Orbiter\n"
                           "0 down rctrl+ADD\n"
                           "1 up rctrl+ADD\n"
                           "1 down NUMPAD0\n"
                           "1.5 up NUMPAD0\n"
                           "2 down 0x4E\n" // ADD by its scan code: main full while held
                           "3 up 0x4E\n");
    // The scenario is saved at the end of a run, so each moment needs a run of its own: 2.5 s
    // falls while ADD is held, 3.5 s after its release.
    for (const char* until : {"2.5", "3.5"}) {
        SCOPED_TRACE(until);
        auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--until", until, "--script", script,
                             "--save", saved});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto block = e2e::vesselBlock(e2e::readFile(saved), "Orbiter");
        // At 2.5 s thruster 0 is at full; at 3.5 s it is back at the 0.2 set earlier. Thruster 1
        // keeps 0.1 in both.
        const std::string expected = std::string(until) == "2.5"
                                         ? "  THLEVEL 0:1.000000 1:0.100000"
                                         : "  THLEVEL 0:0.200000 1:0.100000";
        // The whole line must match, both levels included, but it may stand anywhere in the
        // vessel's block.
        EXPECT_NE(std::find(block.begin(), block.end(), expected), block.end())
            << expected << " in\n"
            << e2e::readFile(saved);
    }
}

TEST(HostsimE2E, ADroppedVesselTouchesDownOnceAndIsSavedLanded) {
    // Its points 1 m below its centre, 3 m above the ground: a fall of about
    // 0.8 s at up to 7.7 m/s, then the springs of its points settle it within
    // seconds (it rocks on its points a little way along).
    const std::string saved = tempPath("drop.scn"), ev = tempPath("drop.jsonl");
    auto r =
        runHostsim({"HostDrop", "--root", kRoot, "--until", "10", "--save", saved, "--events", ev});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto touchdowns = e2e::eventLines(ev, "touchdown");
    // The rocking while it settles must not be reported as further touchdowns.
    ASSERT_EQ(touchdowns.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. The comma after 0.8 makes the time
    // exact: 0.81 would not match.
    EXPECT_EQ(touchdowns[0].rfind("{\"t\":0.8,", 0), 0u) << touchdowns[0];
    // A fall of 3 m ends at the root of 2 x 9.81 x 3, about 7.67 m/s; only the whole metres per
    // second are compared, and the minus sign means downwards.
    EXPECT_NE(touchdowns[0].find("\"type\":\"touchdown\",\"name\":\"Dropper\",\"vspeed\":-7."),
              std::string::npos)
        << touchdowns[0];
    const auto block = e2e::vesselBlock(e2e::readFile(saved), "Dropper");
    ASSERT_GE(block.size(), 3u);
    EXPECT_EQ(block[0], "  STATUS Landed Earth");
    // Five decimals of a degree of longitude are about 1.1 m at the equator.
    EXPECT_EQ(block[1].rfind("  POS 0.00000", 0), 0u) << block[1]; // within a metre
    EXPECT_EQ(block[2], "  HEADING 90.00");
}

TEST(HostsimE2E, InspectListsTheRootsBasesWithTheirRunways) {
    const std::string in = tempPath("bases.json");
    auto r = runHostsim({"Demo", "--root", SIM_ROOT, "--inspect", in});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string j = e2e::readFile(in);
    const auto at = j.find("\"bases\": [");
    ASSERT_NE(at, std::string::npos) << j.substr(0, 200);
    // Dropping everything before the bases keeps a vessel's own name, lng or lat from satisfying
    // the checks below. The numbers have no closing delimiter, so further digits may follow them.
    const std::string bases = j.substr(at);
    for (const char* field :
         {"\"name\": \"Cape Meridian\"", "\"lng\": -80.69465", "\"lat\": 28.6149", "\"runways\": [",
          "\"end1\": [", "\"end2\": [", "\"length\": ", "\"width\": 91", "\"heading\": "})
        EXPECT_NE(bases.find(field), std::string::npos) << field << "\n" << bases;
}

// A stage coasting in orbit: at x1000 a frame covers 0.36 % of the orbit, at
// x10,000 3.6 %, beyond the 1 % where the orbit is stabilised.
TEST(HostsimE2E, InspectShowsWhenAnOrbitIsStabilised) {
    const std::string scn = tempPath("coast.scn"), slow = tempPath("coast-slow.json"),
                      fast = tempPath("coast-fast.json"), script = tempPath("coast.script");
    // A nearly circular orbit with a period of about 5,545 s. The shares given above thus mean
    // frames of about 20 s at x1000 and 200 s at x10,000.
    e2e::writeFile(scn, "BEGIN_ENVIRONMENT\n  Date MJD 51982.5\nEND_ENVIRONMENT\n"
                        "BEGIN_FOCUS\n  Ship S1\nEND_FOCUS\nBEGIN_SHIPS\n"
                        "S1:Quorvel/Quorvel_Transtage\n  STATUS Orbiting Earth\n"
                        "  RPOS 6771000 0 0\n  RVEL 0 0 7672.6\n  AROT 0 0 0\nEND\nEND_SHIPS\n");
    // The inspection is listed ahead of the change to x10,000 at the same time, so it is meant to
    // show the state still at x1000.
    e2e::writeFile(script, "0 timeaccel 1000\n1000 inspect " + slow + "\n1000 timeaccel 10000\n");
    // The second inspection is written at the end of the run, with x10,000 in force.
    auto r = runHostsim({scn, "--until", "3000", "--script", script, "--inspect", fast});
    ASSERT_EQ(r.status, 0) << r.err;
    // The scenario holds a single vessel, so the flag found can only be its own.
    EXPECT_NE(e2e::readFile(slow).find("\"orbit_stabilised\": false"), std::string::npos);
    EXPECT_NE(e2e::readFile(fast).find("\"orbit_stabilised\": true"), std::string::npos);
}
