// hostsim's outputs: two outputs named to one file, links, names at the file
// system's limit, names that are not UTF-8, and what inspect shows of the
// pilot's modes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "hostsim_runner.h"

namespace fs = std::filesystem;
using e2e::runHostsim;
using e2e::tempPath;

namespace {
const std::string kRoot = HOST_TEST_ROOT;
}

// Each case hands hostsim two options that reach one file by different spellings or links, or
// repeats an option, and expects exit status 2 with nothing written. The closing run shows that
// /dev/null is exempt, since three outputs share it and the run succeeds.
TEST(HostsimOutputs, TwoOutputsToOneFileAreRefused) {
    const std::string dir = fs::path(tempPath("clash")).parent_path().string();
    const std::string x = tempPath("x.out"), linked = tempPath("linked.out"),
                      hard = tempPath("hard.out"), existing = tempPath("existing.out");
    // A hard link needs a file that already exists, so this one is created first. Its text also
    // serves as a marker: any write through either name would change it.
    e2e::writeFile(existing, "old\n");
    // The link dangles here, because x is not created at any point. The clash must therefore be
    // found from where the link points, without relying on a file being there to compare.
    fs::create_symlink(x, linked);
    fs::create_hard_link(existing, hard);
    // With dir as /tmp/a, this gives /tmp/a/./x.out and the next gives /tmp/a/../a/x.out. Both
    // reach x, though neither equals it as text.
    const std::string dotted = dir + "/./" + fs::path(x).filename().string();
    const std::string backAgain =
        dir + "/../" + fs::path(dir).filename().string() + "/" + fs::path(x).filename().string();
    // The message names --save before --events even where the command line gives --events first,
    // so the expected texts follow hostsim's order and not that of the arguments.
    const struct {
        const char* title;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"save and events", {"--save", x, "--events", x}, "--save and --events name the same file"},
        {"the same path written two ways",
         {"--inspect", x, "--record", dotted},
         "--inspect and --record name the same file"},
        {"through a folder and back", {"--hud", backAgain, "--plot", x}, "--hud and --plot"},
        {"a link and its target", {"--events", linked, "--save", x}, "--save and --events"},
        {"two hard links", {"--save", existing, "--inspect", hard}, "--save and --inspect"},
        {"save twice", {"--save", x, "--save", tempPath("y.out")}, "option --save given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> args = {"HostRoundTrip", "--root", kRoot, "--until", "0.1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runHostsim(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A write through the link would create x as well, so this check covers both names. It
        // also keeps the cases independent, since x is not removed between them.
        EXPECT_FALSE(e2e::fileExists(x)) << "nothing written";
        EXPECT_EQ(e2e::readFile(existing), "old\n");
    }
    // Devices take any number of outputs.
    const auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--save", "/dev/null", "--events",
                               "/dev/null", "--inspect", "/dev/null"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(HostsimOutputs, ALinkedOutputWritesItsTargetAndStaysALink) {
    const std::string target = tempPath("target.scn"), link = tempPath("link.scn");
    e2e::writeFile(target, "old\n");
    // The link stores a bare file name, which resolves against the link's own folder. Resolving it
    // against the working directory would miss the target.
    fs::create_symlink(fs::path(target).filename(), link);
    const auto r = runHostsim({"HostRoundTrip", "--root", kRoot, "--save", link});
    ASSERT_EQ(r.status, 0) << r.err;
    // Renaming a finished temporary file over the link would leave a regular file here and the old
    // text in the target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(e2e::readFile(target).rfind("BEGIN_ENVIRONMENT\n", 0), 0u);
}

TEST(HostsimOutputs, OutputNamesAtTheFileSystemLimitAreWritten) {
    // A folder of its own lets the count at the end see nothing but this run's outputs.
    const std::string dir = fs::path(tempPath("long")).parent_path().string() + "/long_names";
    fs::create_directories(dir);
    // 251 letters plus the 4 of ".scn" make 255, the usual limit for one name. A temporary name
    // formed by adding a suffix to it would be too long to create.
    const std::string save = dir + "/" + std::string(251, 's') + ".scn";
    // 244 plus the 6 of ".jsonl" make 250, which leaves room for a suffix of at most 5 characters.
    const std::string events = dir + "/" + std::string(244, 'e') + ".jsonl";
    ASSERT_EQ(fs::path(save).filename().string().size(), 255u);
    ASSERT_EQ(fs::path(events).filename().string().size(), 250u);
    const auto r =
        runHostsim({"HostRoundTrip", "--root", kRoot, "--save", save, "--events", events});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(e2e::readFile(save).rfind("BEGIN_ENVIRONMENT\n", 0), 0u);
    EXPECT_FALSE(e2e::eventLines(events, "created").empty());
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2u) << "no temporary file left";
}

TEST(HostsimOutputs, NamesThatAreNotUtf8GiveUtf8Json) {
    const std::string scenario = tempPath("names.scn"), events = tempPath("names.jsonl"),
                      inspect = tempPath("names.json");
    // The byte FF cannot occur in valid UTF-8. The literal is split after it because a hex escape
    // takes in all the hex digits that follow, and would swallow the 1 of the name.
    e2e::writeFile(scenario, "BEGIN_ENVIRONMENT\n  Date MJD 51982.5\nEND_ENVIRONMENT\n"
                             "BEGIN_SHIPS\n"
                             "Q\xFF"
                             "1:Plain\n  STATUS Orbiting Earth\n"
                             "  RPOS 6471000.000 0.000 0.000\n  RVEL 0.0000 7800.0000 0.0000\nEND\n"
                             "END_SHIPS\n");
    const auto r = runHostsim(
        {scenario, "--root", kRoot, "--until", "0.1", "--events", events, "--inspect", inspect});
    ASSERT_EQ(r.status, 0) << r.err;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, so the single bad byte
    // becomes one such character and the rest of the name is kept.
    const std::string name = "Q\xEF\xBF\xBD"
                             "1";
    const auto created = e2e::eventLines(events, "created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_NE(created[0].find("\"name\":\"" + name + "\""), std::string::npos) << created[0];
    const std::string j = e2e::readFile(inspect);
    // The inspect file puts a space after the colon and the event lines do not, hence the two
    // search patterns.
    EXPECT_NE(j.find("\"name\": \"" + name + "\""), std::string::npos);
    EXPECT_NE(j.find("\"focus\": \"" + name + "\""), std::string::npos);
    for (const std::string& text : {e2e::readFile(events), j})
        EXPECT_EQ(text.find('\xFF'), std::string::npos);
}

TEST(HostsimOutputs, InspectShowsTheNavmodesAndAerodynamicControlModeKeysSet) {
    const std::string script = tempPath("modes.script"), before = tempPath("before.json"),
                      after = tempPath("after.json");
    // The first inspect comes before the keys, and the second 0.04 s after them, so that the modes
    // have been applied by then.
    e2e::writeFile(script, "0 focus Orbiter\n"
                           "0 inspect " +
                               before +
                               "\n"
                               "0.02 key A\n0.02 key L\n0.02 adctrl on\n"
                               "0.06 inspect " +
                               after + "\n");
    const auto r =
        runHostsim({"HostRoundTrip", "--root", kRoot, "--until", "0.1", "--script", script});
    ASSERT_EQ(r.status, 0) << r.err;
    // The Orbiter vessel is the first in the list; its modes are the first shown.
    const std::string b = e2e::readFile(before), a = e2e::readFile(after);
    // The pattern spans line breaks and indentation, so a change in the order or layout of these
    // fields fails the test too.
    EXPECT_NE(b.find("\"navmodes\": [],\n      \"adctrl_mode\": 0,\n"
                     "      \"adctrl_surfaces\": []"),
              std::string::npos)
        << b.substr(0, 1200);
    EXPECT_NE(a.find("\"navmodes\": [\"NAVMODE_HLEVEL\", \"NAVMODE_HOLDALT\"],\n"
                     "      \"adctrl_mode\": 7,\n"
                     "      \"adctrl_surfaces\": [\"elevator\", \"rudder\", \"ailerons\"]"),
              std::string::npos)
        << a.substr(0, 1200);
}
