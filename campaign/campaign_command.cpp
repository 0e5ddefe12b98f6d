/*
 * Parses the options of one campaign command, reads the campaign file, and sends the work down one
 * of several paths: replaying a single case, gathering existing results, flying one block of
 * cases, submitting a Slurm array or running local workers. The order of these checks matters,
 * because each branch returns before the next is tested. The gathering, local and waited-for Slurm
 * paths end in the same summary step, which rereads the results from the output folder, so they
 * share no state in memory beyond the campaign itself.
 */
#include "campaign/campaign_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "campaign/campaign_file.h"
#include "campaign/campaign_plots.h"
#include "campaign/case_run.h"
#include "campaign/local_engine.h"
#include "campaign/results_folder.h"
#include "campaign/slurm_engine.h"
#include "campaign/summary.h"
#include "host/report/output_file.h"
#include "runner/hostsim.h"

namespace fs = std::filesystem;

namespace campaign {

namespace {

struct CommandOptions {
    std::string file, out, root;
    int jobs = 0;
    bool resume = false, gather = false;
    bool slurm = false, noWait = false;
    std::string partition;
    long casesPerTask = 0;
    long replay = 0;
    runner::Options outputs; // of a replayed case
    // For the engines' own processes: where a case's result goes, and a task's block of cases.
    std::string result;
    // Case numbers start at 1, so a first of 0 means that this process was given no block.
    long first = 0, count = 0;
};

// Summary and pictures from the results written so far; the exit status.
int gather(const Campaign& c, const std::string& out, const std::string& root) {
    // The output folder is the only source of results here, so a summary can also be built from a
    // campaign that is partly done.
    const std::vector<CaseResult> results = readResults(c, out);
    std::string error;
    if (!writeTables(c, out, results, &error)) {
        std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
        return 1;
    }
    // The pictures come before the text because the summary is given their list.
    const std::vector<std::string> pictures =
        drawCampaignPlots(c, results, campaignRunway(c, root), out);
    const std::string text = summaryText(c, results, pictures);
    if (!host::writeWholeFile((fs::path(out) / "summary.md").string(), text, &error)) {
        std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    std::printf("\nResults, summary and pictures in %s/\n", out.c_str());
    long passed = 0;
    for (const CaseResult& r : results)
        passed += r.pass;
    // The share is taken over the results read, not over the number of cases asked for: 9 passes
    // in 10 results give 0.9, which misses a min_pass of 0.95 even if 100 cases were planned. No
    // results at all also count as a miss, which keeps the division away from zero.
    if (c.hasMinPass && (results.empty() || (double)passed / results.size() < c.minPass)) return 1;
    return 0;
}

} // namespace

int runCampaignCommand(int argc, char** argv) {
    CommandOptions o;
    CLI::App app{"Runs a dispersion campaign: each case a dispersed hostsim flight.",
                 "hostsim campaign"};
    app.add_option("FILE", o.file, "the campaign file (TOML)")->required();
    app.add_option("--out", o.out, "output folder (default out/NAME for NAME.toml)");
    app.add_option("--root", o.root, "simulator root (default: hostsim's folder)");
    app.add_option("--jobs", o.jobs, "worker processes (default: one per core)")
        ->check(CLI::Range(1, 4096));
    app.add_flag("--resume", o.resume, "go on from the cases already written");
    app.add_flag("--gather", o.gather, "build the summary from the cases done so far");
    app.add_flag("--slurm", o.slurm, "run the cases as a Slurm job array");
    app.add_option("--partition", o.partition, "Slurm: the partition")->needs("--slurm");
    app.add_option("--cases-per-task", o.casesPerTask, "Slurm: cases per array task (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs("--slurm");
    app.add_flag("--no-wait", o.noWait, "Slurm: return once the job is submitted")
        ->needs("--slurm");
    app.add_option("--case", o.replay, "replay one case alone")->check(CLI::PositiveNumber);
    app.add_option("--record", o.outputs.record, "replay: flight record (CSV)")->needs("--case");
    app.add_option("--record-every", o.outputs.recordEvery, "replay: s between record samples")
        ->check(CLI::PositiveNumber)
        ->needs("--case");
    app.add_option("--plot", o.outputs.plot, "replay: flight plot (PNG)")->needs("--case");
    app.add_option("--events", o.outputs.events, "replay: event log")->needs("--case");
    app.add_option("--hud", o.outputs.hud, "replay: HUD picture at the end")->needs("--case");
    app.add_option("--save", o.outputs.save, "replay: saved scenario at the end")->needs("--case");
    app.add_option("--inspect", o.outputs.inspect, "replay: inspect file at the end")
        ->needs("--case");
    // An empty group name hides these options from the help text; they still parse.
    app.add_option("--result", o.result, "where a case's result goes")->group("");
    app.add_option("--first", o.first, "first case of a task's block")->group("");
    app.add_option("--count", o.count, "cases in a task's block")->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, with code 0. Its various error codes are folded into 2,
        // the status for bad input.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    o.root = runner::absolutePath(o.root.empty() ? runner::executableFolder() : o.root);
    const std::string file = runner::absolutePath(o.file);
    Campaign c;
    std::string error;
    if (!readCampaign(file, o.root, &c, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // A replay returns before the output folder is prepared, so it needs no --out.
    if (o.replay > 0) {
        if (o.replay > c.cases) {
            std::fprintf(stderr, "hostsim campaign: %s has cases 1 to %ld, not %ld\n", file.c_str(),
                         c.cases, o.replay);
            return 2;
        }
        o.outputs.root = o.root;
        for (std::string* p : {&o.outputs.record, &o.outputs.plot, &o.outputs.events,
                               &o.outputs.hud, &o.outputs.save, &o.outputs.inspect, &o.result})
            *p = runner::absolutePath(*p);
        return runCase(c, o.replay, o.outputs, o.result);
    }
    const std::string out = runner::absolutePath(o.out.empty() ? "out/" + c.name : o.out);
    if (!prepareFolder(out, &error)) {
        std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
        return 2;
    }
    // Gathering flies nothing, so it skips the flight check below.
    if (o.gather) return gather(c, out, o.root);
    if (!checkCampaignFlight(c, o.root, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    LocalRun run;
    run.root = o.root;
    run.out = out;
    // sysconf gives -1 when it can't tell the number of cores; the lower bound turns that into one
    // worker.
    run.jobs = o.jobs > 0 ? o.jobs : std::max(1, (int)sysconf(_SC_NPROCESSORS_ONLN));
    run.resume = o.resume;
    if (o.first > 0) {
        // One task's block of a cluster's job array: its cases' files only.
        run.first = o.first;
        // The last case is inclusive: first 21 and count 10 give cases 21 to 30. A missing count
        // gives a block of one.
        run.last = o.first + std::max(1L, o.count) - 1;
        run.resume = true;
        run.tables = false;
        return runLocal(c, run);
    }
    if (o.slurm) {
        SlurmRun sr;
        // The link gives the full path of the running binary; argv[0] is no help, as it holds the
        // word campaign.
        sr.exe = fs::read_symlink("/proc/self/exe").string(); // what the tasks run
        sr.root = run.root;
        sr.out = out;
        sr.partition = o.partition;
        sr.casesPerTask = o.casesPerTask > 0 ? o.casesPerTask : 1;
        sr.resume = o.resume;
        sr.wait = !o.noWait;
        const int status = runSlurm(c, sr);
        // With --no-wait the results can't be expected yet, so the summary is left to a later
        // --gather.
        if (status != 0 || o.noWait) return status;
        return gather(c, out, o.root);
    }
    const int status = runLocal(c, run);
    // A run that didn't end with 0 passes its status on without a summary.
    if (status != 0) return status;
    return gather(c, out, o.root);
}

} // namespace campaign
