/*
 * Runs a campaign as a Slurm job array: writes a batch script, submits it and, if asked to wait,
 * polls the queue until the job has left it. Tasks hand their results back through case files in
 * the output folder, not through this process. After the wait, cases without a file are recorded
 * as errors. An interrupt during the wait sets a flag that ends the polling and cancels the job.
 */
#include "campaign/slurm_engine.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "campaign/results_folder.h"
#include "host/report/output_file.h"

namespace fs = std::filesystem;

namespace campaign {

namespace {

// The handler does nothing but set this flag; the polling loop and the code after it do the rest.
volatile sig_atomic_t g_stop = 0;

void onStop(int) {
    g_stop = 1;
}

// For the shell: in single quotes, each quote written '\''.
std::string quoted(const std::string& s) {
    // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote and
    // opens them again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char ch : s)
        q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

// Runs a command; its standard output, and false when it fails.
bool capture(const std::string& command, std::string* out) {
    out->clear();
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out->append(buf, n);
    // The output is read to its end before the exit status is known, so *out holds what was
    // printed even when this returns false.
    return pclose(p) == 0;
}

std::string jobScript(const Campaign& c, const SlurmRun& run, long tasks) {
    const std::string k = std::to_string(run.casesPerTask);
    std::string s = "#!/bin/sh\n"
                    "#SBATCH --job-name=campaign-" +
                    c.name +
                    "\n"
                    "#SBATCH --array=0-" +
                    std::to_string(tasks - 1) +
                    "\n"
                    "#SBATCH --ntasks=1\n"
                    "#SBATCH --cpus-per-task=1\n"
                    "#SBATCH --output=" +
                    (fs::path(run.out) / "slurm" / "task-%a.log").string() + "\n";
    // sbatch stops reading #SBATCH lines at the first command, so this has to come before the
    // assignment below.
    if (!run.partition.empty()) s += "#SBATCH --partition=" + run.partition + "\n";
    s += "# Task i runs cases i*" + k + "+1 to (i+1)*" + k + ".\n";
    s += "first=$((SLURM_ARRAY_TASK_ID * " + k + " + 1))\n";
    // The paths are quoted for the shell to take literally, while $first stands in double quotes
    // so that it is expanded in the task.
    s += "exec " + quoted(run.exe) + " campaign " + quoted(c.path) + " --root " + quoted(run.root) +
         " --out " + quoted(run.out) + " --jobs 1 --first \"$first\" --count " + k + "\n";
    return s;
}

} // namespace

int runSlurm(const Campaign& c, const SlurmRun& run) {
    const long k = std::max(1L, run.casesPerTask);
    // Rounded up so a partial last block gets a task: 10 cases by 4 give (10 + 3) / 4 = 3 tasks,
    // array 0-2, the last starting at case 9.
    const long tasks = (c.cases + k - 1) / k;
    const std::string folder = (fs::path(run.out) / "slurm").string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string script = (fs::path(folder) / "job.sh").string();
    std::string error, out;
    if (!host::writeWholeFile(script, jobScript(c, run, tasks), &error)) {
        std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
        return 1;
    }
    // Done before submitting, as tasks may start writing at once. The check after the wait looks
    // only at whether a file exists, so an old one would pass for a new result.
    if (!run.resume)
        for (long n = 1; n <= c.cases; ++n)
            fs::remove(caseFile(run.out, n), ec); // results of an earlier run
    if (!capture("sbatch --parsable " + quoted(script), &out)) {
        std::fprintf(stderr, "hostsim campaign: sbatch %s failed%s%s\n", script.c_str(),
                     out.empty() ? "" : ": ", out.c_str());
        return 1;
    }
    // With --parsable the output is the job id, followed by a semicolon and the cluster name where
    // there is one: "1234;north" gives 1234.
    const std::string job = out.substr(0, out.find_first_of(";\n"));
    std::fprintf(stderr, "hostsim campaign: submitted job %s, %ld tasks of %ld cases (%s)\n",
                 job.c_str(), tasks, k, script.c_str());
    if (!run.wait) {
        std::printf("Submitted job %s. When it is done: hostsim campaign %s --out %s --gather\n",
                    job.c_str(), c.path.c_str(), run.out.c_str());
        return 0;
    }
    struct sigaction sa = {}, old[2];
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &old[0]);
    sigaction(SIGTERM, &sa, &old[1]);
    g_stop = 0;
    // squeue lists the job while any of its tasks waits or runs.
    int failures = 0;
    while (!g_stop) {
        if (!capture("squeue -h -o %i -j " + job + " 2>/dev/null", &out)) {
            if (++failures > 30) {
                std::fprintf(stderr, "hostsim campaign: squeue keeps failing for job %s\n",
                             job.c_str());
                return 1;
            }
        } else if (out.find_first_not_of(" \n") == std::string::npos) {
            break;
        }
        // A signal cuts the sleep short, so an interrupt is noticed without waiting out the
        // second.
        sleep(1);
    }
    // The former handlers are back before scancel runs, so a further Ctrl+C acts as it did before
    // the wait.
    sigaction(SIGINT, &old[0], nullptr);
    sigaction(SIGTERM, &old[1], nullptr);
    if (g_stop) {
        capture("scancel " + job, &out);
        std::fprintf(stderr, "hostsim campaign: job %s cancelled; --resume goes on\n", job.c_str());
        return 130;
    }
    // A task that died or was killed leaves gaps; each gets an error result, and files already
    // there are left as they are.
    for (long n = 1; n <= c.cases; ++n)
        if (!fs::exists(caseFile(run.out, n), ec)) {
            const CaseResult r = failedCase(c, n, "error", "no result from its task");
            host::writeWholeFile(caseFile(run.out, n), toJsonLine(c, r) + "\n", &error);
        }
    return 0;
}

} // namespace campaign
