#include "campaign/case_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "campaign/case_result.h"
#include "campaign/dispersion.h"
#include "campaign/measures.h"
#include "host/report/output_file.h"
#include "host/scenario/input_file.h"
#include "host/scenario/scenario_io.h"
#include "runner/hostsim.h"
#include "runner/session.h"

namespace campaign {

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The vessel measured: the campaign's, else the focus at load.
std::string measuredVessel(const Campaign& c, host::World& world) {
    if (!c.vessel.empty()) return c.vessel;
    return world.focus() ? world.focus()->name : std::string();
}

} // namespace

int runCase(const Campaign& c, long number, runner::Options o, const std::string& resultPath) {
    const std::vector<double> values = drawCase(c, number);
    o.scenario = c.scenario;
    o.script = c.script;
    o.until = c.until;
    o.dt = c.dt;
    // The campaign's end time is reached, however many frames it takes.
    o.maxFrames = std::max(o.maxFrames, (long)std::ceil(c.until / c.dt) + 10);
    std::unique_ptr<MeasureWatch> watch;
    runner::FlightHooks hooks;
    hooks.loaded = [&](host::World& world, std::vector<runner::Command>& commands,
                       std::string* error) {
        watch = std::make_unique<MeasureWatch>(measuredVessel(c, world));
        return applyToWorld(c, values, world, error) && applyToScript(c, values, commands, error);
    };
    hooks.started = [&](runner::Session& s) {
        s.observeFrames([&](host::World& w) { watch->frame(w); });
    };
    hooks.ended = [&](host::World& world, runner::Session&, int status) {
        if (status != 0) return status;
        CaseResult r;
        r.number = number;
        r.inputs = values;
        r.outcome = watch->landed(world) ? "landed" : "airborne";
        r.measures = watch->finish(world, cpuSeconds());
        judge(c, r);
        const std::string line = toJsonLine(c, r) + "\n";
        std::string error;
        if (resultPath.empty()) {
            std::fputs(line.c_str(), stdout);
            std::fflush(stdout);
        } else if (!host::writeWholeFile(resultPath, line, &error)) {
            std::fprintf(stderr, "hostsim campaign: %s\n", error.c_str());
            return 1;
        }
        return 0;
    };
    return runner::runFlight(std::move(o), hooks);
}

namespace {

bool checkHere(const Campaign& c, const std::string& root, std::string* error) {
    const std::string at = c.path + ":" + std::to_string(c.scenarioLine) + ": ";
    std::string text, reason;
    const host::InputRead got = host::readInputFile(c.scenario, &text, &reason);
    if (got != host::InputRead::Ok) {
        if (got == host::InputRead::Missing) reason = "no such file";
        *error = at + "cannot read scenario " + c.scenario + ": " + reason;
        return false;
    }
    std::vector<runner::Command> commands;
    if (!c.script.empty() && !runner::parseScript(c.script, &commands, &reason)) {
        *error = c.path + ":" + std::to_string(c.scriptLine) + ": " + reason;
        return false;
    }
    const std::vector<double> values = drawCase(c, 1);
    if (!applyToScript(c, values, commands, error)) return false;
    // Loaded as a case loads it, from the root, which modules name paths from.
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) || chdir(root.c_str()) != 0) {
        *error = "cannot enter the simulator root " + root;
        return false;
    }
    bool ok = true;
    {
        host::WorldOptions wo;
        wo.root = root;
        wo.dt = c.dt;
        host::World world(wo);
        host::loadScenarioText(world, text, c.scenario);
        if (!world.errors().empty()) {
            *error = at + "scenario " + c.scenario + " does not load: " + world.errors().front();
            ok = false;
        } else if (!c.vessel.empty() && !world.findVessel(c.vessel)) {
            *error = c.path + ":" + std::to_string(c.vesselLine) + ": the scenario has no vessel " +
                     c.vessel;
            ok = false;
        } else if (c.vessel.empty() && !world.focus()) {
            *error = at + "the scenario has no vessel to measure";
            ok = false;
        } else {
            ok = applyToWorld(c, values, world, error);
        }
    }
    if (chdir(cwd) != 0) return false;
    return ok;
}

} // namespace

bool checkCampaignFlight(const Campaign& c, const std::string& root, std::string* error) {
    // In a process of its own: the modules it loads, and what they keep,
    // stay out of the engine's process, from which the cases are forked.
    int fds[2];
    if (pipe(fds) != 0) return checkHere(c, root, error);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return checkHere(c, root, error);
    if (pid == 0) {
        close(fds[0]);
        std::string why;
        const bool ok = checkHere(c, root, &why);
        for (size_t at = 0; at < why.size();) {
            const ssize_t n = write(fds[1], why.data() + at, why.size() - at);
            if (n <= 0) break;
            at += (size_t)n;
        }
        std::fflush(nullptr);
        _exit(ok ? 0 : 2);
    }
    close(fds[1]);
    std::string why;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        why.append(buf, (size_t)n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    *error = why.empty() ? c.path + ":" + std::to_string(c.scenarioLine) +
                               ": the scenario's check ended without an answer"
                         : why;
    return false;
}

} // namespace campaign
