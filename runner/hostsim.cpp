/*
 * Sets up one simulator run from its options and hands it to a Session. runFlight turns paths into
 * absolute ones, reads script and scenario, and only then enters the root folder, because after
 * that step a relative path would mean a different file. The world is loaded next, the caller's
 * hooks are run around the session, and the session's status becomes the result unless a hook
 * replaces it. Failures before the session starts print their reason to stderr or rely on one
 * already printed, and end with status 2.
 */
#include "runner/hostsim.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/report/output_file.h"
#include "host/scenario/input_file.h"
#include "host/scenario/scenario_io.h"
#include "runner/interrupt.h"
#include "runner/session.h"

namespace fs = std::filesystem;

namespace runner {

std::string executableFolder() {
    std::error_code ec;
    // Linux's link to the running program, so the result does not depend on the folder it was
    // started from. When the link cannot be read, the current folder stands in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string absolutePath(const std::string& p) {
    // An empty path means that the option was not given; made absolute it would become the current
    // folder.
    if (p.empty()) return p;
    std::error_code ec;
    const fs::path a = fs::absolute(p, ec);
    return ec ? p : a.lexically_normal().string();
}

std::string findScenario(const std::string& name, const std::string& root) {
    std::error_code ec;
    // A path that exists from the current folder wins over the root's scenarios. Otherwise
    // "Demo/Launch" becomes Scenarios/Demo/Launch.scn under the root. That file may be missing
    // too, which shows when runFlight reads it.
    if (fs::exists(name, ec)) return absolutePath(name);
    fs::path p = fs::path(root) / "Scenarios" / name;
    if (!p.has_extension()) p += ".scn";
    return p.lexically_normal().string();
}

// File arguments of commands, also those that triggers and delays run.
static void absolutePaths(Command& c) {
    if (c.name == "save" || c.name == "inspect" || c.name == "hud") c.arg = absolutePath(c.arg);
    if (c.then) {
        // The nested command is held by a shared pointer, so it is copied before the change and
        // other holders keep theirs. The recursion reaches commands nested deeper.
        auto then = std::make_shared<Command>(*c.then);
        absolutePaths(*then);
        c.then = std::move(then);
    }
}

// True when two output paths end at the same file: the same path written two
// ways ("./x" and "x"), a link and its target, or two hard links. Devices and
// pipes may take several outputs (/dev/null for two of them is fine).
static bool sameOutputFile(const std::string& a, const std::string& b) {
    const std::string ta = host::outputTarget(a), tb = host::outputTarget(b);
    struct stat sa = {};
    struct stat sb = {};
    const bool ea = ::stat(ta.c_str(), &sa) == 0, eb = ::stat(tb.c_str(), &sb) == 0;
    if ((ea && !S_ISREG(sa.st_mode)) || (eb && !S_ISREG(sb.st_mode))) return false;
    // Device and inode together identify a file, which catches hard links that no comparison of
    // names could.
    if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // At least one file does not exist yet, so names must decide. weakly_canonical resolves the
    // part of the path that exists, so a new file reached through a linked folder still matches;
    // if that fails, the plain text of the paths is compared.
    std::error_code ec1, ec2;
    const fs::path ca = fs::weakly_canonical(ta, ec1), cb = fs::weakly_canonical(tb, ec2);
    return (ec1 || ec2) ? fs::path(ta).lexically_normal() == fs::path(tb).lexically_normal()
                        : ca == cb;
}

// Two outputs of the run named to the same file: the later one would silently
// replace the earlier. An error text naming both, or "".
static std::string clashingOutputs(const Options& o) {
    // An output option added later must be listed here to be checked.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--save", &o.save}, {"--events", &o.events}, {"--inspect", &o.inspect},
        {"--hud", &o.hud},   {"--record", &o.record}, {"--plot", &o.plot}};
    for (size_t i = 0; i < std::size(outputs); ++i)
        for (size_t j = i + 1; j < std::size(outputs); ++j)
            if (!outputs[i].second->empty() && !outputs[j].second->empty() &&
                sameOutputFile(*outputs[i].second, *outputs[j].second))
                return std::string(outputs[i].first) + " and " + outputs[j].first +
                       " name the same file " + *outputs[j].second;
    return "";
}

static int usageError(const std::string& what) {
    std::fprintf(stderr, "hostsim: %s\n", what.c_str());
    std::fprintf(stderr,
                 "usage: hostsim SCENARIO [--root DIR] [--dt S] [--until T] [--script FILE]\n"
                 "               [--save FILE] [--events FILE] [--inspect FILE] [--hud FILE.png]\n"
                 "               [--record FILE.csv] [--record-every S] [--plot FILE.png]\n"
                 "               [--no-sound] [--no-messages] [--max-frames N]\n"
                 "       hostsim campaign FILE.toml [--help for its options]\n");
    return 2;
}

int runHostsim(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, &o, &error)) return usageError(error);
    return runFlight(std::move(o));
}

int runFlight(Options o, const FlightHooks& hooks) {
    removeOutputsOnInterrupt();
    std::string error;
    // A relative root counts from the folder the program was started in.
    o.root = absolutePath(o.root.empty() ? executableFolder() : o.root);
    std::error_code ec;
    if (!fs::is_directory(o.root, ec)) return usageError("root " + o.root + " is not a folder");
    // Must come before the clash check, which compares these paths, and before chdir. Empty ones
    // stay empty.
    for (std::string* p : {&o.script, &o.save, &o.events, &o.inspect, &o.hud, &o.record, &o.plot})
        *p = absolutePath(*p);
    if (const std::string clash = clashingOutputs(o); !clash.empty()) return usageError(clash);

    std::vector<Command> commands;
    if (!o.script.empty() && fs::is_directory(o.script, ec)) {
        std::fprintf(stderr, "%s:0: a folder, not a script file\n", o.script.c_str());
        return 2;
    }
    if (!o.script.empty() && !parseScript(o.script, &commands, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (Command& c : commands)
        absolutePaths(c);
    const std::string scenario = findScenario(o.scenario, o.root);
    if (fs::is_directory(scenario, ec)) {
        std::fprintf(stderr, "%s:0: a folder, not a scenario file\n", scenario.c_str());
        return 2;
    }
    std::string text, reason;
    const host::InputRead got = host::readInputFile(scenario, &text, &reason);
    if (got != host::InputRead::Ok) {
        // A missing file gets its wording here; other failures keep the reason from the read.
        if (got == host::InputRead::Missing) reason = "no such file";
        std::fprintf(stderr, "%s:0: cannot read scenario file: %s\n", scenario.c_str(),
                     reason.c_str());
        return 2;
    }

    // From here relative paths start at the root. The scenario's text is already in memory, and
    // the paths from the options and the script are absolute.
    if (chdir(o.root.c_str()) != 0) return usageError("cannot enter " + o.root);
    host::WorldOptions wo;
    wo.root = o.root;
    wo.dt = o.dt;
    wo.sound = o.sound;
    wo.messages = o.messages;
    host::World world(wo);
    host::loadScenarioText(world, text, scenario);
    // A class file that is there but cannot be read fails the run (already said).
    if (!world.errors().empty()) return 2;
    // The commands' paths were made absolute earlier, so a file argument that the hook adds is not
    // converted here.
    if (hooks.loaded && !hooks.loaded(world, commands, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Session session(world, o, o.script);
    if (hooks.started) hooks.started(session);
    const int status = session.run(commands);
    // Called while world and session still exist, so the hook can read results from both. The
    // early returns above skip it.
    return hooks.ended ? hooks.ended(world, session, status) : status;
}

} // namespace runner
