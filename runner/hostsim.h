// hostsim: loads a scenario, runs frames with a script, writes the outputs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/world/world.h"
#include "runner/options.h"
#include "runner/script.h"

namespace runner {

class Session;

// Runs hostsim with command-line arguments; returns the exit status.
int runHostsim(int argc, char** argv);

// What a caller adds to a flight (a dispersed case of a campaign): loaded is
// called once the scenario has loaded, with the world and the script's
// commands, and may change both (false with *error ends the run with status
// 2 and the error); started gets the session before its first frame; ended
// gets it with the run's exit status and returns the status to end with.
struct FlightHooks {
    std::function<bool(host::World&, std::vector<Command>&, std::string*)> loaded;
    std::function<void(Session&)> started;
    std::function<int(host::World&, Session&, int)> ended;
};

// Flies one hostsim run from parsed options.
int runFlight(Options o, const FlightHooks& hooks = {});

// A path made absolute and normal (as given when that fails).
std::string absolutePath(const std::string& p);
// The folder hostsim's executable lies in: the default simulator root.
std::string executableFolder();
// A scenario path as given when it exists, else the name under the root's
// Scenarios/ (".scn" added when missing).
std::string findScenario(const std::string& name, const std::string& root);

} // namespace runner
