#include "campaign/local_engine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "campaign/case_run.h"
#include "campaign/results_folder.h"
#include "host/physics/atmosphere.h"
#include "host/report/output_file.h"

namespace campaign {

namespace {

volatile sig_atomic_t g_stop = 0;

void onStop(int) {
    g_stop = 1;
}

using Clock = std::chrono::steady_clock;

struct Worker {
    long number = 0;
    Clock::time_point started;
    bool timedOut = false;
};

// A new process flying the case, in a process group of its own (so that
// Ctrl+C reaches only this engine, which stops the cases itself), its
// standard error into the case's log. It is this process forked: one that
// has made no world and loaded no module, so the case starts as a fresh
// hostsim would, only without working out again what every process works out
// the same (the upper atmosphere's table, most of a start's cost).
pid_t startCase(const Campaign& c, const LocalRun& run, long number) {
    const std::string result = caseFile(run.out, number), log = caseLog(run.out, number);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    if (err >= 0) dup2(err, STDERR_FILENO);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
    }
    runner::Options o;
    o.root = run.root;
    const int status = runCase(c, number, o, result);
    std::fflush(nullptr);
    _exit(status);
}

std::string duration(double s) {
    char b[32];
    if (s >= 3600)
        std::snprintf(b, sizeof b, "%dh%02dm", (int)(s / 3600), (int)(s / 60) % 60);
    else if (s >= 60)
        std::snprintf(b, sizeof b, "%dm%02ds", (int)(s / 60), (int)s % 60);
    else
        std::snprintf(b, sizeof b, "%ds", (int)s);
    return b;
}

} // namespace

int runLocal(const Campaign& c, const LocalRun& run) {
    const long last = run.last > 0 ? std::min(run.last, c.cases) : c.cases;
    std::map<long, CaseResult> done;
    if (run.resume)
        for (CaseResult& r : readResults(c, run.out))
            done[r.number] = std::move(r);
    std::vector<long> todo;
    for (long n = run.first; n <= last; ++n) {
        if (done.count(n)) continue;
        todo.push_back(n);
        std::error_code ec;
        std::filesystem::remove(caseFile(run.out, n), ec); // a result of an earlier run
    }
    struct sigaction sa = {};
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    struct sigaction old[3];
    const int signals[3] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i)
        sigaction(signals[i], &sa, &old[i]);
    g_stop = 0;
    // Child ends are waited for as signals, so a finished case is seen at once.
    sigset_t chld, oldMask;
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    sigprocmask(SIG_BLOCK, &chld, &oldMask);

    // Worked out once here, inherited by every case.
    host::standardAtmosphere(500e3);
    const bool terminal = run.tables && isatty(STDERR_FILENO) == 1;
    const Clock::time_point start = Clock::now();
    std::map<pid_t, Worker> workers;
    size_t next = 0;
    long finished = 0, passed = 0;
    for (const auto& [n, r] : done)
        passed += r.pass;
    auto record = [&](CaseResult r) {
        if (r.outcome == "error" || r.outcome == "timeout") {
            std::string error;
            if (!host::writeWholeFile(caseFile(run.out, r.number), toJsonLine(c, r) + "\n", &error))
                std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
        }
        passed += r.pass;
        ++finished;
        done[r.number] = std::move(r);
        if (!run.tables) return;
        std::vector<CaseResult> all;
        for (const auto& [n, x] : done)
            all.push_back(x);
        std::string error;
        if (!writeTables(c, run.out, std::move(all), &error))
            std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
        if (terminal) {
            const double wall = std::chrono::duration<double>(Clock::now() - start).count();
            const double left = wall / finished * (double)(todo.size() - finished);
            std::fprintf(stderr, "\rcampaign %s: %zu of %ld cases, %.1f %% pass, about %s left  ",
                         c.name.c_str(), done.size(), c.cases, 100.0 * passed / done.size(),
                         duration(left).c_str());
            std::fflush(stderr);
        }
    };
    while ((next < todo.size() || !workers.empty()) && !g_stop) {
        while (next < todo.size() && (int)workers.size() < run.jobs && !g_stop) {
            const long n = todo[next++];
            const pid_t pid = startCase(c, run, n);
            if (pid < 0) {
                record(failedCase(c, n, "error", "cannot start: fork failed"));
                continue;
            }
            workers[pid] = {n, Clock::now(), false};
        }
        // Overdue cases first: a case that ends meanwhile is late all the same.
        const Clock::time_point now = Clock::now();
        for (auto& [p, w] : workers)
            if (!w.timedOut && std::chrono::duration<double>(now - w.started).count() > c.timeout) {
                kill(-p, SIGKILL);
                w.timedOut = true;
            }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0 && workers.count(pid)) {
            const Worker w = workers[pid];
            workers.erase(pid);
            CaseResult r;
            if (w.timedOut) {
                r = failedCase(c, w.number, "timeout", "");
            } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                if (!readResult(c, run.out, w.number, &r))
                    r = failedCase(c, w.number, "error", "exit 0 without a result");
            } else if (WIFSIGNALED(status)) {
                r = failedCase(c, w.number, "error", "signal " + std::to_string(WTERMSIG(status)));
            } else {
                r = failedCase(c, w.number, "error", "exit " + std::to_string(WEXITSTATUS(status)));
            }
            record(std::move(r));
            continue;
        }
        if (pid <= 0) {
            const timespec wait = {0, 20000000}; // 20 ms: the timeouts' resolution
            sigtimedwait(&chld, nullptr, &wait);
        }
    }
    const bool stopped = g_stop;
    // Stopped: the cases still running are left out (a case that finished
    // meanwhile is kept).
    for (auto& [p, w] : workers)
        kill(-p, SIGTERM);
    for (auto& [p, w] : workers) {
        int status = 0;
        waitpid(p, &status, 0);
        CaseResult r;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && readResult(c, run.out, w.number, &r)) {
            record(std::move(r));
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(caseFile(run.out, w.number), ec);
    }
    for (int i = 0; i < 3; ++i)
        sigaction(signals[i], &old[i], nullptr);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    if (terminal && finished > 0) std::fprintf(stderr, "\r\033[K");
    if (stopped)
        std::fprintf(stderr,
                     "hostsim campaign: stopped with %zu of %ld cases done; --resume goes on\n",
                     done.size(), c.cases);
    return stopped ? 130 : 0;
}

} // namespace campaign
