// hostsim at the edges of what it runs: script lines nested past the limit,
// and runs that meet the frame limit or, at high time acceleration, do not.
#include <gtest/gtest.h>

#include "hostsim_runner.h"

using e2e::runHostsim;
using e2e::tempPath;

namespace {
const std::string kRoot = HOST_TEST_ROOT;

std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}
} // namespace

TEST(HostsimRunLimits, DeeplyNestedLinesAreRefusedWithFileAndLine) {
    const struct {
        const char* title;
        std::string line;
    } cases[] = {
        {"after", "0 " + repeated("after 0 ", 40000) + "key J"},
        {"when", "0 " + repeated("when alt>0 ", 100000) + "key J"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string script = tempPath("deep.script");
        e2e::writeFile(script, "0 key K\n" + c.line + "\n");
        const auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--script", script});
        EXPECT_EQ(r.status, 2) << r.err.substr(0, 200);
        EXPECT_EQ(r.err.rfind(script + ":2: ", 0), 0u) << r.err.substr(0, 200);
        EXPECT_NE(r.err.find("when/after nested in one line"), std::string::npos)
            << r.err.substr(0, 200);
    }
}

// The frame limit counts the frames run: time acceleration makes them longer.
TEST(HostsimRunLimits, FrameLimitCountsTheFramesRun) {
    const std::string script = tempPath("warp.script");
    e2e::writeFile(script, "0 timeaccel 10000\n");
    const struct {
        const char* title;
        std::vector<std::string> args;
        int status;
        std::string message; // on standard error when the run stops short
    } cases[] = {
        {"55500 s at x10000 is 278 frames", {"--until", "55500", "--script", script}, 0, ""},
        {"exactly the limit", {"--until", "1", "--max-frames", "50"}, 0, ""},
        {"one frame over the limit",
         {"--until", "1.02", "--max-frames", "50"},
         2,
         "hostsim: --until 1.020 asks for more than 50 frames (stopped at 1.000 s); raise the "
         "limit with --max-frames N"},
        {"over the limit at x10000",
         {"--until", "55500", "--script", script, "--max-frames", "100"},
         2,
         "more than 100 frames (stopped at 20000.000 s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string save = tempPath("limit.scn"), events = tempPath("limit.events");
        e2e::writeFile(events, "earlier run\n");
        std::vector<std::string> args = {"HostRoundTrip", "--root", kRoot, "--save", save,
                                         "--events",      events};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runHostsim(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_TRUE(e2e::fileExists(save));
            EXPECT_NE(e2e::readFile(events), "earlier run\n");
            continue;
        }
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(e2e::fileExists(save)) << "no final output of a run cut short";
        EXPECT_EQ(e2e::readFile(events), "earlier run\n") << "an earlier output stays as it was";
    }
}
