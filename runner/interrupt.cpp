#include "runner/interrupt.h"

#include <signal.h>

#include "host/report/output_file.h"

namespace runner {

namespace {

// Async-signal-safe: unlink, then the signal again with its default action
// (SA_RESETHAND restored it), which ends the process.
void onInterrupt(int sig) {
    host::removePendingOutput();
    raise(sig);
}

} // namespace

void removeOutputsOnInterrupt() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = onInterrupt;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
}

} // namespace runner
