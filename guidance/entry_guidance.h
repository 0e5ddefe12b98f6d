// Entry, from the top of the atmosphere down to about Mach 2.5, flown as an
// entry guidance flies it: the angle of attack follows a schedule against
// Mach number; the bank's size makes the drag follow a reference chosen so
// that the range flown matches the range to go; the bank's side is reversed
// whenever the heading error leaves a deadband that narrows as the speed falls.
#pragma once

#include "guidance/instruments.h"

namespace guidance {

class EntryGuidance {
  public:
    void engage();
    // The inputs for the state the instruments show. rangeToGo is the range
    // (m) left to fly to the end of the entry, bearing the direction to steer
    // (degrees from north).
    Inputs step(const Readings& r, double rangeToGo, double bearing);
    // The entry ends here and the terminal area begins.
    static bool over(const Readings& r);

    // The bank's side: +1 left wing down, -1 right.
    int side() const { return side_; }
    // The range (m) the entry flies from speed v with the drag plan d0, to its end.
    static double predictedRange(double speed, double d0);
    // The plan's drag for the range left to fly from this speed.
    static double planFor(double speed, double range);

  private:
    int side_ = 0;      // the bank's side: +1 left wing down, -1 right
    double plan_ = 0.0; // the drag plan, m/s^2
    double sincePlan_ = 1e9;
    double qMax_ = 0.0;
};

} // namespace guidance
