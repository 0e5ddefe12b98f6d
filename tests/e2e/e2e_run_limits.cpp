// hostsim at the edges of what it runs: script lines nested past the limit,
// and runs that meet the frame limit or, at high time acceleration, do not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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

namespace {
// A number field of a JSON event line ("key":number), or NaN without one.
double numberField(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? std::nan("")
                                   : std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}
} // namespace

// The run ends at --until itself: the last frame is cut short to land on it,
// and the modules get that shorter step.
TEST(HostsimRunLimits, RunEndsExactlyAtUntilWithAShortenedLastFrame) {
    const struct {
        const char* title;
        const char* dt;
        const char* script; // "" for none
        const char* until;
        double t;      // the time the run ends at, exactly
        int frames;    // frames run
        double lastDt; // the last frame's length
    } cases[] = {
        {"1.03 s at 0.02 s", "0.02", "", "1.03", 1.03, 52, 0.01},
        {"shorter than one frame", "0.02", "", "0.005", 0.005, 1, 0.005},
        {"a whole number of frames", "0.02", "", "1", 1.0, 50, 0.02},
        {"55500 s at x10000", "0.02", "0 timeaccel 10000\n", "55500", 55500.0, 278, 100.0},
        {"x3 on 0.05 s frames", "0.05", "0 timeaccel 3\n", "1", 1.0, 7, 0.1},
        {"warp far past the end", "0.02", "1 timeaccel 100000\n", "1.5", 1.5, 51, 0.5},
        {"--until 0 loads and stops", "0.02", "", "0", 0.0, 0, 0.0},
        {"within a microsecond of the start", "0.02", "", "5e-7", 0.0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string events = tempPath("until.events"), inspect = tempPath("until.json"),
                          script = tempPath("until.script");
        e2e::writeFile(script, c.script);
        const auto r =
            runHostsim({"HostRoundTrip", "--root", kRoot, "--dt", c.dt, "--until", c.until,
                        "--script", script, "--events", events, "--inspect", inspect});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string t = e2e::readFile(inspect);
        EXPECT_NE(t.find("\"t\": " + std::string(c.t == 0.0 ? "0" : c.until) + ","),
                  std::string::npos)
            << t.substr(0, 60);
        std::vector<std::string> pre, post;
        for (const std::string& l : e2e::eventLines(events, "probe")) {
            if (l.find("\"vessel\":\"Probe1\"") == std::string::npos) continue;
            if (l.find("\"what\":\"prestep\"") != std::string::npos) pre.push_back(l);
            if (l.find("\"what\":\"poststep\"") != std::string::npos) post.push_back(l);
        }
        ASSERT_EQ(pre.size(), (size_t)c.frames);
        ASSERT_EQ(post.size(), (size_t)c.frames);
        if (c.frames == 0) continue;
        // The module's own view of the last frame: the time it ends at, bit
        // for bit, and its length.
        EXPECT_EQ(numberField(pre.back(), "value"), c.t) << pre.back();
        EXPECT_EQ(numberField(post.back(), "value"), c.t) << post.back();
        EXPECT_NEAR(numberField(pre.back(), "dt"), c.lastDt, 1e-9) << pre.back();
        EXPECT_NEAR(numberField(post.back(), "dt"), c.lastDt, 1e-9) << post.back();
        if (c.frames > 1) {
            EXPECT_LT(numberField(pre[pre.size() - 2], "value"), c.t);
        }
    }
}

// A command timed between the last whole frame and --until runs before the
// run ends; one timed after --until does not, though a whole frame would
// have passed it.
TEST(HostsimRunLimits, CommandsUpToUntilRunAndLaterOnesDoNot) {
    const std::string script = tempPath("late.script"), save = tempPath("late.scn");
    e2e::writeFile(script, "1.025 save " + save + "\n1.035 key J\n");
    const auto r =
        runHostsim({"HostRoundTrip", "--root", kRoot, "--until", "1.03", "--script", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e::fileExists(save));
    EXPECT_NE(r.err.find(script + ":2: warning: command at 1.035 s comes after the end of the run "
                                  "(1.030 s), not run"),
              std::string::npos)
        << r.err;
}
