// Numbers the runner refuses: options and script arguments that are not
// finite, absurd, or would make a run that never ends in practice.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "host/report/output_file.h"
#include "runner/options.h"
#include "runner/script.h"

namespace {
// Takes the arguments by value, so putting the program name in front, where main's argv has it,
// leaves the caller's list as it was.
bool parse(std::vector<const char*> args, runner::Options* o, std::string* error) {
    args.insert(args.begin(), "hostsim");
    return runner::parseOptions((int)args.size(), const_cast<char**>(args.data()), o, error);
}
} // namespace

TEST(Options, BoundsOnFrameLengthAndRunLength) {
    // One bad value per case, so a refusal can only come from it.
    const std::vector<std::vector<const char*>> bad = {
        {"A", "--until", "1e308"},  {"A", "--until", "nan"},      {"A", "--until", "inf"},
        {"A", "--dt", "1e-9"},      {"A", "--dt", "1e308"},       {"A", "--dt", "2"},
        {"A", "--max-frames", "0"}, {"A", "--max-frames", "1.5"}, {"A", "--max-frames", "1e13"},
    };
    for (const auto& args : bad) {
        runner::Options o;
        std::string error;
        // The program name went into parse's copy, so here args[1] is still the option and args[2]
        // its value.
        EXPECT_FALSE(parse(args, &o, &error)) << args[1] << " " << args[2];
        EXPECT_FALSE(error.empty());
    }
    // 1000000 s at 1 s a frame is 1,000,000 frames; 1001 s at 0.001 s is 1,001,000, over the
    // default limit yet accepted.
    const std::vector<std::vector<const char*>> good = {
        {"A", "--until", "20000"},
        {"A", "--dt", "1", "--until", "1000000"},
        {"A", "--dt", "0.0001"},
        {"A", "--until", "100000", "--max-frames", "5000000"},
        // More frames at x1 than the limit: time acceleration may fit the
        // run in, and the run itself counts the frames (tests/e2e).
        {"A", "--until", "20001"},
        {"A", "--dt", "0.001", "--until", "1001"},
        {"A", "--until", "100", "--max-frames", "4999"},
    };
    for (const auto& args : good) {
        runner::Options o;
        std::string error;
        EXPECT_TRUE(parse(args, &o, &error)) << error;
    }
}

TEST(Script, ArgumentsNotFiniteOrOutOfRangeNameFileAndLine) {
    const char* bad[] = {
        "0 timeaccel 1e-300\n", "0 timeaccel 1e308\n", "0 timeaccel 0.09\n",
        "0 timeaccel 100001\n", "0 timeaccel nan\n",   "0 timeaccel inf\n",
        "nan key J\n",          "inf key J\n",         "1e300 key J\n",
    };
    for (const char* text : bad) {
        std::vector<runner::Command> cmds;
        std::string error;
        EXPECT_FALSE(
            runner::parseScriptText(std::string("# bounds\n") + text, "s.txt", &cmds, &error))
            << text;
        EXPECT_EQ(error.rfind("s.txt:2:", 0), 0u) << error;
    }
    std::vector<runner::Command> cmds;
    std::string error;
    // Both ends of the range are allowed; 0.09 and 100001 above lie just outside.
    EXPECT_TRUE(
        runner::parseScriptText("0 timeaccel 0.1\n1 timeaccel 100000\n", "s.txt", &cmds, &error))
        << error;
}

// A write that fails part way (here: the file size limit) leaves the file
// that was there before, and no temporary file.
TEST(OutputFile, FailedWriteKeepsTheOldFile) {
    const std::string dir = testing::TempDir() + "output_file_test";
    // Leftovers of an earlier run would upset the count of files at the end.
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    const std::string path = dir + "/out.scn";
    ASSERT_TRUE(host::writeWholeFile(path, "good\n"));

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so the old one can be put back without privileges.
    small.rlim_cur = 4096;
    // Crossing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool ok = host::writeWholeFile(path, std::string(100000, 'x'), &error);
    // The limit holds for the whole process, so it is lifted before anything else is checked or
    // written.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write " + path), std::string::npos) << error;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(buf, "good\n");
    // ls -A also lists dot files, so a hidden temporary file would make the count 2.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir + "' | wc -l) -eq 1").c_str()), 0)
        << "a temporary file was left behind";

    // This device opens normally but fails writes as a full disk does.
    EXPECT_FALSE(host::writeWholeFile("/dev/full", "x", &error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos);
    EXPECT_FALSE(host::writeWholeFile(dir + "/no/such/folder/x", "x", &error));
}
