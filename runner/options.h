// hostsim's command-line options.
#pragma once

#include <string>

namespace runner {

// Frame length bounds, s: shorter frames make no run end in practice, longer
// ones leave the physics meaningless.
constexpr double kMinDt = 1e-4;
constexpr double kMaxDt = 1.0;
// A run stops when it has run this many frames short of --until (time
// acceleration makes frames longer, so fewer) unless --max-frames raises
// the limit.
constexpr long kDefaultMaxFrames = 1000000;

struct Options {
    std::string scenario;
    std::string root; // empty: the folder of the executable
    double dt = 0.02;
    double until = 0.0;
    long maxFrames = kDefaultMaxFrames;
    std::string script, save, events, inspect, hud;
    std::string record, plot; // flight record (CSV) and plot (PNG)
    double recordEvery = 1.0; // s of simulation time between record samples
    bool sound = true;
    bool messages = true;
};

// False with *error when the arguments are not usable.
bool parseOptions(int argc, char** argv, Options* options, std::string* error);

} // namespace runner
