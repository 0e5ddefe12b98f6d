// hostsim writing the head-up display as JSON: the mode, the paint record and
// the items, with the standard display under the spaceplane's own; the H key
// and the script's target command choose what it shows.
#include <gtest/gtest.h>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

// The offset serves both to test for presence and to compare the order of two items. It is that of
// the first match.
size_t at(const std::string& text, const std::string& what) {
    return text.find(what);
}

} // namespace

TEST(StandardHudE2E, HudJsonHoldsTheStandardDisplayUnderTheModulesItems) {
    const std::string json = tempPath("hud.json");
    // The same --hud option writes a PNG when the path ends in .png, as the flight tests use it,
    // and JSON for this path.
    const HostsimResult r = runHostsim({"QuorvelFlightHud", "--until", "0.1", "--hud", json});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string j = readFile(json);
    EXPECT_NE(at(j, "\"mode\": \"surface\""), std::string::npos) << j.substr(0, 300);
    for (const char* field : {"\"W\": 800", "\"H\": 600", "\"CX\": 400", "\"CY\": 300",
                              "\"Scale\": 10", "\"Markersize\": 20"})
        EXPECT_NE(at(j, field), std::string::npos) << field;
    const size_t standard = at(j, "\"text\": \"SRFCE EARTH\""),
                 tas = at(j, "\"text\": \"TAS 120\"");
    ASSERT_NE(standard, std::string::npos);
    EXPECT_NE(tas, std::string::npos);
    EXPECT_NE(at(j, "\"text\": \"R\""), std::string::npos) << "600 m up: radar altitude";
    EXPECT_NE(at(j, "\"kind\": \"ellipse\""), std::string::npos) << "the flight path marker";
    // The spaceplane draws its readouts after the standard items.
    const size_t keas = at(j, "KEAS\"");
    // ASSERT before the comparison: npos is the largest size_t, so a missing KEAS would otherwise
    // pass as coming after TAS.
    ASSERT_NE(keas, std::string::npos);
    EXPECT_GT(keas, tas);
}

TEST(StandardHudE2E, KeysAndTheTargetCommandChooseTheMode) {
    const std::string orbit = tempPath("orbit.json"), dock = tempPath("dock.json"),
                      off = tempPath("off.json"), script = tempPath("hud.script");
    // Each hud command records the effect of the keys before it: the first H gives orbit, the
    // second H with Q2 as target gives docking, and ctrl+H switches the display off. The order of
    // the lines matters, as the key and the target share the time 0.04.
    writeFile(script, "0 key H\n0.02 hud " + orbit + "\n0.04 key H\n0.04 target Q2\n" +
                          "0.06 hud " + dock + "\n0.08 key ctrl+H\n0.1 hud " + off +
                          "\n0.12 target Nobody\n0.14 target off\n");
    const HostsimResult r =
        runHostsim({"QuorvelFlightEntry", "--until", "0.2", "--script", script, "--no-sound"});
    // The unknown target at 0.12 s must not end the run: the exit status stays 0 and only the
    // error output names it.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string o = readFile(orbit), d = readFile(dock), n = readFile(off);
    EXPECT_NE(at(o, "\"mode\": \"orbit\""), std::string::npos);
    EXPECT_NE(at(o, "\"text\": \"ORBIT EARTH\""), std::string::npos);
    EXPECT_NE(at(d, "\"mode\": \"docking\""), std::string::npos);
    EXPECT_NE(at(d, "\"text\": \"DOCK Q2\""), std::string::npos) << d.substr(0, 400);
    EXPECT_NE(at(n, "\"mode\": \"none\""), std::string::npos);
    EXPECT_NE(at(n, "\"items\": []"), std::string::npos) << n;
    EXPECT_NE(at(r.err, "no vessel or base Nobody"), std::string::npos) << r.err;
}
