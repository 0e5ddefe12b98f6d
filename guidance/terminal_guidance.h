// The terminal area, from the entry's end to the approach: a glide at the
// best lift-to-drag ratio, the energy managed against the distance left by
// S-turns and the speed brake, and the turn onto the runway's extended
// centreline.
#pragma once

#include "guidance/instruments.h"

namespace guidance {

class TerminalGuidance {
  public:
    // qMax: the highest dynamic pressure of the flight so far (Pa).
    void engage(double qMax);
    Inputs step(const Readings& r);
    // The approach takes over here.
    static bool over(const Readings& r);

    // Energy height (m) above the one the distance left calls for.
    double energyExcess() const { return excess_; }
    // The distance (m) before the threshold where the approach begins.
    static double gateDistance();

  private:
    double qMax_ = 0.0, qEntry_ = 0.0; // the flight's highest dynamic pressure, and at the start
    double lastSpeed_ = 0.0, lastPath_ = 0.0, lastDt_ = 0.0;
    double glide_ = 0.0;                  // the glide ratio seen, smoothed
    double accel_ = 0.0, pathRate_ = 0.0; // m/s^2, deg/s, smoothed
    double excess_ = 0.0;
    int weave_ = 0;       // an S-turn's side: +1 left of the course, -1 right, 0 none
    bool brakes_ = false; // the speed brake's command
};

} // namespace guidance
