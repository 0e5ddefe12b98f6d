/*
 * Redraws one status line in place, paced by a steady clock: update() can be called every frame
 * but prints only after a quiet start and then at intervals, and finish() erases what was printed.
 */
#include "runner/progress.h"

#include <unistd.h>

#include <cstdio>

namespace runner {

namespace {
// A run shorter than this shows nothing; the line is redrawn at this interval.
constexpr double kQuietSeconds = 2.0;
constexpr double kRedrawSeconds = 0.25;
} // namespace

bool stderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

Progress::Progress(double until, bool enabled)
    : until_(until), enabled_(enabled), start_(Clock::now()), last_(start_) {}

void Progress::update(double simTime) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    const double wall = std::chrono::duration<double>(now - start_).count();
    if (wall < kQuietSeconds || std::chrono::duration<double>(now - last_).count() < kRedrawSeconds)
        return;
    last_ = now;
    // wall is at least kQuietSeconds here, so the division never meets zero. With simTime 300
    // after 10 s and until 900, rate is 30 and left is 20.
    const double rate = simTime / wall;
    const double left = rate > 0.0 ? (until_ - simTime) / rate : 0.0;
    std::fprintf(stderr, "\rhostsim: t = %.0f of %.0f s, %.0fx real time, about %.0f s to go  ",
                 simTime, until_, rate, left);
    std::fflush(stderr);
    shown_ = true;
}

// Does nothing when no line is showing, so the destructor may follow an explicit call.
void Progress::finish() {
    if (!shown_) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    shown_ = false;
}

} // namespace runner
