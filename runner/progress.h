// A progress line on standard error for long runs: simulated time, rate and
// the expected end. Shown only on a terminal; it never affects the run.
#pragma once

#include <chrono>

namespace runner {

class Progress {
  public:
    // Shown only when enabled (standard error is a terminal).
    Progress(double until, bool enabled);
    ~Progress() { finish(); }
    void update(double simTime);
    void finish(); // clears the line

  private:
    using Clock = std::chrono::steady_clock;
    double until_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_, last_;
};

// True when standard error is a terminal.
bool stderrIsTerminal();

} // namespace runner
