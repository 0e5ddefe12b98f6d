// The test pilot's guidance landing the spaceplane on Cape Meridian's runway
// 15 from a glide towards it, on the extended centreline and off it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "cape_meridian.h"
#include "hostsim_runner.h"

using namespace e2e;

namespace {

// Reads the number that follows a key in a one-line JSON event. The 3 added to the key's length
// skips its two quotes and the colon, so for "along":812.5 parsing starts at the 8. A missing key
// gives NAN, which fails every greater or less comparison made below, so an absent field cannot
// pass.
double number(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

} // namespace

TEST(GuidanceE2E, TheSpaceplaneLandsOnTheRunwayAndStopsOnIt) {
    for (const char* scenario : {"QuorvelApproach", "QuorvelApproachOffset"}) {
        SCOPED_TRACE(scenario);
        const std::string script = tempPath("land.script"), events = tempPath("land.jsonl"),
                          saved = tempPath("land.scn");
        const std::string near = tempPath("near.scn");
        writeFile(script, "0 guide land Cape Meridian 15\n0 when range<5 save " + near + "\n");
        const HostsimResult r = runHostsim({scenario, "--until", "400", "--script", script,
                                            "--events", events, "--save", saved, "--no-sound"});
        ASSERT_EQ(r.status, 0) << r.err;
        std::string phases;
        // Nine is the length of "phase":" with its quotes and colon. The value runs to the last
        // quote of the line, so this relies on the phase being the event's last quoted text.
        for (const std::string& e : eventLines(events, "guidance"))
            phases +=
                e.substr(e.find("\"phase\":\"") + 9, e.rfind('"') - e.find("\"phase\":\"") - 9) +
                " ";
        // Comparing the joined string catches a phase that is skipped, repeated or out of order.
        EXPECT_EQ(phases, "approach flare rollout done ");
        // The range to the threshold fell below 5 km on the way in: still flying.
        EXPECT_EQ(r.err.find("never fired"), std::string::npos) << r.err;
        const auto nearBlock = vesselBlock(readFile(near), "Q1");
        ASSERT_FALSE(nearBlock.empty());
        EXPECT_EQ(nearBlock[0], "  STATUS Orbiting Earth");
        const auto touchdowns = eventLines(events, "touchdown");
        ASSERT_EQ(touchdowns.size(), 1u) << "no bounce";
        const std::string& t = touchdowns[0];
        EXPECT_NE(t.find("\"runway\":\"15\""), std::string::npos) << t;
        EXPECT_GT(number(t, "along"), 0.0) << t;
        EXPECT_LT(number(t, "along"), kLength / 3) << "in the first third: " << t;
        // Half the width is the distance from centreline to edge; 10 m less keeps room for the
        // gear on either side.
        EXPECT_LT(std::fabs(number(t, "off")), 0.5 * kWidth - 10.0) << "the main gear on it: " << t;
        // Descent is negative, so this allows a sink rate below 1.5 m/s.
        EXPECT_GT(number(t, "vspeed"), -1.5) << t;
        EXPECT_LT(std::fabs(number(t, "bank")), 2.0) << t;
        // At rest on the runway, aligned with it.
        const auto block = vesselBlock(readFile(saved), "Q1");
        ASSERT_GE(block.size(), 3u);
        ASSERT_EQ(block[0], "  STATUS Landed Earth");
        double lon = 0, lat = 0;
        ASSERT_EQ(std::sscanf(block[1].c_str(), "  POS %lf %lf", &lon, &lat), 2) << block[1];
        const Place rest = onRunway(lon, lat);
        // Both distances run from the threshold, so the rollout must have gone forward.
        EXPECT_GT(rest.along, number(t, "along"));
        EXPECT_LT(rest.along, kLength);
        EXPECT_LT(std::fabs(rest.off), 0.5 * kWidth - 10.0);
        const double heading = std::atof(block[2].c_str() + std::string("  HEADING ").size());
        // The remainder wraps the difference into -180 to 180, so headings of 359.5 and 0.5 differ
        // by 1 degree, not 359.
        EXPECT_LT(std::fabs(std::remainder(heading - kHeading, 360.0)), 2.0) << block[2];
    }
}
