// hostsim on inputs that used to fail in silence or corrupt outputs: write
// errors, folders given as files, commands after the end, unknown classes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "hostsim_runner.h"

using e2e::runHostsim;
using e2e::tempPath;

namespace {
const std::string kRoot = HOST_TEST_ROOT;
}

// Covers two ways to fail. /dev/full can be opened but refuses the data with a "no space" error,
// so the fault shows only if writing is checked. A path in a missing folder cannot even be opened,
// whatever rights the user running the test has.
TEST(HostsimBadInput, WriteErrorsEndWithStatusOneAndAMessage) {
    const std::string script = tempPath("out.script");
    const std::string unwritable = tempPath("no/such/folder/x");
    const struct {
        const char* title;
        std::vector<std::string> args;
        std::string where; // start of the message
    } cases[] = {
        {"--save to a full device",
         {"--save", "/dev/full"},
         "hostsim: error: cannot write /dev/full"},
        {"--events to a full device", {"--events", "/dev/full"}, "hostsim: error: cannot write"},
        {"--inspect to a missing folder",
         {"--inspect", unwritable},
         "hostsim: error: cannot write"},
        {"--hud to a full device", {"--hud", "/dev/full"}, "hostsim: error: cannot write"},
        {"--record to a full device", {"--record", "/dev/full"}, "hostsim: error: cannot write"},
        {"--plot to a missing folder",
         {"--until", "1", "--plot", unwritable},
         "hostsim: error: cannot write"},
        {"script save", {"--script", script}, script + ":2: error: cannot write " + unwritable},
    };
    e2e::writeFile(script, "# outputs\n0 save " + unwritable + "\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> args = {"HostRoundTrip", "--root", kRoot};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runHostsim(args);
        EXPECT_EQ(r.status, 1);
        // Searched for anywhere in the text, because this scenario also makes hostsim report an
        // unknown class on standard error.
        EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
    }
    e2e::writeFile(script, "0 inspect " + unwritable + "\n");
    const auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--script", script});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(script + ":1: error: cannot write"), std::string::npos) << r.err;
}

// The old file has to be replaced, not added to, and nothing else may remain in its folder:
// neither a second file with keep.scn in its name nor a temporary one whose name begins with
// .hostsim.
TEST(HostsimBadInput, SaveReplacesTheOldFileWhole) {
    const std::string save = tempPath("keep.scn");
    e2e::writeFile(save, "old\n");
    const auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--save", save});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the file starts with this line.
    EXPECT_EQ(e2e::readFile(save).rfind("BEGIN_ENVIRONMENT\n", 0), 0u);
    size_t files = 0, temporary = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(save).parent_path())) {
        // The comparison yields a bool, which counts as 0 or 1.
        files += e.path().string().find("keep.scn") != std::string::npos;
        temporary += e.path().filename().string().rfind(".hostsim", 0) == 0;
    }
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(temporary, 0u) << "no temporary file left behind";
}

TEST(HostsimBadInput, FoldersAreNotScenariosOrScripts) {
    // The parent of a temporary path is a folder that exists, so the refusal is about its kind and
    // not about a missing file.
    const std::string dir = std::filesystem::path(tempPath("x")).parent_path().string();
    auto r = runHostsim({dir, "--root", kRoot});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("a folder, not a scenario file"), std::string::npos) << r.err;
    r = runHostsim({"HostRoundTrip", "--root", kRoot, "--script", dir});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("a folder, not a script file"), std::string::npos) << r.err;
}

TEST(HostsimBadInput, CommandsAfterTheEndAreNamed) {
    const std::string script = tempPath("late.script");
    e2e::writeFile(script, "0.04 key J\n5 key K\n");
    const auto r =
        runHostsim({"HostRoundTrip", "--root", kRoot, "--until", "0.1", "--script", script});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find(script + ":1:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(script + ":2: warning: command at 5.000 s comes after the end of the run"),
              std::string::npos)
        << r.err;
}

TEST(HostsimBadInput, RefusedArgumentsEndWithStatusTwo) {
    const std::string script = tempPath("warp.script");
    e2e::writeFile(script, "0 timeaccel 1e-300\n");
    // All of these are valid finite numbers that a double can hold, so they have to be refused for
    // their size and not as malformed text. The script case does the same for a value given by a
    // command.
    const std::vector<std::vector<std::string>> cases = {
        {"--until", "1e308"}, {"--dt", "1e-9"}, {"--dt", "1e308"}, {"--script", script}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {"HostRoundTrip", "--root", kRoot};
        args.insert(args.end(), c.begin(), c.end());
        const auto r = runHostsim(args);
        EXPECT_EQ(r.status, 2) << c[0] << " " << c[1];
    }
}

// A class that is not known costs the run that vessel but not its success: the status stays 0 and
// the message is the only sign.
TEST(HostsimBadInput, UnknownClassIsSaidOnStandardError) {
    const auto r = runHostsim({"HostRoundTrip", "--root", kRoot});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("HostRoundTrip.scn:"), std::string::npos);
    EXPECT_NE(r.err.find("not created: unknown class"), std::string::npos) << r.err;
}

// A FIFO waits for a writer and /dev/zero never ends: neither is read, and
// nor is a file larger than any real scenario or script.
TEST(HostsimBadInput, InputsThatAreNoRegularFilesEndWithStatusTwo) {
    const std::string fifo = tempPath("pipe");
    // Opening a FIFO to read blocks until someone opens it to write, and nobody does here. If
    // hostsim tried, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = tempPath("huge");
    e2e::writeFile(huge, "");
    // The size is 67108864 + 1 bytes, one more than the limit. Extending an empty file sets its
    // length without writing the data; the file must exist first, hence the write above.
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    const struct {
        const char* title;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"FIFO as scenario",
         {fifo},
         fifo + ":0: cannot read scenario file: not a regular file (a FIFO)"},
        {"FIFO as script",
         {"HostRoundTrip", "--script", fifo},
         fifo + ":0: cannot read script file: not a regular file (a FIFO)"},
        {"/dev/zero as scenario",
         {"/dev/zero"},
         "/dev/zero:0: cannot read scenario file: not a regular file (a character device)"},
        {"/dev/zero as script",
         {"HostRoundTrip", "--script", "/dev/zero"},
         "/dev/zero:0: cannot read script file: not a regular file (a character device)"},
        {"huge scenario", {huge}, huge + ":0: cannot read scenario file: larger than 64 MiB"},
        {"huge script",
         {"HostRoundTrip", "--script", huge},
         huge + ":0: cannot read script file: larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string save = tempPath("never.scn");
        std::vector<std::string> args = c.args;
        // Every case asks for a save, so that the check at the end can show that a refused input
        // produces no output.
        args.insert(args.end(), {"--root", kRoot, "--save", save});
        const auto r = runHostsim(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(e2e::fileExists(save));
    }
}

// A class file that is there but cannot be read is no unknown class: the run
// names the file and the reason and fails with nothing written, whether the
// scenario names the class or a module makes a vessel of it in flight.
TEST(HostsimBadInput, AClassFileThatCannotBeReadFailsTheRun) {
    namespace fs = std::filesystem;
    // A root of its own keeps the unreadable class files away from the other tests. The probe
    // module is linked in from the shared root, because the Spawner class needs it to load.
    const std::string root = tempPath("root");
    fs::create_directories(root + "/Config/Vessels");
    fs::create_directories(root + "/Modules");
    fs::create_symlink(kRoot + "/Modules/HostTestProbe.so", root + "/Modules/HostTestProbe.so");
    ASSERT_EQ(::mkfifo((root + "/Config/Vessels/Probe.cfg").c_str(), 0600), 0);
    // The entry is a link, so the kind of file has to be judged by what it points to. The message
    // still names the path of the link.
    fs::create_symlink("/dev/zero", root + "/Config/Vessels/Zero.cfg");
    e2e::writeFile(root + "/Config/Vessels/Spawner.cfg",
                   "Module = HostTestProbe\nProbeMode = spawner\n");
    // The first two cases fail while the scenario is loaded, so a run of 0 s is enough. The third
    // loads well, since Spawner.cfg is readable, and needs 0.1 s of steps for the module to ask
    // for the class Probe.
    const struct {
        const char* title;
        const char* ships;
        const char* until;
        std::string message;
    } cases[] = {
        {"a FIFO named in the scenario", "A:Probe\nEND\n", "0",
         "error: cannot read class file " + root +
             "/Config/Vessels/Probe.cfg: not a regular file (a FIFO)"},
        {"a device named in the scenario", "A:Zero\nEND\n", "0",
         "error: cannot read class file " + root +
             "/Config/Vessels/Zero.cfg: not a regular file (a character device)"},
        {"a FIFO a module asks for in flight", "S:Spawner\n  RPOS 7000000 0 0\nEND\n", "0.1",
         "error: cannot read class file " + root +
             "/Config/Vessels/Probe.cfg: not a regular file (a FIFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string scenario = tempPath("unreadable.scn"), save = tempPath("never.scn");
        // Each case supplies just its vessel entries; the enclosing block is added here.
        e2e::writeFile(scenario, std::string("BEGIN_SHIPS\n") + c.ships + "END_SHIPS\n");
        const auto r = runHostsim({scenario, "--root", root, "--until", c.until, "--save", save});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Guards the difference from a class that does not exist, which would be reported as
        // unknown and let the run end with status 0.
        EXPECT_EQ(r.err.find("unknown class"), std::string::npos) << r.err;
        EXPECT_FALSE(e2e::fileExists(save));
    }
}
