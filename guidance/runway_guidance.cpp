#include "guidance/runway_guidance.h"

#include <algorithm>
#include <cmath>

#include "guidance/sphere.h"

namespace guidance {
namespace {

constexpr double kInterface = 120000.0; // m: the entry interface
// An orbit whose periapsis lies below this comes down: its next pass through
// the interface is the entry, not a dip through the top of the air.
constexpr double kEntryPeriapsis = 60000.0;

// Above the interface by this much (m) a coast cannot end within a frame.
constexpr double kWaitMargin = 10000.0;

// Below this height a descent with a low periapsis is an entry under way,
// whether or not the guidance saw the spaceplane above the interface.
constexpr double kDeepInEntry = 100000.0;

// Coming down into the air, on an orbit that does not leave it again.
bool entering(const Readings& r) {
    return r.alt < kInterface && r.vspeed < 0.0 && r.periapsis < kEntryPeriapsis;
}
// The entry ends over the runway's extended centreline this far (m) before
// the threshold, where the terminal area begins.
constexpr double kTerminalRange = 150000.0;
// The entry steers for a point further down the centreline, so that it
// reaches the terminal area's start heading along the runway, not across.
constexpr double kSteerTowards = 50000.0;

// The place on the extended centreline this far before the threshold.
LatLon centreline(const Readings& r, double before) {
    return travel({r.thresholdLat, r.thresholdLon}, r.runwayHeading + 180.0, before,
                  r.planetRadius);
}

} // namespace

const char* phaseName(Phase p) {
    static const char* const names[] = {"coast", "entry",   "terminal", "approach",
                                        "flare", "rollout", "done"};
    return names[static_cast<int>(p)];
}

double RunwayGuidance::rangeToGo(const Readings& r) {
    return distanceBetween({r.lat, r.lon}, centreline(r, kTerminalRange), r.planetRadius) +
           kTerminalRange;
}

void RunwayGuidance::engage(const Readings& r) {
    qMax_ = r.dynp;
    // Above the interface, or on the way up to it or to an orbit, the
    // guidance waits until the spaceplane comes down through it.
    above_ = r.alt > kInterface;
    if (!EntryGuidance::over(r) && !(entering(r) && r.alt < kDeepInEntry)) {
        phase_ = Phase::Coast;
    } else if (!EntryGuidance::over(r)) {
        phase_ = Phase::Entry;
        entry_.engage();
    } else if (!TerminalGuidance::over(r)) {
        phase_ = Phase::Terminal;
        terminal_.engage(qMax_);
    } else {
        phase_ = Phase::Approach;
        landing_.engage();
    }
}

bool RunwayGuidance::waitingAbove(double alt) {
    if (phase_ != Phase::Coast || alt < kInterface + kWaitMargin) return false;
    above_ = true;
    return true;
}

Inputs RunwayGuidance::step(const Readings& r) {
    qMax_ = std::max(qMax_, r.dynp);
    above_ = above_ || r.alt > kInterface;
    if (phase_ == Phase::Coast && entering(r) && (above_ || r.alt < kDeepInEntry)) {
        phase_ = Phase::Entry;
        entry_.engage();
    }
    if (phase_ == Phase::Entry && EntryGuidance::over(r)) {
        phase_ = Phase::Terminal;
        terminal_.engage(qMax_);
    }
    if (phase_ == Phase::Terminal && TerminalGuidance::over(r)) {
        phase_ = Phase::Approach;
        landing_.engage();
    }
    switch (phase_) {
    case Phase::Coast:
        return {};
    case Phase::Entry:
        return entry_.step(r, rangeToGo(r) - kTerminalRange,
                           bearingTo({r.lat, r.lon}, centreline(r, kSteerTowards)));
    case Phase::Terminal:
        return terminal_.step(r);
    default: {
        const Inputs in = landing_.step(r);
        phase_ = landing_.phase();
        return in;
    }
    }
}

} // namespace guidance
