// hostsim campaign: bad campaign files stop before any case runs; a small
// campaign of guided approaches runs in worker processes, writes its rows in
// case order, and each case replays alone to the same row; failing and
// overdue cases are recorded and the others kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e/hostsim_runner.h"

using e2e::readFile;
using e2e::runHostsim;
using e2e::tempPath;
using e2e::writeFile;

namespace {

// The approach scenario guided onto the runway; line 2 is an `after` chain.
const char* const kScript = "0 guide land Cape Meridian 15\n"
                            "1 after 5 target Cape Meridian\n";

const char* const kCampaign = "scenario = \"QuorvelApproach.scn\"\n"
                              "script = \"approach.script\"\n"
                              "until = 300\n"
                              "cases = 4\n"
                              "seed = 11\n"
                              "[[disperse]]\n"
                              "what = \"Q1.start.along\"\n"
                              "normal = [0.0, 2.0]\n"
                              "[[disperse]]\n"
                              "what = \"wind.speed\"\n"
                              "uniform = [0.0, 8.0]\n"
                              "[[disperse]]\n"
                              "what = \"wind.from\"\n"
                              "uniform = [0.0, 360.0]\n"
                              "[[disperse]]\n"
                              "what = \"Q1.mass.empty\"\n"
                              "normal = [1.0, 0.02]\n"
                              "cut = [0.95, 1.05]\n"
                              "[[disperse]]\n"
                              "what = \"script.2\"\n"
                              "uniform = [-1.0, 1.0]\n"
                              "[[require]]\n"
                              "what = \"touchdown.sink\"\n"
                              "max = 1.5\n";

// A campaign file and its script in a folder of their own.
std::string campaignIn(const std::string& folder, const std::string& text,
                       const std::string& script = kScript) {
    std::filesystem::create_directories(folder);
    writeFile(folder + "/approach.script", script);
    writeFile(folder + "/approach.toml", text);
    return folder + "/approach.toml";
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Every `from` in text replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The CPU times left out of result lines.
std::string withoutCpu(std::string text) {
    const std::string key = "\"cpu\":";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const size_t end = text.find_first_not_of("-+.0123456789e", at + key.size());
        text.replace(at + key.size(), end - at - key.size(), "_");
    }
    return text;
}

} // namespace

TEST(Campaign, BadInputStopsBeforeAnyCaseWithFileAndLine) {
    struct Case {
        const char* name;
        std::string edit; // appended to the good campaign, or replacing it
        bool replace;
        std::string expect; // in the message, after "approach.toml:"
    } const cases[] = {
        {"unknown what", "[[disperse]]\nwhat = \"Q1.wingspan\"\nnormal = [1, 0.1]\n", false,
         "26: unknown dispersion 'Q1.wingspan'"},
        {"negative deviation", "[[disperse]]\nwhat = \"Q1.lift\"\nnormal = [1, -0.1]\n", false,
         "27: Q1.lift: negative standard deviation"},
        {"two distributions",
         "[[disperse]]\nwhat = \"Q1.drag\"\nnormal = [1, 0.1]\nuniform = [0.9, 1.1]\n", false,
         "25: Q1.drag: give one of"},
        {"bad uniform", "[[disperse]]\nwhat = \"Q1.drag\"\nuniform = [1.1, 0.9]\n", false,
         "27: Q1.drag: uniform low above high"},
        {"factor not above 0", "[[disperse]]\nwhat = \"air.density\"\nnormal = [1, 0.5]\n", false,
         "25: air.density is a factor"},
        {"zero cases", replaced(kCampaign, "cases = 4", "cases = 0"), true,
         "4: cases must be a whole number"},
        {"scenario missing", replaced(kCampaign, "QuorvelApproach", "NoSuchScenario"), true,
         "1: cannot read scenario"},
        {"no such vessel", "[[disperse]]\nwhat = \"X9.lift\"\nuniform = [0.9, 1.1]\n", false,
         "25: X9.lift: the scenario has no vessel X9"},
        {"no such script line", "[[disperse]]\nwhat = \"script.7\"\nuniform = [0, 1]\n", false,
         "25: script.7: line 7 of"},
        {"unknown measure", "[[require]]\nwhat = \"touchdown.bounce\"\nmax = 1\n", false,
         "26: unknown measure 'touchdown.bounce'"},
        {"not TOML", "cases = [\n", false, "25:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = tempPath("bad");
        const std::string file = campaignIn(dir, c.replace ? c.edit : kCampaign + c.edit);
        const auto r = runHostsim({"campaign", file, "--out", dir + "/out"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(file + ":" + c.expect), std::string::npos) << r.err << c.expect;
        EXPECT_FALSE(e2e::fileExists(dir + "/out/cases/0000001.json"));
    }
    // Bad options of the command itself.
    const std::string dir0 = tempPath("options");
    const std::string good = campaignIn(dir0, kCampaign);
    const std::vector<std::vector<std::string>> badOptions = {
        {"campaign"},
        {"campaign", good, "--case", "0"},
        {"campaign", good, "--case", "5"},
        {"campaign", good, "--jobs", "0"},
        {"campaign", good, "--partition", "p"},
        {"campaign", good, "--plot", dir0 + "/p.png"},
        {"campaign", good, "--no-such-option"},
        {"campaign", dir0 + "/missing.toml"},
    };
    for (const auto& args : badOptions) {
        const auto r = runHostsim(args);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(e2e::fileExists(dir0 + "/out"));

    // An output folder that cannot be made: under a plain file.
    const std::string dir = tempPath("unwritable");
    const std::string file = campaignIn(dir, kCampaign);
    writeFile(dir + "/plain", "x");
    const auto r = runHostsim({"campaign", file, "--out", dir + "/plain/out"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot make the output folder " + dir + "/plain/out"), std::string::npos)
        << r.err;
}

TEST(Campaign, CasesRunInWorkersAndEachReplaysAloneToItsRow) {
    const std::string dir = tempPath("approach");
    const std::string file = campaignIn(dir, kCampaign);
    const std::string out = dir + "/out";
    const auto r = runHostsim({"campaign", file, "--out", out, "--jobs", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = lines(readFile(out + "/cases.jsonl"));
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rfind("{\"case\":" + std::to_string(i + 1) + ",", 0), 0u) << rows[i];
        EXPECT_NE(rows[i].find("\"outcome\":\"landed\""), std::string::npos) << rows[i];
        EXPECT_NE(rows[i].find("\"touchdown.along\":"), std::string::npos) << rows[i];
    }
    const std::vector<std::string> csv = lines(readFile(out + "/cases.csv"));
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0].rfind("case,Q1.start.along,wind.speed,wind.from,Q1.mass.empty,script.2,"
                           "outcome,status,touchdown.time,",
                           0),
              0u)
        << csv[0];
    EXPECT_NE(r.out.find("**Pass rate: "), std::string::npos);
    EXPECT_EQ(readFile(out + "/summary.md"), r.out.substr(0, r.out.find("\nResults, summary")));
    unsigned w = 0, h = 0;
    EXPECT_TRUE(e2e::pngSize(readFile(out + "/footprint.png"), &w, &h));
    EXPECT_TRUE(e2e::pngSize(readFile(out + "/histogram-touchdown_sink.png"), &w, &h));

    // Every case alone gives its row (its CPU time apart), with the usual outputs.
    for (int n = 1; n <= 4; ++n) {
        const std::string events = dir + "/events" + std::to_string(n) + ".jsonl";
        const auto one =
            runHostsim({"campaign", file, "--case", std::to_string(n), "--events", events});
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(withoutCpu(one.out), withoutCpu(rows[n - 1] + "\n")) << n;
        EXPECT_NE(readFile(events).find("\"touchdown\""), std::string::npos);
    }
    // The dispersed values differ from case to case.
    EXPECT_NE(rows[0].substr(0, 60), rows[1].substr(0, 60));

    // Resumed, nothing is flown again; gathered, the same summary.
    const std::string before = readFile(out + "/cases.jsonl");
    const auto resumed = runHostsim({"campaign", file, "--out", out, "--resume"});
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(readFile(out + "/cases.jsonl"), before);
    const auto gathered = runHostsim({"campaign", file, "--out", out, "--gather"});
    EXPECT_EQ(gathered.status, 0);
    EXPECT_EQ(gathered.out, r.out);
}

TEST(Campaign, FailingAndOverdueCasesAreRecordedAndTheOthersKept) {
    // A save into a folder that is not there fails the case that runs it:
    // its time is dispersed beyond the end for about half of the cases.
    const std::string script = "0 guide land Cape Meridian 15\n"
                               "20 save /nonexistent-folder/x.scn\n";
    std::string text = replaced(kCampaign, "until = 300", "until = 30");
    text = replaced(text, "cases = 4", "cases = 8");
    text = replaced(text, "uniform = [-1.0, 1.0]", "uniform = [0, 20]");
    const std::string dir = tempPath("failing");
    const std::string file = campaignIn(dir, "min_pass = 0.9\n" + text, script);
    const auto r = runHostsim({"campaign", file, "--out", dir + "/out"});
    EXPECT_EQ(r.status, 1) << r.err; // min_pass missed
    const std::vector<std::string> rows = lines(readFile(dir + "/out/cases.jsonl"));
    ASSERT_EQ(rows.size(), 8u);
    int errors = 0, flown = 0;
    for (const std::string& row : rows) {
        errors += row.find("\"outcome\":\"error\",\"status\":\"exit 1\"") != std::string::npos;
        flown += row.find("\"outcome\":\"airborne\"") != std::string::npos;
    }
    EXPECT_GT(errors, 0);
    EXPECT_GT(flown, 0);
    EXPECT_EQ(errors + flown, 8);
    EXPECT_NE(r.out.find("exit 1"), std::string::npos); // listed among the failing cases

    // Cases that outlive their time are stopped and recorded as timeouts.
    const std::string slow = tempPath("timeout");
    const std::string file2 = campaignIn(
        slow, "timeout = 0.000001\n" + replaced(text, "until = 30", "until = 300"), script);
    const auto t = runHostsim({"campaign", file2, "--out", slow + "/out", "--jobs", "3"});
    EXPECT_EQ(t.status, 0) << t.err;
    const std::string all = readFile(slow + "/out/cases.jsonl");
    EXPECT_EQ(lines(all).size(), 8u);
    EXPECT_EQ(replaced(all, "\"outcome\":\"timeout\"", "").find("outcome"), std::string::npos);
}

// With a cluster (scripts/slurm-local.sh start, as scripts/test.sh does),
// the job array's tasks give the rows the local engine gives.
TEST(Campaign, ASlurmJobArrayGivesTheLocalEnginesRows) {
    if (!std::getenv("SLURM_CONF")) GTEST_SKIP() << "no Slurm cluster (SLURM_CONF unset)";
    const std::string dir = tempPath("slurm");
    const std::string file = campaignIn(dir, kCampaign);
    const auto local = runHostsim({"campaign", file, "--out", dir + "/local", "--jobs", "2"});
    ASSERT_EQ(local.status, 0) << local.err;
    const auto slurm =
        runHostsim({"campaign", file, "--out", dir + "/slurm", "--slurm", "--cases-per-task", "3"});
    ASSERT_EQ(slurm.status, 0) << slurm.err;
    EXPECT_NE(slurm.err.find("2 tasks of 3 cases"), std::string::npos) << slurm.err;
    const std::string rows = readFile(dir + "/local/cases.jsonl");
    EXPECT_EQ(lines(rows).size(), 4u);
    EXPECT_EQ(withoutCpu(readFile(dir + "/slurm/cases.jsonl")), withoutCpu(rows));
    EXPECT_NE(readFile(dir + "/slurm/slurm/job.sh").find("#SBATCH --array=0-1"), std::string::npos);

    // Not waited for: submitted, then gathered once the job is gone.
    const auto submitted =
        runHostsim({"campaign", file, "--out", dir + "/later", "--slurm", "--no-wait"});
    ASSERT_EQ(submitted.status, 0) << submitted.err;
    const size_t at = submitted.out.find("Submitted job ");
    ASSERT_NE(at, std::string::npos) << submitted.out;
    const std::string job = submitted.out.substr(at + 14, submitted.out.find('.', at) - at - 14);
    const std::string queued = tempPath("queued.txt");
    for (int i = 0; i < 600; ++i) {
        const std::string cmd = "squeue -h -o %i -j " + job + " >" + queued + " 2>/dev/null";
        const int listed = std::system(cmd.c_str()); // fails once the job is forgotten
        if (listed == -1 || readFile(queued).empty()) break;
        usleep(100000);
    }
    const auto gathered = runHostsim({"campaign", file, "--out", dir + "/later", "--gather"});
    EXPECT_EQ(gathered.status, 0) << gathered.err;
    EXPECT_EQ(withoutCpu(readFile(dir + "/later/cases.jsonl")), withoutCpu(rows));
}

// Ctrl+C stops the running cases and keeps the finished ones, whole;
// --resume flies only the rest.
TEST(Campaign, AnInterruptKeepsTheCasesDoneAndResumeGoesOn) {
    const std::string dir = tempPath("interrupted");
    const std::string file = campaignIn(dir, replaced(kCampaign, "cases = 4", "cases = 40"));
    const std::string out = dir + "/out";
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(HOSTSIM, HOSTSIM, "campaign", file.c_str(), "--out", out.c_str(), "--jobs", "2",
              (char*)nullptr);
        _exit(127);
    }
    // Until three cases are in the tables.
    for (int i = 0; i < 4000 && lines(readFile(out + "/cases.jsonl")).size() < 3; ++i)
        usleep(5000);
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const std::vector<std::string> kept = lines(readFile(out + "/cases.jsonl"));
    EXPECT_GE(kept.size(), 3u);
    EXPECT_LT(kept.size(), 40u);
    for (const auto& e : std::filesystem::directory_iterator(out + "/cases"))
        EXPECT_EQ(e.path().filename().string().find(".hostsim"), std::string::npos) << e.path();

    const auto resumed = runHostsim({"campaign", file, "--out", out, "--resume", "--jobs", "2"});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    const std::vector<std::string> all = lines(readFile(out + "/cases.jsonl"));
    ASSERT_EQ(all.size(), 40u);
    for (const std::string& row : kept) // the cases done before stay as they were
        EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row;
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].rfind("{\"case\":" + std::to_string(i + 1) + ",", 0), 0u);
}

// The shipped example campaign of the guided mission: 200 dispersed flights
// (the start, the deorbit burn, the air, the wings, the mass, a wind of up to
// 20 m/s) meet its requirements in at least 99 % of the cases, its min_pass.
TEST(Campaign, TheMissionsExampleMeetsItsRequirementsInAtLeast99PercentOfCases) {
    const std::string out = tempPath("example");
    const auto r =
        runHostsim({"campaign", std::string(SOURCE_ROOT) + "/data/Campaigns/Mission.toml", "--out",
                    out, "--root", std::string(SIM_ROOT)});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string summary = readFile(out + "/summary.md");
    const size_t at = summary.find("Pass rate: ");
    ASSERT_NE(at, std::string::npos) << summary;
    int passed = 0, cases = 0;
    ASSERT_EQ(std::sscanf(summary.c_str() + at, "Pass rate: %d of %d", &passed, &cases), 2);
    EXPECT_EQ(cases, 200);
    EXPECT_GE(passed, 198) << summary.substr(0, 2000);
}
