// hostsim's command-line options.
#pragma once

#include <string>

namespace runner {

struct Options {
    std::string scenario;
    std::string root; // empty: the folder of the executable
    double dt = 0.02;
    double until = 0.0;
    std::string script, save, events, inspect, hud;
    std::string record, plot; // flight record (CSV) and plot (PNG)
    double recordEvery = 1.0; // s of simulation time between record samples
    bool sound = true;
    bool messages = true;
};

// False with *error when the arguments are not usable.
bool parseOptions(int argc, char** argv, Options* options, std::string* error);

} // namespace runner
