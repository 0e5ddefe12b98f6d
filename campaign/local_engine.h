// The local engine: the cases in worker processes on this machine, each case
// a hostsim flight in a process of its own, a few at a time.
#pragma once

#include <string>

#include "campaign/campaign_file.h"

namespace campaign {

struct LocalRun {
    std::string root, out; // the simulator root, the output folder
    int jobs = 1;
    long first = 1, last = 0; // the cases to run (last 0: all)
    bool resume = false;      // keep the cases done (else they are run again)
    bool tables = true;       // assemble cases.csv and .jsonl and show progress
};

// Runs the cases not done yet. A case that crashes, fails or outlives the
// campaign's timeout is recorded so and the others go on. Returns 0, or 130
// when interrupted (SIGINT, SIGTERM, SIGHUP): the running cases are stopped
// and left out, the finished ones kept for --resume.
int runLocal(const Campaign& c, const LocalRun& run);

} // namespace campaign
