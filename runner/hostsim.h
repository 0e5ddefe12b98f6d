// hostsim: loads a scenario, runs frames with a script, writes the outputs.
#pragma once

namespace runner {

// Runs hostsim with command-line arguments; returns the exit status.
int runHostsim(int argc, char** argv);

} // namespace runner
