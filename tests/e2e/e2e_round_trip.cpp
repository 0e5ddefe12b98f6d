// Save, load, save: for every shipped scenario the second save equals the
// first byte for byte. Both saves are taken right after loading (no frame in
// between), so both show the moving parts as the spaceplane re-arms them on a
// load (a part at rest as moving towards the same end); that re-arm is itself
// stable from one load to the next, so no line needs normalising.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "hostsim_runner.h"

using e2e::runHostsim;
using e2e::tempPath;

TEST(HostsimRoundTrip, EveryShippedScenarioSavesToAFixedPoint) {
    std::vector<std::filesystem::path> scenarios;
    for (const auto& e : std::filesystem::directory_iterator(SIM_ROOT "/Scenarios"))
        if (e.path().extension() == ".scn") scenarios.push_back(e.path());
    std::sort(scenarios.begin(), scenarios.end());
    ASSERT_GE(scenarios.size(), 20u);
    for (const auto& scn : scenarios) {
        SCOPED_TRACE(scn.filename().string());
        const std::string s1 = tempPath("first.scn"), s2 = tempPath("second.scn");
        auto r = runHostsim({scn.string(), "--save", s1});
        ASSERT_EQ(r.status, 0) << r.err;
        r = runHostsim({s1, "--save", s2});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << "a saved scenario loads without a warning:\n" << r.err;
        const std::string first = e2e::readFile(s1), second = e2e::readFile(s2);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second);
        for (const char* bad : {"nan", "inf", "-0.000"})
            EXPECT_EQ(first.find(bad), std::string::npos) << bad;
    }
}
