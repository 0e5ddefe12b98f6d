#include "guidance/runway_guidance.h"

#include <algorithm>
#include <cmath>

#include "guidance/sphere.h"

namespace guidance {
namespace {

constexpr double kInterface = 120000.0; // m: the entry interface
// The terminal area's range to the threshold planned from the entry's end.
constexpr double kTerminalRange = 165000.0;

LatLon gateOf(const Readings& r) {
    return travel({r.thresholdLat, r.thresholdLon}, r.runwayHeading + 180.0,
                  TerminalGuidance::gateDistance(), r.planetRadius);
}

} // namespace

const char* phaseName(Phase p) {
    static const char* const names[] = {"coast", "entry",   "terminal", "approach",
                                        "flare", "rollout", "done"};
    return names[static_cast<int>(p)];
}

double RunwayGuidance::rangeToGo(const Readings& r) {
    return distanceBetween({r.lat, r.lon}, gateOf(r), r.planetRadius) +
           TerminalGuidance::gateDistance();
}

void RunwayGuidance::engage(const Readings& r) {
    qMax_ = r.dynp;
    if (r.alt > kInterface) {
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

Inputs RunwayGuidance::step(const Readings& r) {
    qMax_ = std::max(qMax_, r.dynp);
    if (phase_ == Phase::Coast && r.alt < kInterface && r.vspeed < 0.0) {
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
        return entry_.step(r, std::max(rangeToGo(r) - kTerminalRange, 0.0),
                           bearingTo({r.lat, r.lon}, gateOf(r)));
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
