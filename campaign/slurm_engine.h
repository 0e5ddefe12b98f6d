// The Slurm engine: the cases as a job array (sbatch --array), each task a
// block of cases run one after the other by hostsim campaign itself on a
// node, writing into the output folder on the shared file system; then the
// results are gathered as the local engine's are.
#pragma once

#include <string>

#include "campaign/campaign_file.h"

namespace campaign {

struct SlurmRun {
    std::string exe, root, out; // hostsim, the simulator root, the output folder
    std::string partition;      // empty: the cluster's default
    long casesPerTask = 1;
    bool resume = false; // keep the cases done (else they are run again)
    bool wait = true;    // wait for the job (else return once it is submitted)
};

// Writes OUT/slurm/job.sh, submits it and (unless told not to) waits until
// no task of it is left; cases without a result are then recorded as errors
// ("no result from its task"). Returns 0, 1 when sbatch or squeue fail (with
// a message), 130 when interrupted (the job is cancelled).
int runSlurm(const Campaign& c, const SlurmRun& run);

} // namespace campaign
