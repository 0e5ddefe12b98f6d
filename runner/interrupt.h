// What hostsim does when it is interrupted (SIGINT, SIGTERM, SIGHUP).
#pragma once

namespace runner {

// From now on an interrupting signal removes the temporary file of an output
// being written, then ends the process as the signal's default action would
// (same exit status as without this). A signal the process was started with
// ignored stays ignored.
void removeOutputsOnInterrupt();

} // namespace runner
