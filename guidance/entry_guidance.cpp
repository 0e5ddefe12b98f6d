#include "guidance/entry_guidance.h"

#include <algorithm>
#include <cmath>

#include "OrbiterAPI.h"
#include "guidance/sphere.h"

namespace guidance {
namespace {

// Angle of attack against Mach number: as high as the elevators can hold
// once the air carries the spaceplane (their own drag takes away their
// authority at higher angles), and where the wing's lift and drag change
// least as the flow passes Mach 5; lower for the supersonic part.
constexpr Point kAoa[] = {{2.5, 15.0}, {5.0, 25.0}};
// The lift-to-drag ratio the schedule gives, against Mach number.
constexpr Point kLiftToDrag[] = {{2.5, 3.3}, {5.0, 3.2}, {6.0, 2.4}};
// Heading deadband (degrees) against airspeed.
constexpr Point kDeadband[] = {{800.0, 3.0}, {2500.0, 6.0}, {6000.0, 10.0}};

struct EntryLaw {
    double endMach = 2.5;
    double endSpeed = 750.0;              // m/s, the airspeed the range plan flies down to
    double soundSpeed = 310.0;            // m/s, for the plan's Mach numbers
    double loadLimit = 2.0;               // g the drag plan keeps to
    double minDrag = 0.5, maxDrag = 20.0; // the plan's range, m/s^2
    double replanEvery = 2.0;             // s
    double scaleHeight = 7000.0;          // m, of the air's density
    double pathTime = 40.0;               // s: the drag error (as a height) is closed in about this
    double rateTime = 10.0;               // s: the sink-rate error is closed in about this
    double maxClimb = 2.0, maxSink = 200.0;                // m/s, the sink-rate command's limits
    double maxBank = 80.0;                                 // deg, about the airspeed
    double planetRadius = 6371010.0, surfaceGravity = 9.8; // for the plan
    double floorPressure = 2000.0; // Pa: from here the dynamic pressure is held...
    double floorShare = 0.8;       // ...at this share of its highest value or more
    // The reaction control goes off above this dynamic pressure (Pa), the
    // control surfaces flying alone, and on again below the second.
    double rcsOffAbove = 2000.0, rcsOnBelow = 1000.0;
};
constexpr EntryLaw kEntry;
constexpr double kG0 = 9.81;

// The most drag (m/s^2) within the load limit at a lift-to-drag ratio: the
// load is the drag and the lift together.
double loadLimitedDrag(double liftToDrag) {
    return kEntry.loadLimit * kG0 / std::sqrt(1.0 + liftToDrag * liftToDrag);
}

// The drag (m/s^2) the plan can fly at a speed: within the load limit, and
// between what the lift allows in an equilibrium glide with the wings level
// and at the steepest bank.
double plannedDrag(double speed, double d0) {
    const double ld = schedule(kLiftToDrag, speed / kEntry.soundSpeed);
    const double weight =
        std::max(kEntry.surfaceGravity - speed * speed / kEntry.planetRadius, 0.1);
    const double most =
        std::min(loadLimitedDrag(ld), weight / (ld * std::cos(kEntry.maxBank * RAD)));
    return std::clamp(d0, std::min(weight / ld, most), most);
}

} // namespace

void EntryGuidance::engage() {
    side_ = 0;
    plan_ = 0.0;
    sincePlan_ = 1e9;
    qMax_ = 0.0;
}

bool EntryGuidance::over(const Readings& r) {
    return r.mach > 0.0 && r.mach < kEntry.endMach;
}

double EntryGuidance::predictedRange(double speed, double d0) {
    // ds = v dt and dv = -D dt: the range is the integral of v / D over the speed.
    if (speed <= kEntry.endSpeed) return 0.0;
    constexpr int kSteps = 40;
    const double dv = (speed - kEntry.endSpeed) / kSteps;
    double range = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const double v = kEntry.endSpeed + (i + 0.5) * dv;
        range += v / plannedDrag(v, d0) * dv;
    }
    return range;
}

double EntryGuidance::planFor(double speed, double range) {
    double lo = kEntry.minDrag, hi = kEntry.maxDrag;
    if (predictedRange(speed, lo) <= range) return lo;
    if (predictedRange(speed, hi) >= range) return hi;
    for (int i = 0; i < 20; ++i) {
        const double mid = 0.5 * (lo + hi);
        (predictedRange(speed, mid) > range ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

Inputs EntryGuidance::step(const Readings& r, double rangeToGo, double bearing) {
    sincePlan_ += r.dt;
    if (sincePlan_ >= kEntry.replanEvery) {
        plan_ = planFor(r.airspeed, rangeToGo);
        sincePlan_ = 0.0;
    }
    qMax_ = std::max(qMax_, r.dynp);
    const double v = std::max(r.airspeed, 1.0);
    // The drag to fly now: the plan's, within the load limit, and no lower
    // than keeps the dynamic pressure up once it has built.
    double ref = std::min(plan_, loadLimitedDrag(schedule(kLiftToDrag, r.mach)));
    if (qMax_ > kEntry.floorPressure && r.dynp > 1.0)
        ref = std::max(ref, kEntry.floorShare * qMax_ * r.drag / r.dynp);
    if (r.lift > 0.5) ref = std::min(ref, loadLimitedDrag(r.lift / std::max(r.drag, 1e-6)));

    // The drag error as a height (the air's density grows by e over a scale
    // height), the sink rate that closes it, and the vertical lift for that.
    const double height = kEntry.scaleHeight * std::log(std::max(r.drag, 1e-4) / ref);
    const double sinkRef = -2.0 * kEntry.scaleHeight * ref / v;
    const double rate =
        std::clamp(sinkRef + height / kEntry.pathTime, -kEntry.maxSink, kEntry.maxClimb);
    const double centrifugal = r.orbitalSpeed * r.orbitalSpeed / std::max(r.radius, 1.0);
    const double vertical = r.gravity - centrifugal + (rate - r.vspeed) / kEntry.rateTime;
    double cosBank = r.lift > 1e-3 ? vertical / r.lift : 1.0;
    cosBank = std::clamp(cosBank, std::cos(kEntry.maxBank * RAD), 1.0);
    const double bankAboutAir = std::acos(cosBank) * DEG;

    // Reversals: the bank's side turns towards the target once the heading
    // error leaves the deadband.
    const double error = angleDifference(bearing, r.track); // + the target lies right
    const double band = schedule(kDeadband, r.airspeed);
    if (side_ == 0) side_ = error > 0.0 ? -1 : 1;
    if (side_ < 0 && error < -band) side_ = 1;
    if (side_ > 0 && error > band) side_ = -1;

    // The pilot holds the body's bank: about the body's axis at this angle of
    // attack the same lift direction needs a steeper bank.
    const double aoa = schedule(kAoa, r.mach);
    const double body = std::atan2(std::sin(bankAboutAir * RAD),
                                   std::cos(bankAboutAir * RAD) * std::cos(aoa * RAD));
    Inputs in;
    if (r.dynp > kEntry.rcsOffAbove) in.reactionControl = -1;
    if (r.dynp < kEntry.rcsOnBelow) in.reactionControl = 1;
    in.holdAoa = true;
    in.aoa = aoa;
    in.holdBank = true;
    in.bank = side_ * body * DEG;
    return in;
}

} // namespace guidance
