#include "runner/test_pilot.h"

#include <algorithm>
#include <cmath>

namespace runner {

namespace {

const double kDeg = 180.0 / PI;
// Proportional gain per degree of error and damping per degree per second.
constexpr double kAngleGain = 0.15;
constexpr double kRateGain = 1.2;
constexpr double kSlipGain = 1.0 / 15.0;
// Below this dynamic pressure there is no meaningful sideslip to fly out.
constexpr double kSlipMinDynp = 100.0;

double limited(double u) {
    return std::clamp(u, -1.0, 1.0);
}

// Shortest signed difference of two angles in degrees.
double angleError(double target, double actual) {
    return std::remainder(target - actual, 360.0);
}

} // namespace

Instruments readInstruments(const VESSEL& v) {
    Instruments in;
    in.pitch = v.GetPitch() * kDeg;
    in.aoa = v.GetAOA() * kDeg;
    in.bank = v.GetBank() * kDeg;
    in.slip = v.GetSlipAngle() * kDeg;
    VECTOR3 w;
    v.GetAngularVel(w);
    in.pitchRate = w.x * kDeg;
    in.yawRate = w.y * kDeg;
    in.bankRate = w.z * kDeg;
    in.dynp = v.GetDynPressure();
    return in;
}

Stick TestPilot::command(const Instruments& in) const {
    Stick s;
    if (!active()) return s;
    if (pitchMode_ != PitchMode::Free) {
        const double actual = pitchMode_ == PitchMode::Pitch ? in.pitch : in.aoa;
        s.pitch = limited(kAngleGain * angleError(pitchTarget_, actual) - kRateGain * in.pitchRate);
    }
    // Bank angles count left wing down; the stick banks right.
    if (bankHeld_)
        s.bank = limited(-kAngleGain * angleError(bankTarget_, in.bank) - kRateGain * in.bankRate);
    // A positive yaw rate turns the nose left; the stick yaws right.
    const double slip = in.dynp > kSlipMinDynp ? -kSlipGain * in.slip : 0.0;
    s.yaw = limited(slip + kRateGain * in.yawRate);
    return s;
}

} // namespace runner
