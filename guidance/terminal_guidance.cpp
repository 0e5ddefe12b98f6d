#include "guidance/terminal_guidance.h"

#include <algorithm>
#include <cmath>

#include "OrbiterAPI.h"
#include "guidance/sphere.h"

namespace guidance {
namespace {

struct TerminalLaw {
    double gateDistance = 30000.0; // m before the threshold: the approach's start
    double gateHeight = 13000.0;   // m: a little above the approach's glide slope there
    double gateSpeed = 180.0;      // m/s
    // The glide: the angle of attack of the best lift-to-drag ratio, raised
    // while the speed grows (and lowered while it falls) to damp the phugoid,
    // and lowered when the dynamic pressure sags below its floor.
    double bestAoa = 12.0;
    double aoaPerG = 4.0;                          // deg per g of speed change
    double aoaPerPathRate = 2.0;                   // deg per deg/s of the flight path's turn
    double smoothing = 4.0, glideSmoothing = 20.0; // s
    double planShare = 0.8; // of the lift-to-drag ratio the energy plan counts on
    double floorShare = 0.8, aoaPerShare = 40.0; // of the flight's highest dynamic pressure
    // Nor does it rise far above the entry's highest: a pressure that peaks
    // here would raise the floor the rest of the glide must keep to.
    double ceilingShare = 1.15;
    // The load factor the glide's pulls keep within (g).
    double loadLimit = 1.5;
    double minAoa = 2.0, maxAoa = 18.0;
    double lookShare = 0.4, minLook = 6000.0, maxLook = 30000.0; // the centreline's lead point
    double bankPerDegree = 1.5, maxBank = 60.0;
    double weaveAngle = 50.0;                  // deg either side of the course in an S-turn
    double weaveAbove = 600.0, weaveEnd = 0.0; // m of excess energy: S-turns start, end
    double weaveBefore = 15000.0;              // m before the gate: no S-turn begins later
    double brakesAbove = 200.0, brakesBelow = -200.0;
    double handOverOff = 3000.0;   // m off the centreline at most for the approach
    double handOverBelow = 3000.0; // m: the approach takes over here in any case
    double floorUntilMach = 1.0;
    // Subsonic, with energy to spare, the glide speeds up towards the
    // approach's dynamic pressure at the gate: this many degrees less per
    // share it falls short.
    double gatePressure = 9000.0, aoaPerGateShare = 30.0, subsonicBelow = 0.95;
    double leastGateAoa = 5.0; // deg: no lower for the speed
};
constexpr TerminalLaw kTerminal;

constexpr double kG0 = 9.81;

} // namespace

double TerminalGuidance::gateDistance() {
    return kTerminal.gateDistance;
}

void TerminalGuidance::engage(double qMax) {
    qMax_ = qEntry_ = qMax;
    lastSpeed_ = lastPath_ = lastDt_ = glide_ = accel_ = pathRate_ = 0.0;
    excess_ = 0.0;
    weave_ = 0;
    brakes_ = false;
}

bool TerminalGuidance::over(const Readings& r) {
    return (-r.along < kTerminal.gateDistance && std::fabs(r.off) < kTerminal.handOverOff) ||
           r.alt < kTerminal.handOverBelow;
}

Inputs TerminalGuidance::step(const Readings& r) {
    // The distance left: to the gate on the centreline, then down the slope.
    const double before = std::max(-r.along, 0.0);
    const double toGate =
        std::hypot(std::max(before - kTerminal.gateDistance, 0.0), r.off) + kTerminal.gateDistance;
    const double energy = r.alt + r.airspeed * r.airspeed / (2.0 * kG0);
    // The glide ratio: the lift-to-drag ratio the instruments show, smoothed.
    // Over the ground a headwind shortens it, a tailwind stretches it.
    const double overGround =
        r.airspeed > 1.0 ? std::clamp(r.groundspeed / r.airspeed, 0.5, 1.5) : 1.0;
    const double ratio = (r.drag > 1e-3 ? std::clamp(r.lift / r.drag, 1.0, 8.0) : 3.0) * overGround;
    glide_ = glide_ > 0.0
                 ? glide_ + std::min(r.dt / kTerminal.glideSmoothing, 1.0) * (ratio - glide_)
                 : ratio;
    const double glide = glide_;
    const double wanted = kTerminal.gateHeight +
                          kTerminal.gateSpeed * kTerminal.gateSpeed / (2.0 * kG0) +
                          (toGate - kTerminal.gateDistance) / (kTerminal.planShare * glide);
    excess_ = energy - wanted;

    // Lateral: towards a point on the extended centreline ahead, weaving
    // either side of that course while the energy is too high.
    const double look =
        std::clamp(kTerminal.lookShare * before, kTerminal.minLook, kTerminal.maxLook);
    double course = r.runwayHeading - std::atan2(r.off, look) * DEG;
    const bool roomToWeave = toGate - kTerminal.gateDistance > kTerminal.weaveBefore;
    if (weave_ == 0 && excess_ > kTerminal.weaveAbove && roomToWeave) weave_ = 1;
    if (weave_ != 0 && excess_ < kTerminal.weaveEnd) weave_ = 0;
    if (weave_ != 0) {
        const double target = course - weave_ * kTerminal.weaveAngle;
        if (std::fabs(angleDifference(target, r.track)) < 5.0) weave_ = -weave_;
        course -= weave_ * kTerminal.weaveAngle;
    }
    Inputs in;
    in.holdBank = true;
    in.bank = std::clamp(-kTerminal.bankPerDegree * angleDifference(course, r.track),
                         -kTerminal.maxBank, kTerminal.maxBank);

    // Vertical: the best glide, damped by the change of speed.
    const double path = std::atan2(r.vspeed, std::max(r.groundspeed, 1.0)) * DEG;
    // The changes of speed and flight path, smoothed over a few seconds:
    // frame to frame they are noise, and a stick that chases noise drags.
    if (lastDt_ > 0.0 && r.dt > 0.0) {
        const double share = std::min(r.dt / kTerminal.smoothing, 1.0);
        accel_ += share * ((r.airspeed - lastSpeed_) / lastDt_ - accel_);
        pathRate_ += share * ((path - lastPath_) / lastDt_ - pathRate_);
    }
    // In a turn the lift must also carry the weight: more angle of attack.
    const double turning = 1.0 / std::max(std::cos(in.bank * RAD), 0.5);
    double aoa = kTerminal.bestAoa * turning + kTerminal.aoaPerG * accel_ / kG0 -
                 kTerminal.aoaPerPathRate * pathRate_;
    qMax_ = std::max(qMax_, r.dynp);
    const double floor = kTerminal.floorShare * qMax_;
    const double ceiling = kTerminal.ceilingShare * qEntry_;
    if (r.mach > kTerminal.floorUntilMach && r.dynp < floor)
        aoa -= kTerminal.aoaPerShare * (floor - r.dynp) / floor;
    if (r.mach > kTerminal.floorUntilMach && r.dynp > ceiling)
        aoa += kTerminal.aoaPerShare * (r.dynp - ceiling) / ceiling;
    if (r.mach < kTerminal.subsonicBelow && r.dynp < kTerminal.gatePressure && excess_ > 0.0)
        aoa = std::max(kTerminal.leastGateAoa, aoa - kTerminal.aoaPerGateShare *
                                                         (kTerminal.gatePressure - r.dynp) /
                                                         kTerminal.gatePressure);
    // Pulling harder than the load limit: the angle of attack comes down in
    // proportion to the excess.
    if (r.lift > kTerminal.loadLimit * kG0 && r.aoa > 0.0)
        aoa = std::min(aoa, r.aoa * kTerminal.loadLimit * kG0 / r.lift);
    in.holdAoa = true;
    in.aoa = std::clamp(aoa, kTerminal.minAoa, kTerminal.maxAoa);
    lastSpeed_ = r.airspeed;
    lastPath_ = path;
    lastDt_ = r.dt;

    if (excess_ > kTerminal.brakesAbove) brakes_ = true;
    if (excess_ < kTerminal.brakesBelow) brakes_ = false;
    in.speedBrakes = brakes_;
    in.reactionControl = -1; // the control surfaces fly the terminal area
    return in;
}

} // namespace guidance
